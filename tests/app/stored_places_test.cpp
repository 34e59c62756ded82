// What the settings remember of places survives a damaged store and another
// working folder: window and dialog places bounded to the screen, score file
// and history kept as absolute paths.

#include <QGuiApplication>
#include <QScreen>

#include "app/score_document.h"
#include "app/score_list_view.h"
#include "tests/app/window_fixture.h"
#include "tests/support/trigger_action.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::q;
using test::qpath;

// The available geometry leaves out the desktop's panels and docks, so the main window and the
// dialogs are both checked against the area a window may really take.
QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class StoredPlacesTest : public test::WindowTest, public ::testing::Test {};

// Raw values written to Position/MainLeft, MainTop, MainWidth and MainHeight before the window
// starts; the name becomes the test's name.
struct StoredGeometry {
    const char* name;
    int left, top, width, height;
};

class StoredGeometryTest : public test::WindowTest, public ::testing::TestWithParam<StoredGeometry> {};

// The window must come up inside the screen area whatever the store holds, and closing it must
// write back bounded values.
TEST_P(StoredGeometryTest, TheWindowLiesWithinTheScreenAndClosingStoresThat) {
    const StoredGeometry& g = GetParam();
    {
        QSettings s = stored();
        s.setValue(q("Position/MainLeft"), g.left);
        s.setValue(q("Position/MainTop"), g.top);
        s.setValue(q("Position/MainWidth"), g.width);
        s.setValue(q("Position/MainHeight"), g.height);
        // The chart height and the first column width are damaged the same way; the checks after
        // start expect them bounded by the window's height and the screen's width.
        s.setValue(q("ScoreTable/ChartHeight"), 32767);
        s.setValue(q("ScoreTable/W0"), 32767);
    }
    // start() reads the store written just above, so the block before it must close its QSettings
    // first.
    TMainBox& b = start();
    const QRect area = screenArea();
    const QRect frame = b.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(b.programSettings().ScoreTable.ChartHeight, b.height());
    EXPECT_LE(b.programSettings().ScoreTable.W[0], area.width());

    // The answer 1 to the closing question lets close() go ahead and return true.
    prompter.answers = {1};  // "終了してもよろしいですか？"
    ASSERT_TRUE(b.close());
    // A fresh QSettings reads what the window wrote as it closed.
    QSettings s = stored();
    EXPECT_LE(s.value(q("Position/MainWidth")).toInt(), area.width()) << "the damage is undone at close";
    EXPECT_LE(s.value(q("Position/MainHeight")).toInt(), area.height());
}

// 2147483647 is the largest int, so FarOff's left or top plus any width does not fit in an int;
// the lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(DamagedStores, StoredGeometryTest,
                         ::testing::Values(StoredGeometry{"Huge", 0, 0, 32767, 32767},
                                           StoredGeometry{"FarOff", 2147483647, 2147483647, 700, 500},
                                           StoredGeometry{"BeforeTheScreen", -5000, -5000, 700, 500},
                                           StoredGeometry{"HangingOverTheEdge", 400, 300, 700, 500},
                                           StoredGeometry{"TheWholeScreen", 0, 0, 800, 800}),
                         [](const auto& param) { return std::string(param.param.name); });

// Raw Position/DateLeft and DateTop values for the date dialog, stored before start.
struct StoredDialogPlace {
    const char* name;
    int left, top;
};

class DialogPlaceTest : public test::WindowTest, public ::testing::TestWithParam<StoredDialogPlace> {};

TEST_P(DialogPlaceTest, ADialogThatWouldLieOffTheScreenIsCentredOverTheWindow) {
    {
        QSettings s = stored();
        s.setValue(q("ScoreIndex"), 2);
        s.setValue(q("Position/DateLeft"), GetParam().left);
        s.setValue(q("Position/DateTop"), GetParam().top);
    }
    TMainBox& b = start();
    QRect shown;
    // The runner calls this script while DateBox is open: the frame is taken as shown, then Cancel
    // ends the dialog so triggerAction can return.
    runner.scripts.push_back([&](QDialog& dialog) {
        shown = dialog.frameGeometry();
        test::press(dialog, "CancelButton");
    });
    test::triggerAction(b, ActionId::AppointAction);
    ASSERT_EQ(runner.ran, QStringList{q("DateBox")});
    EXPECT_TRUE(screenArea().contains(shown));
    // Centred as the dialog was sized when it was placed; its layout may
    // still settle by a pixel or two once shown.
    const QPoint offCentre = shown.center() - b.frameGeometry().center();
    // Manhattan length adds the absolute offsets, so 3 pixels across and 3 down is still within 6.
    EXPECT_LE(offCentre.manhattanLength(), 6) << offCentre.x() << "," << offCentre.y();
    // The place the dialog was moved to is what the settings keep, not the damaged stored one.
    EXPECT_EQ(b.programSettings().Position.Date, (DialogPosition{shown.x(), shown.y()}));
}

