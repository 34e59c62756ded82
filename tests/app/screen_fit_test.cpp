// Every window of the program on a small screen: a laptop of 1366x768 at
// 150% and an old 800x600 at 100%, with the toolkit's own font and with the
// 11-point font of a GNOME desktop. Nothing may lie off the screen, least of
// all the buttons that close a dialog. The screen comes from the test's
// command line (see tests/app/CMakeLists.txt): one run per screen.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>

#include "app/main_box.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "dialogs/merge_box.h"
#include "dialogs/splash_box.h"
#include "tests/app/window_fixture.h"
#include "tests/support/edit_support.h"
#include "tests/support/trigger_action.h"

namespace pinzo {
namespace {

using test::press;
using test::q;

QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Inside a scrolling part a widget is reached by scrolling; the part itself
// must lie on the screen.
bool scrolledInto(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p) return true;
    }
    return false;
}

// The off-screen platform draws no title bar; a desktop's window manager
// adds one of up to this height (GNOME's, the tallest of the common ones).
constexpr int kTitleBar = 37;

// What of window lies off its screen's usable area or outside the window
// itself: the frame (with room for a title bar of titleBar pixels), then each
// shown widget ("OkButton 310,530 75x23"). Empty when it all fits.
QStringList offScreen(const QWidget& window, int titleBar = kTitleBar) {
    QStringList off;
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!area.contains(frame) || frame.height() + titleBar > area.height()) off << QStringLiteral("frame ") + text(frame);
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || scrolledInto(w, &window)) continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!area.contains(r) || !inside.contains(r))
            off << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
                       QLatin1Char(' ') + text(r);
    }
    return off;
}

// What of each dialog lay off the screen as it opened, and its size.
struct Measured {
    QString command;  // what opened the dialogs measured now
    QMap<QString, QStringList> off;  // by "command dialog"
    QMap<QString, QSize> sizes;
    void measure(QWidget& window) {
        QApplication::processEvents();
        const QString key = command + QLatin1Char(' ') + window.objectName();
        off[key] = offScreen(window);
        sizes[key] = window.frameGeometry().size();
    }
    // A runner's script that measures the dialog before it goes on with then.
    test::ScriptedDialogRunner::Script measuring(test::ScriptedDialogRunner::Script then = {}) {
        return [this, then](QDialog& d) {
            measure(d);
            if (then) then(d);
        };
    }
};

// The screen this run was given, named after the platform's options:
// "1366x768-150" is a 1366x768 screen at 150%; none, the platform's own.
struct Screen {
    QSize pixels;
    int percent;
    QSize logical() const { return pixels * 100 / percent; }
};

Screen givenScreen() {
    const QString given = QCoreApplication::arguments().value(1, QStringLiteral("800x600-100"));
    const QStringList parts = given.split(QRegularExpression(QStringLiteral("[x-]")));
    if (parts.size() != 3) return {};
    return {QSize(parts[0].toInt(), parts[1].toInt()), parts[2].toInt()};
}

// Each case with a font size in points: 0 is the toolkit's own font.
class ScreenFitTest : public test::WindowTest, public ::testing::TestWithParam<int> {
protected:
    ScreenFitTest() {
        if (GetParam() > 0) {
            QFont font = old_;
            font.setPointSize(GetParam());
            QApplication::setFont(font);
        }
    }
    ~ScreenFitTest() override { QApplication::setFont(old_); }

private:
    QFont old_ = QApplication::font();
};

INSTANTIATE_TEST_SUITE_P(Fonts, ScreenFitTest, ::testing::Values(0, 11));

TEST_P(ScreenFitTest, TheTestRunsOnTheScreenItWasGiven) {
    const Screen s = givenScreen();
    ASSERT_GT(s.percent, 0) << "the screen is named WIDTHxHEIGHT-PERCENT";
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen->geometry().size(), s.logical());
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), s.percent / 100.0);
}

