// The memo list: its texts, the text built once per opening, and the
// forward search with its centring and its end.

#include "dialogs/memo_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include "core/score_book.h"
#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;
using test::sjis;

// Days 1..n of May 2008, one page each; the memo of day d reads "memo d"
// on its first line and "Apple apple pineapple" on its third.
struct Book {
    ScoreBook book;
    std::vector<MemoRow> rows;
    // Each day adds one page dated 200805dd, and a row that shows the date as 2008/05/dd, page
    // "1", and as its last field the row's first line in the list, in steps of kLinesPerPage.
    explicit Book(int n) {
        for (int d = 1; d <= n; ++d) {
            // Days below 10 get a leading zero so the date keeps eight digits.
            const std::string date = "200805" + std::string(d < 10 ? "0" : "") + std::to_string(d);
            book.appendPage({date, 1, sjis("中央"), sjis("練習"), "200",
                             {"memo " + std::to_string(d), "", "Apple apple pineapple"}});
            rows.push_back({"2008/05/" + date.substr(6), "1", sjis("中央"), sjis("練習"), (d - 1) * kLinesPerPage});
        }
    }
};

struct Fixture {
    test::ScriptedPrompter prompter;
};

// selectedLine gives the block number of the cursor's position, which is the end of the selection.
QString selection(const TMemoBox& box) { return box.richEdit()->textCursor().selectedText(); }
int selectedLine(const TMemoBox& box) { return box.richEdit()->textCursor().block().blockNumber(); }

TEST(MemoBox, Captions) {
    Fixture f;
    Book b(1);
    // An empty position is passed, and nothing here shows the dialog.
    TMemoBox box(b.rows, b.book, {}, f.prompter);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("メモ一覧"));
    EXPECT_EQ(child<QLabel>(box, "Label1")->text(), QStringLiteral("※ メモの編集はできません！"));
    EXPECT_EQ(child<QPushButton>(box, "FindButton")->text(), QStringLiteral("検索"));
    EXPECT_EQ(child<QPushButton>(box, "CloseButton")->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(child<QPushButton>(box, "CloseButton")->isDefault());
    EXPECT_TRUE(box.richEdit()->isReadOnly());
    // Until the list is built, the text is 11 empty lines followed by a wait message.
    EXPECT_EQ(box.richEdit()->toPlainText(),
              QString(11, QLatin1Char('\n')) + QStringLiteral("              メモのデータを抽出中！  しばらくお待ちください。"))
        << "until the list is built";
    FindDialog& find = *box.findDialog();
    EXPECT_EQ(find.windowTitle(), QStringLiteral("検索"));
    EXPECT_EQ(child<QPushButton>(find, "FindNextButton")->text(), QStringLiteral("次を検索"));
    EXPECT_EQ(child<QCheckBox>(find, "MatchCaseCheckBox")->text(), QStringLiteral("大文字と小文字を区別する(&C)"));
    EXPECT_EQ(child<QCheckBox>(find, "WholeWordCheckBox")->text(), QStringLiteral("単語単位で探す(&W)"));
}

TEST(MemoBox, BuiltOnceWhenShownTenLinesPerRow) {
    Fixture f;
    Book b(3);
    TMemoBox box(b.rows, b.book, {30, 40}, f.prompter);
    box.show();
    EXPECT_EQ(box.pos(), QPoint(30, 40)) << "MemoLeft/MemoTop";
    // The list is checked only after pending events have been processed.
    QCoreApplication::processEvents();
    const QStringList lines = box.richEdit()->toPlainText().split(QLatin1Char('\n'));
    // Three rows of ten lines each give 30 lines.
    ASSERT_EQ(lines.size(), 30);
    // Each row shows its date and page, then its place and kind, then its memo lines indented by
    // two spaces; the empty second memo line gives the empty fourth line.
    EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("2008/05/01 1ページ"), QStringLiteral("中央 練習"),
                                           QStringLiteral("  memo 1"), QString()}));
    EXPECT_EQ(lines[20], QStringLiteral("2008/05/03 1ページ"));

    // Showing it again keeps the text and its selection.
    QTextCursor c = box.richEdit()->textCursor();
    // Positions 3 to 7 of "2008/05/01 1ページ" select "8/05".
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    box.richEdit()->setTextCursor(c);
    box.hide();
    box.show();
    QCoreApplication::processEvents();
    box.FormActivate();
    // The selection survives hiding, showing and FormActivate, so the list was not built again.
    EXPECT_EQ(selection(box), QStringLiteral("8/05"));
}

