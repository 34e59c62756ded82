#include "dialogs/add_box.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/dialog_text.h"
#include "dialogs/fixed_font.h"
#include "platform/qt_text.h"

namespace pinzo {
namespace {

// Shift-JIS width of one character: 1 or 2 bytes.
int byteWidth(const QString& text, qsizetype i, qsizetype* length) {
    *length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    return static_cast<int>(toCp932(text.mid(i, *length)).size());
}

// Where each shown line starts and ends in the text: hard lines cut into
// pieces of at most 72 bytes. An empty last line after a line break does
// not count, as the box counts its lines.
struct Piece {
    qsizetype start;
    qsizetype end;
};

std::vector<Piece> pieces(const QString& text) {
    std::vector<Piece> out;
    qsizetype start = 0;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('\n')) {
            out.push_back({start, i});
            start = ++i;
            bytes = 0;
            continue;
        }
        qsizetype length = 1;
        const int w = byteWidth(text, i, &length);
        if (bytes + w > TAddBox::kColumns) {
            out.push_back({start, i});
            start = i;
            bytes = 0;
        }
        bytes += w;
        i += length;
    }
    if (start < text.size()) out.push_back({start, text.size()});
    return out;
}

}  // namespace

TAddBox::TAddBox(const QString& caption, const std::vector<std::string>& lines, DialogPosition position,
                 Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent) {
    setObjectName(QStringLiteral("AddBox"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setFont(fixedPitchFont());
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setTabChangesFocus(true);
    fitColumns(*memo_, kColumns);
    const int lineHeight = QFontMetrics(memo_->font()).lineSpacing();
    memo_->setFixedHeight(kLines * lineHeight + 2 * static_cast<int>(memo_->document()->documentMargin()) +
                          2 * memo_->frameWidth());
    memo_->installEventFilter(this);

    // The ruler: "10" ends over the tenth column, and so on.
    auto* ruler = new QWidget(this);
    ruler->setFixedWidth(memo_->width());
    const int column = columnWidth(*memo_);
    const int left = memo_->frameWidth() + static_cast<int>(memo_->document()->documentMargin());
    int rulerHeight = 0;
    for (int i = 1; i <= 7; ++i) {
        auto* label = new QLabel(QString::number(i * 10), ruler);
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        label->adjustSize();
        label->move(left + i * 10 * column - label->width(), 0);
        rulerHeight = std::max(rulerHeight, label->height());
    }
    ruler->setFixedHeight(rulerHeight);
    layout->addWidget(ruler);
    layout->addWidget(memo_);

    auto* row = new QHBoxLayout;
    count_ = new QLabel(QStringLiteral("0行"), this);
    count_->setObjectName(QStringLiteral("CountLabel"));
    auto* clear = new QPushButton(QStringLiteral("クリア"), this);
    clear->setObjectName(QStringLiteral("ClearButton"));
    auto* ok = new QPushButton(QString::fromUtf8(dialog_text::kOk), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto* cancel = new QPushButton(QString::fromUtf8(dialog_text::kCancel), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    row->addWidget(count_);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(clear);
    row->addWidget(cancel);
    layout->addLayout(row);
    bindOkCancel(ok, cancel);
    connect(clear, &QPushButton::clicked, this, &TAddBox::ClearButtonClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QStringList text;
    for (const std::string& line : lines) text << fromCp932(line);
    connect(memo_, &QPlainTextEdit::textChanged, this, &TAddBox::MemoChange);
    memo_->setPlainText(text.join(QLatin1Char('\n')));
    // Opened to go on writing: the caret after the last line.
    memo_->moveCursor(QTextCursor::End);
    finishForm();
}

std::vector<std::string> TAddBox::lines() const {
    const QString text = memo_->toPlainText();
    std::vector<std::string> out;
    for (const Piece& p : pieces(text)) out.push_back(toCp932(text.mid(p.start, p.end - p.start)));
    return out;
}

void TAddBox::MemoChange() {
    if (trimming_) return;
    const QString text = memo_->toPlainText();
    const std::vector<Piece> shown = pieces(text);
    if (shown.size() > static_cast<std::size_t>(kLines)) {
        // Drop everything from the ninth line on, with the break before it.
        qsizetype cut = shown[kLines].start;
        if (cut > 0 && text.at(cut - 1) == QLatin1Char('\n')) --cut;
        trimming_ = true;
        // The caret stays where the user types: sent to the end, the next
        // keys would run on at the end of line 8.
        const int caret = memo_->textCursor().position();
        QTextCursor cursor(memo_->document());
        cursor.setPosition(static_cast<int>(cut));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        trimming_ = false;
        // The box moves its caret once the key's own edit is done: put it
        // back after that.
        const int keep = std::min(caret, static_cast<int>(cut));
        QTimer::singleShot(0, memo_, [memo = memo_, keep] {
            QTextCursor kept = memo->textCursor();
            kept.setPosition(std::min(keep, memo->document()->characterCount() - 1));
            memo->setTextCursor(kept);
        });
        QApplication::beep();
    }
    count_->setText(QStringLiteral("%1行").arg(std::min(shown.size(), static_cast<std::size_t>(kLines))));
}

void TAddBox::ClearButtonClick() {
    memo_->clear();
    count_->setText(QStringLiteral("0行"));
    memo_->setFocus();
}

bool TAddBox::eventFilter(QObject* watched, QEvent* event) {
    // Entering the box from another control, not the window coming back.
    if (watched == memo_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        memo_->moveCursor(QTextCursor::End);
    }
    return PlacedDialog::eventFilter(watched, event);
}

}  // namespace pinzo