// The window takes the screen it is given; its smallest size, 640x480, is
// that of the whole window with its frame, so that a title bar still fits on
// a laptop at 150% (910x512).
TEST_P(ScreenFitTest, TheMainWindowFits) {
    TMainBox& b = startOnSampleNovember();
    QApplication::processEvents();
    EXPECT_EQ(offScreen(b, 0).join(QStringLiteral("; ")).toStdString(), "") << text(b.frameGeometry()).toStdString();
    const QSize decoration = b.frameGeometry().size() - b.size();
    EXPECT_EQ(b.minimumSize() + decoration, QSize(640, 480));
    // The form gives way down to that size.
    b.resize(b.minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(b.frameGeometry().size(), QSize(640, 480));
    EXPECT_EQ(offScreen(b, 0).join(QStringLiteral("; ")).toStdString(), "");
}

// Each dialog as a command opens it, and the dialogs those open.
TEST_P(ScreenFitTest, EveryDialogFits) {
    using Script = test::ScriptedDialogRunner::Script;
    Measured measured;
    const auto pressing = [](const char* button) -> Script { return [button](QDialog& d) { press(d, button); }; };
    struct Case {
        ActionId action;
        QStringList dialogs;  // the dialogs it opens, in order
        std::vector<Script> scripts;
    };
    const Case cases[] = {
        // The edit dialog, its calendar and the copied day.
        {ActionId::AddDataAction,
         {q("EditBox"), q("CalenderBox"), q("ClipboardBox")},
         {[](QDialog& d) {
              press(d, "CalenderSpeedButton");
              test::enterDay(d, "夜のレーン", "練習", {"189", "201", "95"});
              press(d, "OkButton");
          },
          pressing("OkButton"), pressing("OkButton")}},
        // How to delete the chosen day.
        {ActionId::DeleteDataAction, {q("EditBox"), q("ClearBox")}, {pressing("OkButton"), pressing("CancelButton")}},
        {ActionId::DataAction, {q("DataBox")}, {{}}},
        {ActionId::MemoAction, {q("MemoBox")}, {{}}},
        {ActionId::ChartAction, {q("ChartBox")}, {{}}},
        {ActionId::ColorAction, {q("ColorSetBox")}, {{}}},
        {ActionId::TargetAction, {q("TargetBox")}, {{}}},
        {ActionId::DBSetupAction, {q("DataBaseBox"), q("ConditionBox")}, {pressing("CenterButton"), {}}},
        {ActionId::EntryAction, {q("EntryBox")}, {{}}},
        {ActionId::HTMLAction, {q("HTMLBox")}, {{}}},
        {ActionId::AppointAction, {q("DateBox")}, {{}}},
        {ActionId::FixedMemoAction, {q("AddBox")}, {{}}},
        {ActionId::AboutAction, {q("AboutBox")}, {{}}},
    };
    TMainBox& b = startOnSampleNovember();
    b.setModified(false);
    b.action(ActionId::ClipBoardCopyAction)->setChecked(true);
    b.action(ActionId::ClipBoardVisionAction)->setChecked(true);
    b.show();
    for (const Case& c : cases) {
        const char* name = actionEntry(c.action).name;
        SCOPED_TRACE(name);
        measured.command = QString::fromLatin1(name);
        runner.ran.clear();
        runner.scripts.clear();
        for (const Script& s : c.scripts) runner.scripts.push_back(measured.measuring(s));
        QItemSelectionModel* selection = b.scoreListView()->selectionModel();
        selection->select(b.scoreListModel()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_TRUE(test::triggerAction(b, c.action));
        EXPECT_EQ(runner.ran, c.dialogs);
        b.setModified(false);
    }
    // The two that no command opens: a day changed on both sides, and the greeting.
    measured.command = QStringLiteral("-");
    TMergeBox merge(q("2026/01/10 の日は、このウィンドウとほかのプログラムの両方で変更されています。\n"
                      "残す方を選んでください。"),
                    q("センター: 夜のレーン\nイベント: 練習\nスコア: 189,201,95"),
                    q("センター: 夜のレーン\nイベント: 練習\nスコア: 190,201,95"), &b);
    merge.show();
    measured.measure(merge);
    auto* greeting = new TSplashBox(q("ダウンロード"), &b);
    greeting->showFor(60000);
    measured.measure(*greeting);

    for (auto i = measured.off.cbegin(); i != measured.off.cend(); ++i) {
        const QSize size = measured.sizes[i.key()];
        EXPECT_EQ(i.value().join(QStringLiteral("; ")).toStdString(), "") << i.key().toStdString() << " " << size.width() << "x" << size.height();
    }
    EXPECT_EQ(measured.off.size(), 19);
}

}  // namespace
}  // namespace pinzo