TEST(MemoBox, SearchesForwardWithoutWrapping) {
    Fixture f;
    Book b(2);
    TMemoBox box(b.rows, b.book, {}, f.prompter);
    // FormActivate builds the list here without the dialog ever being shown.
    box.FormActivate();
    FindDialog& find = *box.findDialog();
    find.setFindText(QStringLiteral("apple"));
    struct Step {
        bool found;
        int line;
        int column;
    };
    // "Apple apple pineapple" on lines 4 and 14, after two spaces.
    const Step anyCase[] = {{true, 4, 2}, {true, 4, 8}, {true, 4, 18}, {true, 14, 2}, {true, 14, 8}, {true, 14, 18},
                            {false, 14, 18}};
    for (const Step& s : anyCase) {
        EXPECT_EQ(box.FindDialogFind(), s.found);
        EXPECT_EQ(selectedLine(box), s.line);
        EXPECT_EQ(box.richEdit()->textCursor().selectionStart() - box.richEdit()->textCursor().block().position(),
                  s.column);
        EXPECT_EQ(selection(box).toLower(), QStringLiteral("apple")) << "the selection stays";
    }
    // Reaching the end gives one inform box, and the search does not wrap back to the start.
    ASSERT_EQ(f.prompter.boxes.size(), 1u);
    EXPECT_EQ(f.prompter.boxes[0].kind, QStringLiteral("inform"));
    EXPECT_EQ(f.prompter.boxes[0].text, QStringLiteral("検索できませんでした..."));

    // From the start again: match case skips "Apple", whole words skip "pineapple".
    box.richEdit()->moveCursor(QTextCursor::Start);
    child<QCheckBox>(find, "MatchCaseCheckBox")->setChecked(true);
    child<QCheckBox>(find, "WholeWordCheckBox")->setChecked(true);
    // With both boxes checked only the second word of each line matches, at column 8.
    const Step exact[] = {{true, 4, 8}, {true, 14, 8}, {false, 14, 8}};
    for (const Step& s : exact) {
        EXPECT_EQ(box.FindDialogFind(), s.found);
        EXPECT_EQ(selectedLine(box), s.line);
        EXPECT_EQ(box.richEdit()->textCursor().selectionStart() - box.richEdit()->textCursor().block().position(),
                  s.column);
    }
    // The second end of search gives a second box.
    EXPECT_EQ(f.prompter.boxes.size(), 2u);
}

TEST(MemoBox, TheFoundLineStandsInTheMiddle) {
    Fixture f;
    Book b(30);
    TMemoBox box(b.rows, b.book, {}, f.prompter);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.FormActivate();
    box.findDialog()->setFindText(QStringLiteral("memo 25"));
    ASSERT_TRUE(box.FindDialogFind());
    const int line = 24 * 10 + 2;
    EXPECT_EQ(selectedLine(box), line);
    // The count of whole visible lines; the plain text edit's scroll bar counts lines, so centring
    // puts its value at the match line minus half of that count.
    const int visible = (box.richEdit()->viewport()->height() + 1) / box.richEdit()->fontMetrics().lineSpacing();
    ASSERT_GT(visible, 4);
    EXPECT_EQ(box.richEdit()->verticalScrollBar()->value(), line - visible / 2);
    // After the search, focus goes back to the dialog's find button.
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(box, "FindButton"));
}

TEST(MemoBox, TheFindBoxNeverCoversTheMatch) {
    Fixture f;
    Book b(30);
    TMemoBox box(b.rows, b.book, {}, f.prompter);
    box.show();
    box.FormActivate();
    // Moving the dialog to the top left of the available area leaves the screen room for the find
    // box to move away from the match.
    box.move(box.screen()->availableGeometry().topLeft());
    test::press(box, "FindButton");
    FindDialog& find = *box.findDialog();
    find.setFindText(QStringLiteral("memo 25"));
    const QRect edit(box.richEdit()->viewport()->mapToGlobal(QPoint(0, 0)), box.richEdit()->viewport()->size());
    // Over the middle of the list, where the match comes to stand.
    find.move(find.x(), edit.center().y() - find.height() / 2);
    ASSERT_TRUE(box.FindDialogFind());
    const QRect caret = box.richEdit()->cursorRect();
    const QRect match(box.richEdit()->viewport()->mapToGlobal(QPoint(0, caret.top())),
                      QSize(box.richEdit()->viewport()->width(), caret.height()));
    // The match is taken as the caret's line across the whole viewport width, and the find box's
    // frame must not touch it.
    EXPECT_FALSE(find.frameGeometry().intersects(match));
    EXPECT_TRUE(find.isVisible());
}

TEST(MemoBox, FindTakesTheSelectedTextAndOpensOnceCentred) {
    Fixture f;
    Book b(1);
    TMemoBox box(b.rows, b.book, {}, f.prompter);
    box.show();
    box.FormActivate();
    QTextCursor c = box.richEdit()->textCursor();
    c.setPosition(box.richEdit()->document()->findBlockByNumber(2).position() + 2);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    box.richEdit()->setTextCursor(c);
    test::press(box, "FindButton");
    FindDialog& find = *box.findDialog();
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(child<QLineEdit>(find, "FindTextEdit")->text(), QStringLiteral("memo 1"));
    const QRect screen = box.screen()->geometry();
    // The first opening centres a 486x128 box on the screen.
    EXPECT_EQ(find.pos(), QPoint(screen.x() + (screen.width() - 486) / 2, screen.y() + (screen.height() - 128) / 2));
    find.move(10, 20);
    find.hide();
    test::press(box, "FindButton");
    // Every later opening uses the position where the box was last closed.
    EXPECT_EQ(find.pos(), QPoint(10, 20)) << "where it was last closed";
}

}  // namespace
}  // namespace pinzo
