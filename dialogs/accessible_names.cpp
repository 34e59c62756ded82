/*
 * Gives controls their screen-reader names in three passes over a form. First come the table's
 * fixed names for the form's object name, then a cleaned label caption for each buddy field that
 * is still unnamed. Last, each named editable combo box passes its name on to its text field. The
 * order matters: table names come first so that captions do not replace them, and combo boxes are
 * visited once both earlier passes have named them.
 */
#include "dialogs/accessible_names.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <string_view>

namespace pinzo {

namespace {

// One table entry: the form's object name, the control's object name, and the UTF-8 name to speak.
struct SpokenName {
    const char* form;
    const char* control;
    const char* name;
};

constexpr SpokenName kNames[] = {
    {"EditBox", "DataTopButton", "最初のレコード"},
    {"EditBox", "DataPrevButton", "前のレコード"},
    {"EditBox", "DataNextButton", "次のレコード"},
    {"EditBox", "DataLastButton", "最後のレコード"},
    {"EditBox", "CenterComboBox", "センター名"},
    {"EditBox", "EventComboBox", "イベント名"},
    {"EditBox", "EditMemo1", "1ゲーム"},
    {"EditBox", "EditMemo2", "2ゲーム"},
    {"EditBox", "EditMemo3", "3ゲーム"},
    {"EditBox", "EditMemo4", "4ゲーム"},
    {"EditBox", "EditMemo5", "5ゲーム"},
    {"EditBox", "EditMemo6", "6ゲーム"},
    {"EditBox", "EditMemo7", "7ゲーム"},
    {"EditBox", "EditMemo8", "8ゲーム"},
    {"EditBox", "EditMemo9", "9ゲーム"},
    {"AddBox", "Memo", "テキスト"},
    {"DataBaseBox", "CenterListBox", "センター名の条件"},
    {"DataBaseBox", "EventListBox", "イベント名の条件"},
    {"DataBox", "PointListView", "得点分布"},
    {"DataBox", "PointTotalListView", "月別の集計"},
    {"DateBox", "YearEditMemo", "年"},
    {"DateBox", "MonthEditMemo", "月"},
    {"MemoBox", "RichEdit", "メモ一覧"},
    {"CalenderBox", "PrevSpeedButton", "前月"},
    {"CalenderBox", "NextSpeedButton", "翌月"},
    {"CalenderBox", "CalenderGrid", "カレンダー"},
    {"ClipboardBox", "Memo", "クリップボードの内容"},
    // The colour classes' fields: their captions (以上, (2)) say neither the
    // class nor the side.
    {"ColorSetBox", "HighScoreEditMemo", "スコア 高の基準"},
    {"ColorSetBox", "LowScoreEditMemo", "スコア 低の基準"},
    {"ColorSetBox", "HighSeriesEditMemo", "小計 高の基準"},
    {"ColorSetBox", "LowSeriesEditMemo", "小計 低の基準"},
    {"ColorSetBox", "HighTotalEditMemo", "合計 高の基準"},
    {"ColorSetBox", "LowTotalEditMemo", "合計 低の基準"},
    {"ColorSetBox", "HighAvgEditMemo", "Avg. 高の基準"},
    {"ColorSetBox", "LowAvgEditMemo", "Avg. 低の基準"},
};

// A label's caption as the name of its field: without the mnemonic and the
// colon, which a reader would speak ("メモ(M) :" is "メモ").
QString captionName(QString caption) {
    // Removes a mnemonic in parentheses such as "(&M)", then any other ampersand; "メモ(&M) :"
    // becomes "メモ :" and, once the colon is cut, "メモ".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    caption.remove(mnemonic).remove(QLatin1Char('&'));
    caption = caption.trimmed();
    // Both the ASCII colon and the full-width one (U+FF1A) are cut, repeatedly, along with the
    // blanks before them.
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption = caption.chopped(1).trimmed();
    return caption;
}

}  // namespace

void nameForScreenReaders(QWidget& form) {
    const QString formName = form.objectName();
    for (const SpokenName& n : kNames) {
        if (formName != QLatin1String(n.form)) continue;
        // A control that the form lacks is skipped without notice.
        if (auto* w = form.findChild<QWidget*>(QLatin1String(n.control)))
            w->setAccessibleName(QString::fromUtf8(n.name));
    }
    for (auto* label : form.findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        // A field already named, by the table or by an earlier label, keeps its name.
        if (field && field->accessibleName().isEmpty()) field->setAccessibleName(captionName(label->text()));
    }
    for (auto* box : form.findChildren<QComboBox*>()) {
        if (box->isEditable() && box->lineEdit() && !box->accessibleName().isEmpty())
            box->lineEdit()->setAccessibleName(box->accessibleName());
    }
}

}  // namespace pinzo
