/*
 * Builds the memo list dialog and its modeless search box in code. The list first shows a waiting
 * notice. The first show queues FormActivate, which builds the text from memoListLines once and
 * converts it from CP932. The 検索 button opens or raises FindDialog, whose findNext signal drives
 * FindDialogFind. That search runs forward from the end of the current selection, selects the
 * match, centres it and moves the search box off the matched line when it covers it.
 */
#include "dialogs/memo_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "core/score_book.h"
#include "dialogs/dialog_text.h"
#include "dialogs/fixed_font.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"

namespace pinzo {

// The object names let tests find these widgets by name.
FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("検索"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FindTextEdit"));
    label->setBuddy(text_);
    wholeWord_ = new QCheckBox(QStringLiteral("単語単位で探す(&W)"), this);
    wholeWord_->setObjectName(QStringLiteral("WholeWordCheckBox"));
    matchCase_ = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCaseCheckBox"));
    next_ = new QPushButton(QStringLiteral("次を検索"), this);
    next_->setObjectName(QStringLiteral("FindNextButton"));
    // As the default button, 次を検索 is what Enter presses in the text field.
    next_->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(dialog_text::kCancel), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(label, 0, 0);
    layout->addWidget(text_, 0, 1);
    layout->addWidget(wholeWord_, 1, 0, 1, 2);
    layout->addWidget(matchCase_, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(next_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 3, 1);
    // The next button starts disabled and is enabled only while the search text is not empty.
    next_->setEnabled(false);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& t) { next_->setEnabled(!t.isEmpty()); });
    connect(next_, &QPushButton::clicked, this, &FindDialog::findNext);
    // Cancel only hides the box, so its text and options are still there at the next opening.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

QString FindDialog::findText() const { return text_->text(); }
void FindDialog::setFindText(const QString& text) { text_->setText(text); }
bool FindDialog::matchCase() const { return matchCase_->isChecked(); }
bool FindDialog::wholeWord() const { return wholeWord_->isChecked(); }

// rows are moved in. book is held by reference, and it is read only when FormActivate builds the
// text.
TMemoBox::TMemoBox(std::vector<MemoRow> rows, const ScoreBook& book, DialogPosition position, Prompter& prompter,
                   QWidget* parent)
    : PlacedDialog(position, prompter, parent), rows_(std::move(rows)), book_(book) {
    setObjectName(QStringLiteral("MemoBox"));
    setWindowTitle(QStringLiteral("メモ一覧"));
    auto* layout = new QVBoxLayout(this);
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("RichEdit"));
    edit_->setReadOnly(true);
    edit_->setFont(fixedPitchFont());
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The found text stays marked while the focus is on the buttons.
    QPalette palette = edit_->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    edit_->setPalette(palette);
    const QFontMetrics metrics(edit_->font());
    // A memo line with its indent, and twenty lines.
    edit_->setMinimumSize(76 * metrics.horizontalAdvance(QLatin1Char('0')) +
                              edit_->verticalScrollBar()->sizeHint().width() + 2 * edit_->frameWidth() + 8,
                          20 * metrics.lineSpacing() + 2 * edit_->frameWidth() + 8);
    // The eleven empty lines push the notice down into the middle of the twenty lines the box is
    // sized for.
    edit_->setPlainText(QString(11, QLatin1Char('\n')) +
                        QStringLiteral("              メモのデータを抽出中！  しばらくお待ちください。"));
    layout->addWidget(edit_, 1);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("※ メモの編集はできません！"), this);
    label->setObjectName(QStringLiteral("Label1"));
    findButton_ = new QPushButton(QStringLiteral("検索"), this);
    findButton_->setObjectName(QStringLiteral("FindButton"));
    // With autoDefault off, Enter goes to 閉じる, the default button, rather than to 検索.
    findButton_->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    row->addWidget(label);
    row->addStretch();
    row->addWidget(findButton_);
    row->addWidget(close);
    layout->addLayout(row);
    connect(findButton_, &QPushButton::clicked, this, &TMemoBox::FindButtonClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Created once with this dialog as parent, so its text, options and position persist between
    // searches.
    find_ = new FindDialog(this);
    connect(find_, &FindDialog::findNext, this, &TMemoBox::FindDialogFind);
    finishForm();
}

