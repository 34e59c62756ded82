// The clipboard box and the copy after a save: what lands on the clipboard,
// with and without showing the box.

#include "dialogs/clipboard_box.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;
using test::sjis;

// The day text arrives as separate encoded lines, one of them empty; kCopied is the expected
// joined text, with CRLF between every pair of lines, so the empty line becomes two CRLFs in a
// row.
const std::vector<std::string> kDayText = {sjis("ヘッダ"), sjis(" 1   2   3  小計"), "", sjis("2008/05/06  3G合計 540")};
const QString kCopied = QStringLiteral("ヘッダ\r\n 1   2   3  小計\r\n\r\n2008/05/06  3G合計 540");

TEST(ClipboardBox, CaptionsAndText) {
    test::ScriptedPrompter prompter;
    TClipboardBox box(kDayText, {}, prompter);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("クリップボードの内容確認"));
    EXPECT_EQ(child<QPushButton>(box, "OkButton")->text(), QStringLiteral("OK"));
    auto* memo = child<QPlainTextEdit>(box, "Memo");
    EXPECT_TRUE(memo->isReadOnly());
    // The memo holds the same text with LF only, since QPlainTextEdit returns plain text with \n
    // line ends, while text() keeps the CRLF form that goes to the clipboard.
    EXPECT_EQ(memo->toPlainText(), QString(kCopied).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(box.text(), kCopied);
    EXPECT_TRUE(memo->font().fixedPitch());
}

TEST(ClipboardBox, TheFocusPassesFromTheTextToOk) {
    test::ScriptedPrompter prompter;
    TClipboardBox box(kDayText, {}, prompter);
    box.show();
    box.activateWindow();
    // Focus is only tracked for the active window, so the test waits for activation before
    // checking where focus lands.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(child<QPlainTextEdit>(box, "Memo")->focusPolicy() & Qt::TabFocus, 0) << "not a Tab stop";
    // Focus given to the memo directly must still end on OK, so the box passes it on rather than
    // keeping it.
    child<QPlainTextEdit>(box, "Memo")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(box, "OkButton"));
}

TEST(CopyAfterSave, CopiesWithoutShowingWhenTheBoxIsOff) {
    test::ScriptedPrompter prompter;
    test::RecordingDesktop desktop;
    test::ScriptedDialogRunner runner;
    const DialogPosition stored{30, 40};
    // With the box switched off the stored position comes back unchanged, the text is copied once,
    // and no dialog runs.
    EXPECT_EQ(copyAfterSave(kDayText, desktop, false, runner, stored, prompter, nullptr), stored);
    EXPECT_EQ(desktop.copied, kCopied);
    EXPECT_TRUE(runner.ran.isEmpty()) << "nothing is shown";
}

TEST(CopyAfterSave, ShowsTheBoxAndCopiesAgainAfterIt) {
    test::ScriptedPrompter prompter;
    test::RecordingDesktop desktop;
    test::ScriptedDialogRunner runner;
    QString copiedWhileShown;
    // The runner hands the dialog to this script, which checks the dialog opens at the stored
    // place and records the clipboard as it was while shown.
    runner.scripts.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.pos(), QPoint(30, 40)) << "ClipLeft/ClipTop";
        copiedWhileShown = desktop.copied;
        // Overwriting the clipboard here proves the text is copied a second time after the box
        // closes.
        desktop.copied = QStringLiteral("something else");
        dialog.move(50, 60);
        test::press(dialog, "OkButton");
    });
    const DialogPosition place = copyAfterSave(kDayText, desktop, true, runner, {30, 40}, prompter, nullptr);
    EXPECT_EQ(runner.ran, QStringList{QStringLiteral("ClipboardBox")});
    EXPECT_EQ(copiedWhileShown, kCopied) << "copied before showing";
    EXPECT_EQ(desktop.copied, kCopied) << "and once more after closing";
    // The returned position is where the dialog was moved to, not the stored one it opened at.
    EXPECT_EQ(place, (DialogPosition{50, 60}));
}

}  // namespace
}  // namespace pinzo
