/*
 * TClipboardBox turns Shift-JIS lines into a QString with fromCp932. It keeps them joined by CR LF
 * as the clipboard text and shows them joined by LF in a read-only, unwrapped, fixed-pitch memo,
 * with OK as the only button. An event filter moves focus that lands on the memo to OK.
 * copyAfterSave builds the box and puts its text on the clipboard even when the box is not shown.
 * With `show` it runs the box through the runner, copies again and returns the place the box
 * reports.
 */
#include "dialogs/clipboard_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs/dialog_text.h"
#include "dialogs/fixed_font.h"
#include "platform/desktop.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"

namespace pinzo {

TClipboardBox::TClipboardBox(const std::vector<std::string>& lines, DialogPosition position, Prompter& prompter,
                             QWidget* parent)
    : PlacedDialog(position, prompter, parent) {
    setObjectName(QStringLiteral("ClipboardBox"));
    setWindowTitle(QStringLiteral("クリップボードの内容確認"));
    // Drops the context-help and minimise/maximise buttons from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    QStringList text;
    for (const std::string& line : lines) text << fromCp932(line);
    text_ = text.join(QStringLiteral("\r\n"));

    auto* layout = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setReadOnly(true);
    memo_->setFont(fixedPitchFont());
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Not a Tab stop; the focus goes on to OK.
    memo_->setFocusPolicy(Qt::ClickFocus);
    // Lets eventFilter see the memo's focus-in events, which ClickFocus still allows on a mouse
    // click.
    memo_->installEventFilter(this);
    memo_->setPlainText(text.join(QLatin1Char('\n')));
    // Room for the day text's widest line (a header with its totals) and
    // sixteen lines.
    const QFontMetrics metrics(memo_->font());
    // Example: with a '0' 8 pixels wide, a 17-pixel scroll bar and a 1-pixel frame, the width is
    // 592 + 17 + 2 + 8 = 619; with a 15-pixel line spacing, the height is 240 + 2 + 8 = 250.
    memo_->setMinimumSize(74 * metrics.horizontalAdvance(QLatin1Char('0')) +
                              memo_->verticalScrollBar()->sizeHint().width() + 2 * memo_->frameWidth() + 8,
                          16 * metrics.lineSpacing() + 2 * memo_->frameWidth() + 8);
    layout->addWidget(memo_);

    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QString::fromUtf8(dialog_text::kOk), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    finishForm();
}

bool TClipboardBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::FocusIn) {
        // The OK button is found by its object name, so that name must stay "OkButton".
        if (auto* ok = findChild<QPushButton*>(QStringLiteral("OkButton"))) ok->setFocus();
    }
    // The focus event is still passed on and not swallowed; only the focus moves.
    return PlacedDialog::eventFilter(watched, event);
}

DialogPosition copyAfterSave(const std::vector<std::string>& lines, Desktop& desktop, bool show, DialogRunner& runner,
                             DialogPosition position, Prompter& prompter, QWidget* parent) {
    TClipboardBox box(lines, position, prompter, parent);
    // The copy happens before `show` is tested, so the clipboard is filled in both cases; without
    // `show` the given position comes back unchanged.
    desktop.copyText(box.text());
    if (!show) return position;
    runner.run(box);
    desktop.copyText(box.text());
    // This is the place the box reports after it closed, which the user may have changed by moving
    // it.
    return box.position();
}

}  // namespace pinzo
