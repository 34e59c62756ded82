// The text editor: its ruler and texts, the lines it hands back, eight
// lines of 72 columns at most, and "クリア".

#include "dialogs/add_box.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;
using test::sjis;

// Reads the caption of the named QLabel child.
QString label(const QWidget& box, const char* name) { return child<QLabel>(box, name)->text(); }

// Concatenates n copies of s. It is used to build runs of two-byte Shift JIS characters.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Holds the prompter that every box in these tests is built with.
struct Fixture {
    test::ScriptedPrompter prompter;
};

// Label1 to Label7 mark every tenth column of the ruler. CountLabel shows how many lines the box
// was opened with, which here is two.
TEST(AddBox, Captions) {
    Fixture f;
    TAddBox box(QStringLiteral("ヘッダの編集"), {"a", "b"}, {}, f.prompter);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("ヘッダの編集"));
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "10"}, {"Label2", "20"}, {"Label3", "30"}, {"Label4", "40"}, {"Label5", "50"},
        {"Label6", "60"}, {"Label7", "70"}, {"CountLabel", "2行"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(label(box, name), QString::fromUtf8(caption)) << name;
    const std::pair<const char*, const char*> buttons[] = {
        {"OkButton", "OK"}, {"ClearButton", "クリア"}, {"CancelButton", "キャンセル"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child<QPushButton>(box, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_TRUE(child<QPushButton>(box, "OkButton")->isDefault());
}

// The template and the result are Shift JIS byte strings made by sjis. The position passed in is
// where the shown box lands.
TEST(AddBox, OkHandsBackTheLinesAsShiftJis) {
    Fixture f;
    const std::vector<std::string> template_ = {sjis("■ 調子"), "", sjis("ｽﾍﾟｱ率")};
    TAddBox box(QStringLiteral("定型文の編集"), template_, {40, 50}, f.prompter);
    box.show();
    EXPECT_EQ(box.pos(), QPoint(40, 50)) << "AddLeft/AddTop";
    EXPECT_EQ(label(box, "CountLabel"), QStringLiteral("3行"));
    // Before any edit, lines() returns the template exactly.
    EXPECT_EQ(box.lines(), template_) << "unchanged";
    child<QPlainTextEdit>(box, "Memo")->setPlainText(QStringLiteral("一行目\n\n三行目\n"));
    test::press(box, "OkButton");
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.lines(), (std::vector<std::string>{sjis("一行目"), "", sjis("三行目")}))
        << "a line break at the end opens no line";
}

// A half-width character fills one column and a full-width one fills two. Lines longer than 72
// columns continue on a new line, and the count label counts those lines too.
TEST(AddBox, LinesOfMoreThan72ColumnsGoOnOnTheNextLine) {
    Fixture f;
    struct Case {
        QString text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {QString(72, QLatin1Char('a')), {std::string(72, 'a')}},
        {QString(80, QLatin1Char('a')), {std::string(72, 'a'), std::string(8, 'a')}},
        // A full-width character never straddles the 72nd column.
        {QString(71, QLatin1Char('a')) + QStringLiteral("あい"), {std::string(71, 'a'), sjis("あい")}},
        {QString(37, QChar(0x3042)), {repeat(sjis("あ"), 36), sjis("あ")}},
    };
    for (const Case& c : cases) {
        TAddBox box(QStringLiteral("定型文の編集"), {}, {}, f.prompter);
        child<QPlainTextEdit>(box, "Memo")->setPlainText(c.text);
        EXPECT_EQ(box.lines(), c.lines) << c.text.toStdString();
        EXPECT_EQ(label(box, "CountLabel"), QStringLiteral("%1行").arg(c.lines.size()));
    }
}

// The box is shown and events are processed so that the editor lays out its text. lineCount then
// tells how many lines the widget itself wraps the block into.
TEST(AddBox, The72ColumnsFitTheBoxExactly) {
    Fixture f;
    TAddBox box(QStringLiteral("定型文の編集"), {}, {}, f.prompter);
    box.show();
    auto* memo = child<QPlainTextEdit>(box, "Memo");
    const std::pair<QString, int> cases[] = {
        {QString(72, QLatin1Char('M')), 1},
        {QString(73, QLatin1Char('M')), 2},
        {QString(36, QChar(0x3042)), 1},  // 36 full-width characters
        {QString(37, QChar(0x3042)), 2},
    };
    for (const auto& [text, shownLines] : cases) {
        memo->setPlainText(text);
        QCoreApplication::processEvents();
        EXPECT_EQ(memo->document()->firstBlock().layout()->lineCount(), shownLines) << text.size();
    }
}

// At most eight lines are allowed. An empty ninth line left by Return is not counted until
// something is typed on it, and then the typed text is removed.
TEST(AddBox, ANinthLineIsRemoved) {
    Fixture f;
    TAddBox box(QStringLiteral("フッタの編集"), {}, {}, f.prompter);
    box.show();
    auto* memo = child<QPlainTextEdit>(box, "Memo");
    memo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    EXPECT_EQ(label(box, "CountLabel"), QStringLiteral("8行"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(label(box, "CountLabel"), QStringLiteral("8行")) << "an empty last line does not count yet";
    QTest::keyClicks(memo, QStringLiteral("9"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    EXPECT_EQ(label(box, "CountLabel"), QStringLiteral("8行"));

    // A line broken in the middle pushes the eighth out; the caret stays
    // on the new line instead of running on at the end of line 8.
    memo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    QTextCursor at = memo->textCursor();
    // Position 5 falls just after "3" in "1\n2\n3".
    at.setPosition(5);  // after "3"
    memo->setTextCursor(at);
    QTest::keyClick(memo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::keyClicks(memo, QStringLiteral("x"));
    // The new line "x" is kept and the old eighth line "8" is pushed out.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n3\nx\n4\n5\n6\n7"));

    // Pasted text keeps its first eight lines; a long eighth line counts
    // as the lines it fills.
    memo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n") + QString(75, QLatin1Char('x')) + QStringLiteral("\n10"));
    EXPECT_EQ(box.lines(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", std::string(72, 'x')}));
}

// The box is shown and waited for until active, because focus can only be checked in an active
// window.
TEST(AddBox, ClearEmptiesTheBox) {
    Fixture f;
    TAddBox box(QStringLiteral("ヘッダの編集"), {"a", "b", "c"}, {}, f.prompter);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    test::press(box, "ClearButton");
    EXPECT_EQ(label(box, "CountLabel"), QStringLiteral("0行"));
    EXPECT_TRUE(box.lines().empty()) << "the caller turns its option off";
    EXPECT_TRUE(child<QPlainTextEdit>(box, "Memo")->hasFocus());
}

// The caret sits at the start before the editor gets focus again. Focus moves it to 6, the end of
// "abc\nde".
TEST(AddBox, EnteringTheBoxPutsTheCaretAtTheEnd) {
    Fixture f;
    TAddBox box(QStringLiteral("ヘッダの編集"), {"abc", "de"}, {}, f.prompter);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    child<QPushButton>(box, "OkButton")->setFocus();
    auto* memo = child<QPlainTextEdit>(box, "Memo");
    memo->moveCursor(QTextCursor::Start);
    memo->setFocus();
    EXPECT_EQ(memo->textCursor().position(), 6);
}

// Typing right after the box opens appends to the last line, which shows the caret starts at the
// end.
TEST(AddBox, OpensWithTheCaretAtTheEnd) {
    Fixture f;
    TAddBox box(QStringLiteral("定型文の編集"), {"abc", "de"}, {}, f.prompter);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    auto* memo = child<QPlainTextEdit>(box, "Memo");
    EXPECT_EQ(memo->textCursor().position(), 6);
    QTest::keyClicks(memo, QStringLiteral("f"));
    EXPECT_EQ(box.lines(), (std::vector<std::string>{"abc", "def"}));
}

}  // namespace
}  // namespace pinzo