INSTANTIATE_TEST_SUITE_P(OffScreen, DialogPlaceTest,
                         ::testing::Values(StoredDialogPlace{"FarRight", 30000, 40},
                                           StoredDialogPlace{"AboveTheScreen", 40, -3000},
                                           StoredDialogPlace{"OverTheRightEdge", 790, 40},
                                           StoredDialogPlace{"OnlyTopStored", 65535, 40}),
                         [](const auto& param) { return std::string(param.param.name); });

// The first start accepts the sample with the answer 1; on close the answer 0 declines saving, and
// the store is then expected to hold the file by its absolute path.
TEST_F(StoredPlacesTest, TheAcceptedSampleIsFoundAgainFromAnotherFolder) {
    copySample(dir / "work" / "sample.txt");
    prompter.answers = {1};
    start();
    prompter.answers = {0};  // "sample.txt が変更されています..." No
    ASSERT_TRUE(box->close());
    const QString absolute = qpath(dir / "work" / "sample.txt");
    {
        QSettings s = stored();
        EXPECT_EQ(s.value(q("ScoreFileName")).toString(), absolute);
        EXPECT_EQ(s.value(q("History/H0")).toString(), absolute);
    }
    // The first window is destroyed before the working folder changes and the second one starts.
    box.reset();

    // A desktop launcher starts in the home folder.
    fs::create_directories(dir / "home");
    QDir::setCurrent(qpath(dir / "home"));
    // Only boxes raised by the second start are counted.
    prompter.boxes.clear();
    TMainBox& b = start();
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(b.scoreFilePath(), absolute);
    EXPECT_EQ(b.book().pageCount(), 300);
}

// Relative names in the store are resolved against the working folder, which the fixture sets to
// "work".
TEST_F(StoredPlacesTest, OldRelativeEntriesResolveInTheWorkingFolderAsBefore) {
    copySample(dir / "work" / "mine.txt");
    copySample(dir / "work" / "two.txt");
    {
        QSettings s = stored();
        s.setValue(q("ScoreFileName"), q("mine.txt"));
        s.setValue(q("History/Count"), 2);
        s.setValue(q("History/H0"), q("mine.txt"));
        s.setValue(q("History/H1"), q("two.txt"));
    }
    TMainBox& b = start();
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(b.book().pageCount(), 300);
    const QString mine = qpath(dir / "work" / "mine.txt");
    const QString two = qpath(dir / "work" / "two.txt");
    EXPECT_EQ(b.scoreFilePath(), mine);
    // The loaded file heads the history once, in its absolute form.
    EXPECT_EQ(b.programSettings().History, (std::vector<std::string>{mine.toStdString(), "two.txt"}));

    // History 1 names mine.txt relatively, yet it is recognised as the file already open.
    test::triggerAction(b, ActionId::HistoryAction1);  // the file already open, though stored relative before
    EXPECT_EQ(prompter.boxes.back().text, q("すでにファイルは開いています..."));
    test::triggerAction(b, ActionId::HistoryAction2);
    EXPECT_EQ(b.scoreFilePath(), two);
    // Opening two.txt moves it to the head in absolute form, and mine.txt falls to second place.
    EXPECT_EQ(b.programSettings().History, (std::vector<std::string>{two.toStdString(), mine.toStdString()}));
}

// With the answer 0 to the retry box, the start goes on with an empty book and no other box.
TEST_F(StoredPlacesTest, TheLoadFailureBoxNamesTheMissingFile) {
    const QString missing = qpath(dir / "work" / "gone.txt");
    // The temporary QSettings is destroyed at the end of the statement, which writes the value
    // before start() reads it.
    stored().setValue(q("ScoreFileName"), missing);
    prompter.answers = {0};
    TMainBox& b = start();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].kind, q("retry"));
    EXPECT_EQ(prompter.boxes[0].text, q("スコアファイルを読み込みできません。\n") + missing);
    EXPECT_EQ(prompter.boxes[0].caption, q("読み込みエラー"));
    EXPECT_TRUE(b.book().empty());
}

}  // namespace
}  // namespace pinzo