void TMemoBox::showEvent(QShowEvent* event) {
    PlacedDialog::showEvent(event);
    // Built after the first paint, so that a long list shows its notice.
    if (!built_) QTimer::singleShot(0, this, &TMemoBox::FormActivate);
}

void TMemoBox::FormActivate() {
    if (built_) return;
    // built_ is set before building, so a second queued call returns at once.
    built_ = true;
    QStringList text;
    for (const std::string& line : memoListLines(rows_, book_)) text << fromCp932(line);
    // The joined text replaces the notice entirely.
    edit_->setPlainText(text.join(QLatin1Char('\n')));
}

void TMemoBox::FindButtonClick() {
    const QString selected = edit_->textCursor().selectedText();
    // The search text changes only when a selection exists; otherwise the last search text stays.
    if (!selected.isEmpty()) find_->setFindText(selected);
    // At the first opening the box is centred on this dialog's screen, or on the primary screen,
    // using kFindWidth and kFindHeight. Later openings leave it where it was.
    if (!findPlaced_) {
        const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
        find_->move(screen.x() + (screen.width() - kFindWidth) / 2, screen.y() + (screen.height() - kFindHeight) / 2);
        findPlaced_ = true;
    }
    find_->show();
    find_->raise();
    find_->activateWindow();
}

bool TMemoBox::FindDialogFind() {
    QTextDocument::FindFlags flags;
    if (find_->matchCase()) flags |= QTextDocument::FindCaseSensitively;
    if (find_->wholeWord()) flags |= QTextDocument::FindWholeWords;
    const QTextCursor current = edit_->textCursor();
    // A search starts at the selection's end, so after a match the next one begins just past it;
    // with no selection it starts at the top. There is no wrap-around: after the last match the
    // user is told nothing was found.
    const int from = current.hasSelection() ? current.selectionEnd() : 0;
    const QTextCursor found = edit_->document()->find(find_->findText(), from, flags);
    if (found.isNull() || find_->findText().isEmpty()) {
        prompter().inform(QString::fromUtf8(kNotFound), QString::fromUtf8(product_text::kApplicationTitle));
        return false;
    }
    edit_->setTextCursor(found);
    // The found line in the middle of the box.
    const int visible = (edit_->viewport()->height() + 1) / QFontMetrics(edit_->font()).lineSpacing();
    if (edit_->document()->blockCount() > visible) {
        const int line = found.block().blockNumber();
        edit_->verticalScrollBar()->setValue(std::max(0, line - visible / 2));
    }
    // The match stays visibly selected while the button has the focus, thanks to the inactive
    // highlight copied in the constructor.
    findButton_->setFocus();
    keepFindClearOf(found);
    return true;
}

void TMemoBox::keepFindClearOf(const QTextCursor& found) {
    if (!find_->isVisible()) return;
    // The whole line of the match, in screen coordinates.
    QTextCursor start(found);
    start.setPosition(found.selectionStart());
    const QRect first = edit_->cursorRect(start);
    const QRect line(edit_->viewport()->mapToGlobal(QPoint(0, first.top())),
                     QSize(edit_->viewport()->width(), first.height()));
    const QRect frame = find_->frameGeometry();
    if (frame.intersects(line)) {
        const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const int below = line.bottom() + 1;
        const int above = line.top() - frame.height();
        // The box goes just below the line when it fits on the available screen, and otherwise
        // above it, never above the screen's top. With the line's bottom at 400, a frame 150 high
        // and a screen bottom of 767, 401 + 150 <= 768, so the top is 401.
        const int top = below + frame.height() <= screen.bottom() + 1 ? below : std::max(screen.top(), above);
        find_->move(frame.left(), top);
    }
    // The focus went back to the list; the find box stays over it.
    find_->raise();
}

}  // namespace pinzo
