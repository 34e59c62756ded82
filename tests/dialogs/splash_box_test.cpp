// The greeting: which words a start gets from the stored settings.

#include "dialogs/splash_box.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/window_support.h"

namespace pinzo {
namespace {

// Each case pairs a stored version text and counter with the greeting that greetingFor must give;
// "4.38" with 40 still greets while 41 gives an empty text, so the counter's bound is checked on
// both sides.
TEST(SplashBox, TheGreetingFollowsTheVersionAndTheCounter) {
    struct Case {
        const char* version;
        int counter;
        const char* greeting;
    };
    const std::vector<Case> cases = {
        {"0.00", 0, "ダウンロード"}, {"4.20", 3, "バージョンアップ"}, {"4.38", 40, "毎度、ご利用"}, {"4.38", 41, ""},
        {"4.50", 0, "毎度、ご利用"}, {"4.38", 0, "毎度、ご利用"},
    };
    for (const Case& c : cases) {
        // Streaming the version and counter names the failing case, since one test runs every row.
        EXPECT_EQ(greetingFor(c.version, c.counter), QString::fromUtf8(c.greeting)) << c.version << " " << c.counter;
    }
}

TEST(SplashBox, ShowsTheGreetingAboveTheThanks) {
    TSplashBox box(QStringLiteral("ダウンロード"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("お知らせ"));
    EXPECT_EQ(test::child<QLabel>(box, "MessageLabel")->text(), QStringLiteral("ダウンロード"));
    EXPECT_EQ(test::child<QLabel>(box, "ThanksLabel")->text(), QStringLiteral("ありがとうございます！"));
}

TEST(SplashBox, NeitherTheCloseBoxNorEscClosesIt) {
    // A QPointer turns null if the box is deleted, so the assertion below can tell whether Esc
    // destroyed the box rather than only hid it.
    QPointer<TSplashBox> box = new TSplashBox(QStringLiteral("ダウンロード"));
    box->showFor(600000);
    // close() returns false when the box refuses its close event.
    EXPECT_FALSE(box->close());
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    // The box was made with new and no parent, so the test deletes it itself.
    delete box;
}

}  // namespace
}  // namespace pinzo
