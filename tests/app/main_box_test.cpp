// The main window driven as a user drives it, with scripted boxes, chosen
// files and a fixed day.

#include "app/main_box.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QSlider>
#include <QTableView>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "app/action_manager.h"
#include "app/eliding_label.h"
#include "app/qsettings_backend.h"
#include "app/setting_actions.h"
#include "app/score_charts.h"
#include "app/score_document.h"
#include "app/score_list_delegate.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "chart/chart_widget.h"
#include "core/csv_text.h"
#include "core/encoding.h"
#include "core/score_file.h"
#include "core/ranking_entry.h"
#include "dialogs/chart_box.h"
#include "dialogs/html_box.h"
#include "dialogs/number_edit.h"
#include "dialogs/splash_box.h"
#include "platform/qt_text.h"
#include "tests/support/scripted_prompter.h"
#include "tests/core/test_support.h"
#include "tests/app/window_fixture.h"
#include "tests/support/window_support.h"
#include "tests/support/trigger_action.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using test::q;

using test::ChosenFiles;
using test::RecordingDesktop;
using test::ScriptedDialogRunner;

// Joins the window fixture with a gtest fixture. Everything the tests below use without declaring
// it comes from test::WindowTest: box, prompter, runner, files, desktop, colours, dir, start(),
// startOnSampleNovember(), copySample() and stored().
class MainBoxTest : public test::WindowTest, public ::testing::Test {
protected:
    // Looks up the label by object name under box, the fixture's window, and returns its text. It
    // can only be called after start() has built that window. The label is used directly, so the
    // name must be one the window really has.
    QString text(const char* name) { return box->findChild<QLabel*>(q(name))->text(); }
};

// Without stored settings and without a sample file, nothing is asked. Every figure shows its
// placeholder: a zero count, dashes for the total and average, and an empty high-game date. The
// lifetime caption falls back to the month that holds the fixed day.
TEST_F(MainBoxTest, FirstStartWithoutSettingsOrSample) {
    TMainBox& b = start();
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50"));
    EXPECT_TRUE(b.book().empty());
    EXPECT_EQ(b.scoreListModel()->rowCount(), 0);
    EXPECT_EQ(text("GameCountLabel"), q("0"));
    EXPECT_EQ(text("TotalScoreLabel"), q("-----"));
    EXPECT_EQ(text("AvgScoreLabel"), q("------"));
    EXPECT_EQ(text("HGDLabel"), q("[ ----/--/-- ]"));
    EXPECT_EQ(text("ScorePeriodLabel"), q("生涯スコア [2026年12月01日～2026年12月31日]"));
    EXPECT_EQ(b.scoreListView()->focusPolicy(), Qt::NoFocus) << "an empty list is no tab stop";
}

// The greeting stays on top: a box that came up while it shows would lie
// under it.
TEST_F(MainBoxTest, TheStartUpBoxesComeAfterTheGreeting) {
    // Called from inside the prompter's or runner's hook, so it records whether any greeting was
    // still visible at the moment the question or dialog came up. Checking it after start()
    // returns would tell nothing.
    auto greetingShown = [this] {
        const auto greetings = box->findChildren<TSplashBox*>();
        return std::any_of(greetings.begin(), greetings.end(), [](QWidget* w) { return w->isVisible(); });
    };
    {
        SCOPED_TRACE("the sample offer at the first start");
        copySample(dir / "work" / "sample.txt");
        // Starts true, so a hook that never runs also fails the expectation below, besides the box
        // count.
        bool shownAtQuestion = true;
        prompter.onAsk = [&](const test::Box&) { shownAtQuestion = greetingShown(); };
        prompter.answers = {0};
        start();
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, q("サンプルのスコアデータを読み込みますか？"));
        EXPECT_FALSE(shownAtQuestion);
        // The hook captures a local by reference. It is cleared before that local goes out of
        // scope, so boxes asked later do not reach it.
        prompter.onAsk = nullptr;
    }
    {
        SCOPED_TRACE("the edit dialog opened at every start, on the twentieth start");
        // Destroys the first window so that start() builds a fresh one. The sample is removed so
        // that its offer cannot come up again ahead of the edit dialog.
        box.reset();
        fs::remove(dir / "work" / "sample.txt");
        {
            // The settings object lives only in this block, so its values are written before
            // start() reads them. Setup/AddEdit is stored as the string "1", the form the program
            // reads for its switches.
            QSettings s = stored();
            s.setValue(q("Version"), q("4.38"));
            s.setValue(q("Counter"), 40);
            s.setValue(q("Setup/AddEdit"), q("1"));
        }
        bool shownAtDialog = true;
        // The runner runs its scripts in order, one per dialog as each dialog opens. runner.ran
        // collects the dialogs' names, which the assertion below checks.
        runner.scripts = {[&](QDialog&) { shownAtDialog = greetingShown(); }};
        start();
        ASSERT_EQ(runner.ran, QStringList{q("EditBox")});
        EXPECT_FALSE(shownAtDialog);
    }
}

TEST_F(MainBoxTest, AWiderWindowWidensTheAverageChart) {
    TMainBox& b = startOnSampleNovember();
    auto* point = b.findChild<QWidget*>(q("PointChart"));
    auto* average = b.findChild<QWidget*>(q("AvgChart"));
    // Posting the layout requests and then processing events makes the new geometry final before
    // any width is read. Reading right after resize() could still give the old widths.
    auto settle = [&](int width) {
        b.resize(width, 600);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    };
    settle(800);
    const int pointWidth = point->width();
    const int averageWidth = average->width();
    settle(1100);
    EXPECT_EQ(point->width(), pointWidth);
    // All 300 extra pixels go to the average chart. For example, if the average chart is 400 wide
    // at 800, it must be 700 wide at 1100, while the point chart keeps its width.
    EXPECT_EQ(average->width(), averageWidth + 300);
}

TEST_F(MainBoxTest, TheHeaderShowsTheSortColumnAndItsDirection) {
    TMainBox& b = startOnSampleNovember();
    QHeaderView* header = b.scoreListView()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    // Section -1 means no indicator: the list's initial order belongs to no column.
    EXPECT_EQ(header->sortIndicatorSection(), -1) << "the rows come by no column";
    auto click = [&](int column) {
        // Clicks 5 pixels inside the section's left edge at half the header's height, so the click
        // lands on the section itself and not on a neighbour's border.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    struct Case {
        int column;
        Qt::SortOrder order;
    };
    // All columns start upwards: a first click sorts downwards.
    for (const Case& c : {Case{1, Qt::DescendingOrder}, Case{1, Qt::AscendingOrder}, Case{15, Qt::DescendingOrder}}) {
        click(c.column);
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), c.order) << c.column;
    }
    // Rebuilding the view for the tab puts the rows back in their own order, and with it the
    // indicator goes.
    b.PinzoTabControlChange();
    EXPECT_EQ(header->sortIndicatorSection(), -1) << "a new list comes in its own order";
}

TEST_F(MainBoxTest, TheDateColumnMakesRoomForTheWeekday) {
    TMainBox& b = startOnSampleNovember();
    ScoreListView* list = b.scoreListView();
    // 72 is the stored width of the date column before weekdays are shown.
    ASSERT_EQ(list->columnWidth(0), 72);
    test::triggerAction(b, ActionId::WeekAction);
    const QString shown = list->model()->index(0, 0).data().toString();
    // The date text with the weekday is 13 characters long. The widened column must fit its pixel
    // advance plus 12 pixels of room.
    ASSERT_EQ(shown.size(), 13) << shown.toStdString();
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(shown) + 12) << shown.toStdString();
    // columnWidths() returns the stored widths. Only the shown width grows, so turning weekdays
    // off restores exactly 72.
    EXPECT_EQ(list->columnWidths()[0], 72) << "the grown width is not the stored one";
    test::triggerAction(b, ActionId::WeekAction);
    EXPECT_EQ(list->columnWidth(0), 72);
}

// How much darker than its background a button is drawn.
static long long ink(const QImage& image) {
    // The top-left pixel is taken as the background. Each pixel adds only how much darker it is,
    // and lighter pixels add nothing. For example, a background gray of 240 with a pixel of 100
    // adds 140, while a pixel of 250 adds 0.
    const int background = qGray(image.pixel(0, 0));
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += std::max(0, background - qGray(image.pixel(x, y)));
    return sum;
}

TEST_F(MainBoxTest, DisabledToolButtonsArePale) {
    TMainBox& b = startOnSampleNovember();
    const ActionId names[] = {ActionId::PrevYearAction, ActionId::PrevMonthAction, ActionId::NextMonthAction, ActionId::NextYearAction};
    auto drawn = [&](ActionId name) {
        // Searches every tool bar for the action's button. If more than one bar shows the action,
        // the last one found is the button that gets grabbed.
        QWidget* button = nullptr;
        for (QToolBar* bar : b.findChildren<QToolBar*>())
            if (QWidget* w = bar->widgetForAction(b.action(name))) button = w;
        return button->grab().toImage();
    };
    std::map<ActionId, long long> enabled;
    for (ActionId name : names) {
        ASSERT_TRUE(b.action(name)->isEnabled()) << name;
        enabled[name] = ink(drawn(name));
    }
    test::triggerAction(b, ActionId::LifeAction);  // the lifetime view has no steps
    for (ActionId name : names) {
        ASSERT_FALSE(b.action(name)->isEnabled()) << name;
        // A disabled button may carry at most half the ink it had while enabled. For example, an
        // enabled button with 10000 allows at most 5000 when disabled.
        EXPECT_LE(ink(drawn(name)) * 2, enabled[name]) << name;
    }
}

TEST_F(MainBoxTest, StartingWithStoredSettings) {
    // The file lies outside the fixture's sample path, so the title must show its own name,
    // mine.txt.
    const fs::path file = dir / "work" / "mine.txt";
    copySample(file);
    {
        // Written straight to the platform's native settings store under the program's
        // organisation and application names. This is the place the window reads at start.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
        s.setValue(q("ScoreFileName"), QString::fromStdString(file.string()));
        s.setValue(q("ScoreIndex"), 2);
        s.setValue(q("Version"), q("4.38"));
        s.setValue(q("Counter"), 7);
        s.setValue(q("Setup/CloseDay"), 20);
        s.setValue(q("Setup/ShortPeriod"), q("1"));
        s.setValue(q("ControlBar/DataBaseVisible"), q("0"));
    }
    TMainBox& b = start();
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - mine.txt"));
    // ScoreIndex 2 selects the third tab, the monthly view, which is why MonthAction is checked.
    EXPECT_EQ(b.currentTab(), 2);
    EXPECT_TRUE(b.action(ActionId::MonthAction)->isChecked());
    EXPECT_TRUE(b.action(ActionId::CloseDay20Action)->isChecked());
    EXPECT_FALSE(b.action(ActionId::DBAction)->isChecked());
    // The 13th is before the close day: the accounting month of December.
    EXPECT_EQ(text("ScorePeriodLabel"), q("月間スコア [2026年12月度]"));
    // With close day 20, an accounting month runs from the 21st of the previous month to the 20th.
    // The fixed day, the 13th, falls in the December period, so the reference date is the 21st of
    // the month before.
    EXPECT_EQ(b.referenceDate(), (Date{2026, 11, 21}));
    EXPECT_FALSE(b.modified());
    // The one stored file name, opened at start, becomes the only history entry.
    ASSERT_EQ(b.programSettings().History.size(), 1u) << "the opened file heads the history";
}

TEST_F(MainBoxTest, AcceptingTheSampleLoadsItAndAsksToSaveAtClose) {
    copySample(dir / "work" / "sample.txt");
    prompter.answers = {1};
    TMainBox& b = start();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("サンプルのスコアデータを読み込みますか？"));
    // The asterisk before the name marks the book as modified: the sample is loaded but not yet
    // saved anywhere.
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - *sample.txt"));
    EXPECT_EQ(b.book().pageCount(), 300);
    EXPECT_TRUE(b.modified());
    EXPECT_EQ(b.statusText(), q("スコアファイルを開きました。"));
    EXPECT_EQ(text("SelectPanel"), q("全体"));

    prompter.answers = {2};  // Cancel keeps the program open
    // closeRequest() returns false while the program stays open. Answer 2 is Cancel on the save
    // question.
    EXPECT_FALSE(b.closeRequest());
    EXPECT_EQ(prompter.boxes.back().text, q("sample.txt が変更されています...　保存しますか？　"));
    EXPECT_EQ(prompter.boxes.back().caption, q("確認"));
}

TEST_F(MainBoxTest, AUtf8FileOpensConvertedAndIsSavedAsShiftJis) {
    const fs::path utf8 = dir / "work" / "utf8.txt";
    fs::create_directories(utf8.parent_path());
    // The fixture file carries a UTF-8 byte order mark. The copy goes into the work folder so that
    // saving can write next to it.
    fs::copy_file(fs::path(PINZO_FIXTURES) / "utf8_with_bom.txt", utf8);
    const std::string original = test::readBytes(utf8);
    TMainBox& b = start();
    files.open = test::qpath(utf8);
    test::triggerAction(b, ActionId::OpenFileAction);
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(b.statusText(), q("UTF-8のスコアファイルをShift-JISに変換して読み込みました。"));
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - utf8.txt"));
    ASSERT_EQ(b.book().pageCount(), 2);
    EXPECT_EQ(b.book().lines()[1], test::sjis("ラウンドワン梅田店"));
    EXPECT_TRUE(b.action(ActionId::SaveFileAction)->isEnabled());

    // Writing goes back to the same path. The file then holds the book's own Shift-JIS bytes, and
    // the .bak file holds the untouched UTF-8 original.
    ASSERT_TRUE(b.document().write());
    EXPECT_EQ(test::readBytes(utf8), scoreFileBytes(b.book()));
    EXPECT_TRUE(isCp932Text(test::readBytes(utf8)));
    EXPECT_EQ(test::readBytes(dir / "work" / "utf8.bak"), original) << "the UTF-8 file is kept as the backup";
    EXPECT_EQ(b.statusText(), q("スコアファイルを保存しました。"));
}

TEST_F(MainBoxTest, AUtf8CharacterWithoutShiftJisFormGetsTheLoadErrorBox) {
    const fs::path file = fs::path(PINZO_FIXTURES) / "utf8_no_shift_jis_form.txt";
    TMainBox& b = start();
    prompter.answers = {0};
    files.open = test::qpath(file);
    test::triggerAction(b, ActionId::OpenFileAction);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // The "retry" kind of box offers to load again. Answer 0 declines it, leaving no book and no
    // path.
    EXPECT_EQ(prompter.boxes[0].kind, q("retry"));
    EXPECT_EQ(prompter.boxes[0].text,
              test::qpath(file) + q(" の\n17行目で Shift-JISで表せない文字があります。"));
    EXPECT_EQ(prompter.boxes[0].caption, q("読み込みエラー"));
    EXPECT_EQ(b.statusText(), q("スコアファイルを読み込みできません。"));
    EXPECT_TRUE(b.book().empty());
    EXPECT_TRUE(b.scoreFilePath().isEmpty());
}

TEST_F(MainBoxTest, ALoadErrorOffersRetryThenCancelLeavesAnEmptyBook) {
    const fs::path broken = fs::path(PINZO_FIXTURES) / "bad_separator.txt";
    TMainBox& b = start();
    // The first answer, 1, retries the same file and fails the same way. The second answer, 0,
    // gives up. That is why exactly two identical boxes are recorded.
    prompter.answers = {1, 0};
    files.open = QString::fromStdString(broken.string());
    test::triggerAction(b, ActionId::OpenFileAction);
    // The message names the full path and the line where the separator went wrong.
    const QString expected = QString::fromStdString(broken.string()) + q(" の\n28行目で スコアの区切りが正しくありません。");
    ASSERT_EQ(prompter.boxes.size(), 2u);
    for (const auto& shown : prompter.boxes) {
        EXPECT_EQ(shown.kind, q("retry"));
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.caption, q("読み込みエラー"));
    }
    EXPECT_TRUE(b.scoreFilePath().isEmpty());
    EXPECT_TRUE(b.book().empty());
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50"));
    // Save stays enabled on an empty, unnamed book because saving such a book asks for a file name
    // (see SaveOnANewBookAsksForAName).
    EXPECT_TRUE(b.action(ActionId::SaveFileAction)->isEnabled()) << "a new book: 上書き保存 asks for a name";
}

TEST_F(MainBoxTest, TabsChangedByKeysRunTheHandler) {
    TMainBox& b = start();
    // The window is shown and the tab bar given focus so that the key event is handled as a real
    // key press would be.
    b.show();
    b.tabs()->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // sendEvent delivers the event synchronously. The tab change and its handler have therefore
    // run by the next line.
    QApplication::sendEvent(b.tabs(), &right);
    EXPECT_EQ(b.currentTab(), 1);
    EXPECT_TRUE(b.action(ActionId::YearAction)->isChecked());
    EXPECT_TRUE(text("ScorePeriodLabel").startsWith(q("年間スコア")));
    EXPECT_FALSE(b.action(ActionId::PrevMonthAction)->isEnabled()) << "the year view's navigation";
}

// The first row of bars fits the default window: no button of it is left
// to the bar's "»" menu.
TEST_F(MainBoxTest, FirstToolBarRowFitsTheDefaultWindow) {
    TMainBox& b = start();
    // Lets the pending layout run so the tool bars have placed their buttons at the default width
    // of 640.
    QCoreApplication::processEvents();
    ASSERT_EQ(b.width(), 640);
    const QRect window = b.rect();
    for (const char* name : {"FileToolBar", "VisionToolBar", "SetupToolBar", "HelpToolBar"}) {
        SCOPED_TRACE(name);
        auto* bar = b.findChild<QToolBar*>(q(name));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        int buttons = 0;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            QWidget* button = bar->widgetForAction(a);
            ASSERT_NE(button, nullptr) << a->objectName().toStdString();
            EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString();
            // mapTo turns the button's top-left corner into window coordinates. The whole button
            // rectangle must lie inside the window, not only be marked visible.
            EXPECT_TRUE(window.contains(QRect(button->mapTo(&b, QPoint(0, 0)), button->size())))
                << a->objectName().toStdString();
            ++buttons;
        }
        EXPECT_GT(buttons, 0);
        // qt_toolbar_ext_button is the extension button a QToolBar shows when its buttons do not
        // fit. Once all buttons fit, it is hidden.
        for (auto* more : bar->findChildren<QToolButton*>(q("qt_toolbar_ext_button")))
            EXPECT_FALSE(more->isVisible()) << "the bar's \"»\" menu";
    }
}

TEST_F(MainBoxTest, ToolBarItemsFollowTheBars) {
    TMainBox& b = start();
    b.findChild<QToolBar*>(q("FileToolBar"))->hide();  // e.g. from the tool bar area's own menu
    // Hiding a bar directly does not touch its menu item. syncToolBarActions() brings the item's
    // check mark in line with the bar.
    b.syncToolBarActions();
    EXPECT_FALSE(b.action(ActionId::FileAction)->isChecked());
    test::triggerAction(b, ActionId::FileAction);
    EXPECT_FALSE(b.findChild<QToolBar*>(q("FileToolBar"))->isHidden()) << "one click shows it again";
}

TEST(MinimizeName, LeadingFoldersGiveWay) {
    const QFontMetrics metrics(QApplication::font());
    const QString path = q("/home/user/a_rather_long_folder_name/another_quite_long_folder/score.txt");
    // A width of 10000 fits the whole path, which comes back unchanged.
    EXPECT_EQ(minimizeName(path, metrics, 10000), path);
    // Leading folders are replaced by "/..." one at a time, while the remaining tail still fits
    // the given width.
    const QString shortened = minimizeName(path, metrics, metrics.horizontalAdvance(q("/.../another_quite_long_folder/score.txt")));
    EXPECT_EQ(shortened, q("/.../another_quite_long_folder/score.txt"));
    EXPECT_EQ(minimizeName(path, metrics, metrics.horizontalAdvance(q("/.../score.txt"))), q("/.../score.txt"));
    // A width of 5 pixels fits nothing. The bare file name is still returned whole, without the
    // "/..." prefix.
    EXPECT_EQ(minimizeName(path, metrics, 5), q("score.txt")) << "the file name is never cut";
}

TEST_F(MainBoxTest, SavePromptWithoutAFileName) {
    TMainBox& b = start();
    // A modified book without a file name: closing first asks for a name. The file chooser gives
    // none, then the discard question follows.
    b.setModified(true);
    prompter.answers = {0};  // "データを破棄して終了しますか？" No
    EXPECT_FALSE(b.closeRequest());
    EXPECT_EQ(files.saveAsked, 1);
    EXPECT_EQ(prompter.boxes.back().text, q("データを破棄して終了しますか？"));
    // defaultNo makes No the default button of the question.
    EXPECT_TRUE(prompter.boxes.back().defaultNo) << "a reflexive Enter keeps the data";
    prompter.answers = {1};
    EXPECT_TRUE(b.closeRequest()) << "Yes discards";

    // An unmodified book gets only the plain quit confirmation, and answer 0 keeps the program
    // open.
    b.setModified(false);
    prompter.answers = {0};
    EXPECT_FALSE(b.closeRequest());
    EXPECT_EQ(prompter.boxes.back().text, q("終了してもよろしいですか？"));
}

TEST_F(MainBoxTest, SaveOnANewBookAsksForAName) {
    TMainBox& b = start();
    ASSERT_TRUE(b.document().path().isEmpty());
    QAction* save = b.action(ActionId::SaveFileAction);
    EXPECT_TRUE(save->isEnabled());
    b.setModified(true);
    files.save = QString::fromStdString((dir / "work" / "new.txt").string());
    // Triggering the action directly has the same effect as its shortcut.
    save->trigger();  // Ctrl+S
    EXPECT_EQ(files.saveAsked, 1);
    EXPECT_FALSE(b.modified());
    EXPECT_TRUE(fs::exists(dir / "work" / "new.txt"));
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - new.txt"));
}

TEST_F(MainBoxTest, SavingWritesTheFileAndClearsTheModifiedFlag) {
    copySample(dir / "work" / "sample.txt");
    prompter.answers = {1};
    TMainBox& b = start();
    files.save = QString::fromStdString((dir / "work" / "copy.txt").string());
    test::triggerAction(b, ActionId::SaveAsFileAction);
    EXPECT_FALSE(b.modified());
    EXPECT_EQ(b.statusText(), q("スコアファイルを保存しました。"));
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - copy.txt"));
    // The saved copy is byte for byte the sample as shipped. Loading and saving it without edits
    // changes no byte.
    EXPECT_EQ(test::readBytes(dir / "work" / "copy.txt"), test::readBytes(fs::path(PINZO_DATA) / "sample.txt"));
}

TEST_F(MainBoxTest, TheProgressBarMovesOnlyWhenItShowsMore) {
    copySample(dir / "work" / "sample.txt");
    prompter.answers = {1};
    TMainBox& b = start();
    // An interval of zero lets every progress report reach the bar. The limit seen below must
    // therefore come from the bar's own rule, not from the timer.
    b.document().setProgressInterval(std::chrono::milliseconds(0));
    auto* bar = b.findChild<QProgressBar*>(q("PinzoProgressBar"));
    ASSERT_TRUE(bar);
    std::vector<int> values;
    // Records every value the bar takes during the save. The lambda captures values by reference,
    // and values outlives the save.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
    files.save = QString::fromStdString((dir / "work" / "copy.txt").string());
    test::triggerAction(b, ActionId::SaveAsFileAction);
    ASSERT_EQ(b.statusText(), q("スコアファイルを保存しました。"));
    // 3600 lines written, one step per pixel of the bar at most, ending full.
    ASSERT_FALSE(values.empty());
    // At most one change per pixel, plus the first value, and more than half the pixels. For
    // example, a bar 200 pixels wide must see between 101 and 201 changes.
    EXPECT_LE(values.size(), static_cast<std::size_t>(bar->width()) + 1);
    EXPECT_GT(values.size(), static_cast<std::size_t>(bar->width()) / 2);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), bar->maximum());
}

TEST_F(MainBoxTest, NavigationLimits) {
    TMainBox& b = start();
    // Builds a four-character string, one character per action, in the order previous year,
    // previous month, next month, next year: '1' when enabled, '0' when not.
    auto enabled = [&b] {
        std::string s;
        for (ActionId name : {ActionId::PrevYearAction, ActionId::PrevMonthAction, ActionId::NextMonthAction, ActionId::NextYearAction}) {
            s += b.action(name)->isEnabled() ? '1' : '0';
        }
        return s;
    };
    EXPECT_EQ(enabled(), "0000") << "lifetime";
    test::triggerAction(b, ActionId::YearAction);
    // The year view has no month steps, so only its two year steps can be enabled.
    EXPECT_EQ(enabled(), "1001") << "year: no month steps";
    test::triggerAction(b, ActionId::MonthAction);
    EXPECT_EQ(enabled(), "1111");
    // Each setReferenceDate here is followed by PinzoTabControlChange before the actions are read
    // again. The view and its navigation are rebuilt for the new date.
    b.setReferenceDate({1980, 1, 1});
    b.PinzoTabControlChange();
    // The first month of the range: both backward steps are disabled, both forward steps enabled.
    EXPECT_EQ(enabled(), "0011");
    EXPECT_EQ(text("ScorePeriodLabel"), q("月間スコア [1980年01月01日～1980年01月31日]"));
    b.setReferenceDate({2079, 12, 1});
    b.PinzoTabControlChange();
    // The last month of the range allows no forward step.
    EXPECT_EQ(enabled(), "1100");
    test::triggerAction(b, ActionId::PrevMonthAction);
    EXPECT_EQ(b.referenceDate(), (Date{2079, 11, 1}));
    // One month back from the last month, the next month is reachable again, but a year forward
    // would pass the end. The string becomes "1110".
    EXPECT_EQ(enabled(), "1110");
}

// Every menu switch the settings keep shows the setting and reads back as
// it: a switch bound to the wrong setting, or a choice to the wrong value,
// fails here.
TEST(SettingActionsTest, TheMarksShowTheSettingsAndReadBackTheSame) {
    // Each switch is checked alone, then every combination of the three multi-choice settings is
    // checked over two bases. The last part shows how values outside the choices are marked.
    PinzoActionManager actions;
    const SettingActions binding(actions);
    // Each switch alone: its own action shows it.
    const std::pair<bool SetupSettings::*, ActionId> switches[] = {
        {&SetupSettings::PrevMonth, ActionId::PrevMonthStandardAction},
        {&SetupSettings::DecimalPoint, ActionId::DecimalPointAction},
        {&SetupSettings::Week, ActionId::WeekAction},
        {&SetupSettings::FisicalYear, ActionId::FiscalYearAction},
        {&SetupSettings::DBTitle, ActionId::DBTitleAction},
        {&SetupSettings::ShortPeriod, ActionId::ShortPeriodAction},
        {&SetupSettings::DataModify, ActionId::DataModifyAction},
        {&SetupSettings::HistoryFile, ActionId::HistoryFileAction},
        {&SetupSettings::AddEdit, ActionId::AddEditAction},
        {&SetupSettings::Full, ActionId::FullMemoAction},
        {&SetupSettings::StatusBar, ActionId::StatusBarAction},
    };
    const SetupSettings plain;
    SetupSettings flipped;
    for (const auto& [member, id] : switches) {
        SetupSettings one;
        // Flips exactly one switch from its default, so a switch bound to a neighbour's setting
        // shows up as a wrong mark.
        one.*member = !(one.*member);
        // Collects every flipped value, so that flipped is the default with all switches inverted.
        // It serves as the second base below.
        flipped.*member = one.*member;
        binding.show(one);
        EXPECT_EQ(actions.isChecked(id), one.*member) << id;
        // Reading back into a default object must give exactly the settings shown. A switch that
        // writes a different member makes the two objects differ.
        EXPECT_EQ(binding.read(SetupSettings{}), one) << id;
    }
    // 2 bases × 3 orders × 3 calculations × 4 close days give 72 round trips, each of which must
    // read back unchanged.
    for (const SetupSettings& base : {plain, flipped}) {
        for (int order : {0, 1, 2}) {
            for (int culc : {0, 1, 2}) {
                for (int day : {15, 20, 25, 30}) {
                    SetupSettings s = base;
                    s.Order = order;
                    s.Culc = culc;
                    s.CloseDay = day;
                    binding.show(s);
                    EXPECT_EQ(binding.read(SetupSettings{}), s) << order << " " << culc << " " << day;
                }
            }
        }
    }
    // Values outside the menu's choices: order 7 is shown as the latest-first choice, and close
    // day 31 as the day-30 choice.
    SetupSettings odd;
    odd.Order = 7;
    odd.CloseDay = 31;
    binding.show(odd);
    EXPECT_TRUE(actions.isChecked(ActionId::LatestAction));
    EXPECT_TRUE(actions.isChecked(ActionId::CloseDay30Action));
    // The odd values must leave the unrelated DBTitle switch as it is in the settings object.
    EXPECT_TRUE(actions.isChecked(ActionId::DBTitleAction) == odd.DBTitle);
}

// A few menu commands, found by the caption the user reads, do what it says.
TEST_F(MainBoxTest, MenuCommandsDoWhatTheirCaptionsSay) {
    TMainBox& b = startOnSampleNovember();
    // The memo list is closed with reject(), so the command's effect is only that the dialog
    // opened.
    runner.scripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), q("メモ一覧"));
        d.reject();
    });
    // Menu items are found by their captions, mnemonic ampersands included, so a caption change
    // fails here as well.
    ASSERT_TRUE(test::chooseMenuItem(b, q("メモ一覧(&O)...")));
    EXPECT_EQ(runner.ran.size(), 1);

    ASSERT_TRUE(test::chooseMenuItem(b, q("年間スコア(&Y)")));
    EXPECT_EQ(b.currentTab(), 1);
    EXPECT_TRUE(text("ScorePeriodLabel").startsWith(q("年間スコア"))) << text("ScorePeriodLabel").toStdString();

    ASSERT_TRUE(test::chooseMenuItem(b, q("月間スコア(&M)")));
    // Previous month steps back one month, and next year then adds twelve. The reference lands on
    // the same month a year after the stepped-back month.
    ASSERT_TRUE(test::chooseMenuItem(b, q("前月(&R)")));
    EXPECT_EQ(b.referenceDate(), (Date{2026, 10, 1}));
    ASSERT_TRUE(test::chooseMenuItem(b, q("翌年(&X)")));
    EXPECT_EQ(b.referenceDate(), (Date{2027, 10, 1}));

    ASSERT_FALSE(b.statusBar()->isHidden());
    ASSERT_TRUE(test::chooseMenuItem(b, q("ステータスバー(&C)")));
    EXPECT_TRUE(b.statusBar()->isHidden());

    b.setModified(true);
    // Overwriting saves to the file the view was loaded from, which the fixture keeps at
    // work/sample.txt, and clears the modified flag.
    ASSERT_TRUE(test::chooseMenuItem(b, q("上書き保存(&S)")));
    EXPECT_FALSE(b.modified());
    EXPECT_EQ(test::readBytes(dir / "work" / "sample.txt"), scoreFileBytes(b.book()));

}

TEST_F(MainBoxTest, SortingTwiceOnTheDateColumnAndSelectionTotals) {
    TMainBox& b = startOnSampleNovember();
    ScoreListModel* m = b.scoreListModel();
    ASSERT_GE(m->rowCount(), 3);
    const QString first = m->index(0, 0).data().toString();
    // Emits the header's signal directly, without a mouse event. This reaches the same sorting
    // slot as a user's click.
    b.scoreListView()->horizontalHeader()->sectionClicked(0);
    EXPECT_NE(m->index(0, 0).data().toString(), first) << "the first click turns the order round";
    b.scoreListView()->horizontalHeader()->sectionClicked(0);
    // A second click on the same column restores the first row, which shows the order was only
    // turned round.
    EXPECT_EQ(m->index(0, 0).data().toString(), first);

    EXPECT_EQ(text("GameCountLabel"), q("26"));
    EXPECT_EQ(text("CommonGameLabel"), q("すべてのゲーム"));
    const QStringList memo = b.findChild<QPlainTextEdit*>(q("AvgMemo"))->toPlainText().split(QLatin1Char('\n'));
    // In the monthly view, the memo lists twelve months, one line each, the shown month last.
    ASSERT_EQ(memo.size(), 12) << "twelve months in the month view";
    EXPECT_EQ(memo.last(), q(" 26/11 190.00"));
    const QScrollBar* memoBar = b.findChild<QPlainTextEdit*>(q("AvgMemo"))->verticalScrollBar();
    EXPECT_GT(memoBar->maximum(), 0);
    // The memo is scrolled to its bottom, where the newest month is.
    EXPECT_EQ(memoBar->value(), memoBar->maximum()) << "the newest month in view";
    // The charts: twelve months up to the shown one, the newest at the right;
    // the classes around the shown average of 190.
    EXPECT_DOUBLE_EQ(b.avgChart()->bottomAxis().minimum, -0.5);
    // Twelve months sit at positions 0 to 11, with half a slot of margin on each side.
    EXPECT_DOUBLE_EQ(b.avgChart()->bottomAxis().maximum, 11.5);
    EXPECT_TRUE(b.avgChart()->bottomAxis().inverted);
    EXPECT_EQ(b.avgChart()->series(0).points.size(), 360u);
    EXPECT_DOUBLE_EQ(*b.avgChart()->series(0).points[0].y, 190.0);
    EXPECT_DOUBLE_EQ(b.pointChart()->bottomAxis().minimum, 115);
    // The point chart's axis is centred on the average: 190 − 75 = 115 and 190 + 75 = 265.
    EXPECT_DOUBLE_EQ(b.pointChart()->bottomAxis().maximum, 265);
    EXPECT_TRUE(b.pointChart()->series(0).active);
    EXPECT_FALSE(b.pointChart()->series(1).active);
    // Panning stays over the classes 0 to 300 and the months of the period.
    EXPECT_FALSE(b.pointChart()->panTo(-10, 140));
    // A span starting at −5 is accepted, but one starting at −10 is refused. A span ending at 306
    // is refused at the upper side.
    EXPECT_TRUE(b.pointChart()->panTo(-5, 145));
    EXPECT_FALSE(b.pointChart()->panTo(160, 306));
    EXPECT_FALSE(b.avgChart()->panTo(-1.5, 10.5));
    // The average chart accepts only its full twelve-slot span. Shifting it left by a slot is
    // refused.
    EXPECT_TRUE(b.avgChart()->panTo(-0.5, 11.5));
    QItemSelectionModel* sel = b.scoreListView()->selectionModel();
    // Selecting a row switches the panel and the counts from the whole view to the selection.
    sel->select(m->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(text("SelectPanel"), q("選択"));
    EXPECT_EQ(text("GameCountLabel"), QString::number(m->row(0).games));
    auto* avgMemo = b.findChild<QPlainTextEdit*>(q("AvgMemo"));
    // The selection's list: the same months, only the selected day's averaged.
    EXPECT_EQ(avgMemo->toPlainText(), q(" 25/12 ---.--\n 26/01 ---.--\n 26/02 ---.--\n 26/03 ---.--\n 26/04 ---.--\n"
                                        " 26/05 ---.--\n 26/06 ---.--\n 26/07 ---.--\n 26/08 ---.--\n 26/09 ---.--\n"
                                        " 26/10 ---.--\n 26/11 191.40"));
    // Text the user selected in the memo goes when the list changes.
    const QString oneDay = avgMemo->toPlainText();
    // Selects all of the memo's text, to check that a change of the list drops that selection.
    QTextCursor all(avgMemo->document());
    all.select(QTextCursor::Document);
    avgMemo->setTextCursor(all);
    sel->select(m->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_NE(avgMemo->toPlainText(), oneDay);
    EXPECT_FALSE(avgMemo->textCursor().hasSelection());
    sel->clearSelection();
    EXPECT_EQ(text("SelectPanel"), q("全体"));
    EXPECT_EQ(text("GameCountLabel"), q("26"));
    // The view's list again, in the memo's own font and with the newest month in view.
    EXPECT_EQ(avgMemo->toPlainText().split(QLatin1Char('\n')), memo);
    // Back on the whole view, the memo's document uses the widget's font, and the list is scrolled
    // down again.
    EXPECT_EQ(avgMemo->document()->defaultFont(), avgMemo->font());
    EXPECT_EQ(memoBar->value(), memoBar->maximum());
    // A font the memo is given later reaches the selection's list too.
    QFont larger = avgMemo->font();
    larger.setPixelSize(16);
    avgMemo->setFont(larger);
    sel->select(m->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(avgMemo->document()->defaultFont(), larger);
}

TEST(PeriodCaption, ItsMinimumIsFourEllipsesInItsPresentFont) {
    // The caption is an ElidingLabel. Its minimum width is four ellipsis characters measured in
    // its current font.
    ElidingLabel caption(q("生涯スコア [2000年01月01日～2026年12月31日]"));
    for (int pixels : {12, 20}) {
        QFont font = caption.font();
        font.setPixelSize(pixels);
        caption.setFont(font);
        // Measured after each font change, at 12 and at 20 pixels. The minimum must follow the
        // font and not stay at the first measure.
        EXPECT_EQ(caption.minimumSizeHint().width(), 4 * caption.fontMetrics().horizontalAdvance(q("…"))) << pixels;
    }
}

TEST(AverageListText, OnlyTheChangedPartIsReplacedWhenMostIsShared) {
    // Every line is marked before the change: a mark is left only where the
    // document was changed in place, not set anew.
    struct Case {
        const char* shown;
        const char* wanted;
        bool inPlace;
    };
    const Case cases[] = {
        {" 26/10 180.00\n 26/11 190.00", " 26/10 180.00\n 26/11 195.50", true},
        {" 26/10 180.00\n 26/11 190.00", " 26/10 180.00\n 26/11 190.00\n 26/12 ---.--", true},
        {" 26/09 ---.--\n 26/10 180.00\n 26/11 190.00", " 26/10 180.00\n 26/11 190.00", true},
        {" 26/10 180.00\n 26/11 190.00", " 26/10 180.00\n 26/11 190.00", true},
        {"aaa\nbbb", "aa\nbbb", true},
        // The change begins inside a pair: two characters beyond the first
        // plane that share their first half.
        {"\U00020BB7 180.00\n 26/11 190.00", "\U00020B9F 180.00\n 26/11 190.00", true},
        {" 26/10 180.00\n 26/11 190.00", " 25/01 200.00", false},
        {" 26/10 180.00", "", false},
        {"", " 26/10 180.00", false},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // Gives the document the same plain-text layout a QPlainTextEdit uses.
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(q(c.shown));
        // Marks every block with user state 7. A block rebuilt from scratch gets Qt's default
        // state of −1, so a surviving 7 shows the block was kept.
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) block.setUserState(7);
        changeText(document, q(c.shown), q(c.wanted));
        // The text must equal the wanted text in every case, whether the change was made in place
        // or not.
        EXPECT_EQ(document.toPlainText(), q(c.wanted)) << c.shown << " -> " << c.wanted;
        bool marked = false;
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
            marked = marked || block.userState() == 7;
        // Whole replacements, and changes from or to an empty text, share no part. They must leave
        // no marked block.
        EXPECT_EQ(marked, c.inPlace) << c.shown << " -> " << c.wanted;
    }
}

TEST_F(MainBoxTest, CopyingTheShownRowsInFileForm) {
    TMainBox& b = startOnSampleNovember();
    // With nothing selected, the copy covers every row of the list.
    const int rows = b.scoreListModel()->rowCount();
    test::triggerAction(b, ActionId::CBCopyAction);
    // Each row becomes a record of twelve lines, each ended by CR LF. So the number of line ends
    // is rows × 12.
    EXPECT_EQ(desktop.copied.count(q("\r\n")), rows * 12) << "every row when none is selected";

    QItemSelectionModel* sel = b.scoreListView()->selectionModel();
    // Rows 0, 2 and 4 are selected. They become records 0, 1 and 2 in the copied text.
    for (int r : {0, 2, 4}) sel->select(b.scoreListModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    test::triggerAction(b, ActionId::CBCopyAction);
    const QStringList lines = desktop.copied.split(q("\r\n"));
    // Three records of 12 lines give 36 line ends. Splitting leaves one empty piece after the last
    // end, hence 37.
    ASSERT_EQ(lines.size(), 37) << "three records of twelve lines, each ended by CR LF";
    for (int block = 0; block < 3; ++block) {
        EXPECT_EQ(lines[block * 12].size(), 8) << "the date line without its page digit";
        // The record's first line is the list's date with both slashes removed. For example,
        // "YYYY/MM/DD" becomes "YYYYMMDD", eight characters.
        EXPECT_EQ(lines[block * 12], b.scoreListModel()->row(block * 2).cellText(ColDate).substr(0, 10).erase(4, 1).erase(6, 1).c_str());
    }
}

TEST_F(MainBoxTest, HelpAndTheMakersPage) {
    TMainBox& b = start();
    // The fake desktop reports no connection, so the web page command must say so and open
    // nothing.
    desktop.connection = false;
    test::triggerAction(b, ActionId::WebPageAction);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("インターネット接続に失敗しました。"));
    EXPECT_TRUE(desktop.opened.isEmpty());

    fs::create_directories(dir / "program" / "help");
    test::writeBytes(dir / "program" / "help" / "pinzo4.html", "<html></html>");
    // The browser now fails to start. The local help page is still handed to the desktop, and the
    // failure is reported afterwards.
    desktop.opens = false;
    test::triggerAction(b, ActionId::HelpF1Action);  // a local page needs no connection
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], test::qpath(dir / "program" / "help" / "pinzo4.html"));
    EXPECT_EQ(prompter.boxes.back().text, q("ブラウザが起動できませんでした。"));
}

// The help folder's start page; the one page of an older installation only
// where no folder is; a clear word where neither is.
TEST_F(MainBoxTest, HelpFindsItsPage) {
    struct Case {
        const char* name;
        bool folder, lone;
        // opened holds the path expected below the program folder; nullptr means nothing may be
        // opened.
        const char* opened;  // below the program folder; nullptr: nothing opened
    } const cases[] = {
        {"the help folder", true, false, "help/pinzo4.html"},
        {"the folder before the lone page", true, true, "help/pinzo4.html"},
        {"the lone page of an older installation", false, true, "pinzo4.html"},
        {"no help at all", false, false, nullptr},
    };
    TMainBox& b = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both places are cleared before each case, so every case sees only the files it creates.
        fs::remove_all(dir / "program" / "help");
        fs::remove(dir / "program" / "pinzo4.html");
        if (c.folder) {
            fs::create_directories(dir / "program" / "help");
            test::writeBytes(dir / "program" / "help" / "pinzo4.html", "<html></html>");
        }
        if (c.lone) test::writeBytes(dir / "program" / "pinzo4.html", "<html></html>");
        desktop.opened.clear();
        prompter.boxes.clear();
        test::triggerAction(b, ActionId::HelpTopicsAction);
        if (c.opened) {
            ASSERT_EQ(desktop.opened.size(), 1);
            EXPECT_EQ(desktop.opened[0], test::qpath(dir / "program" / c.opened));
            EXPECT_TRUE(prompter.boxes.empty());
        } else {
            EXPECT_TRUE(desktop.opened.isEmpty());
            ASSERT_EQ(prompter.boxes.size(), 1u);
            EXPECT_EQ(prompter.boxes[0].kind, "error");
            // With neither page present, the message names the help folder's page, the place
            // looked at first.
            EXPECT_EQ(prompter.boxes[0].text,
                      test::qpath(dir / "program" / "help" / "pinzo4.html") + q("\nファイルが見つかりません..."));
        }
    }
}

TEST_F(MainBoxTest, ChartSettingsRunTheNeededPasses) {
    TMainBox& b = startOnSampleNovember();
    auto memoLines = [&b] {
        return b.findChild<QPlainTextEdit*>(q("AvgMemo"))->toPlainText().split(QLatin1Char('\n')).size();
    };
    ASSERT_EQ(memoLines(), 12);

    // Builds the chart dialog directly on the book's current chart settings, without going through
    // the menu.
    TChartBox dialog(b.scoreFileSettings().Chart, b.scoreFileSettings().ChartColor, {}, prompter, &b);
    dialog.findChild<QCheckBox*>(q("AvgMonthlyCheckBox"))->setChecked(false);
    // OkButtonClick() returns true when the settings are accepted. The changes reach the window
    // only through applyChartSettings().
    ASSERT_TRUE(dialog.OkButtonClick());
    EXPECT_TRUE(dialog.avgMonthlyChanged());
    b.applyChartSettings(dialog.chart(), dialog.chartColours());
    EXPECT_FALSE(b.scoreFileSettings().Chart.AvgMonthly);
    // With monthly averages off, the memo gets one line per row of the list. The list pass had to
    // run again for that.
    EXPECT_EQ(memoLines(), b.scoreListModel()->rowCount()) << "one line a row once the list pass ran again";

    // Both the point step and the monthly choice in one OK: the list pass too.
    TChartBox both(b.scoreFileSettings().Chart, b.scoreFileSettings().ChartColor, {}, prompter, &b);
    both.findChild<QCheckBox*>(q("AvgMonthlyCheckBox"))->setChecked(true);
    const bool step = b.scoreFileSettings().Chart.PointStep;
    // Picks the radio item that is the opposite of the current point step, so the step changes in
    // the same OK as the monthly choice.
    both.findChild<QRadioButton*>(q(step ? "PointStepRadioGroupItem1" : "PointStepRadioGroupItem0"))->setChecked(true);
    ASSERT_TRUE(both.OkButtonClick());
    b.applyChartSettings(both.chart(), both.chartColours());
    ASSERT_NE(b.scoreFileSettings().Chart.PointStep, step);
    // Monthly averages are on again, so the memo is back to twelve month lines even though the
    // point step changed too.
    EXPECT_EQ(memoLines(), 12) << "month lines again";
}

TEST_F(MainBoxTest, TheAllGamesAverageMarkersTakeTheLinesColour) {
    TMainBox& b = startOnSampleNovember();
    auto* chart = test::child<ChartWidget>(b, "AvgChart");
    // An invalid marker colour draws the markers in the series colour.
    const auto markerFill = [chart] {
        const ChartSeries& s = chart->series(0);
        // An invalid marker colour falls back to the series colour. This lambda returns the colour
        // the markers are filled with.
        return s.markerColor.isValid() ? s.markerColor : s.color;
    };
    EXPECT_EQ(markerFill(), QColor(Qt::red)) << "the automatic colour";
    ChartColorSettings chosen = b.scoreFileSettings().ChartColor;
    // Navy is the colour with RGB values (0, 0, 128), which the expectations below check on both
    // the markers and the line.
    chosen.AvgGamesColor = colours::Navy;
    b.applyChartSettings(b.scoreFileSettings().Chart, chosen);
    EXPECT_EQ(markerFill(), QColor(0, 0, 128));
    EXPECT_EQ(chart->series(0).color, QColor(0, 0, 128));
}

TEST_F(MainBoxTest, TheHistoryMenuWithoutEntries) {
    TMainBox& b = start();
    // Rebuilds the history items from the program settings before they are read.
    b.refreshHistoryMenu();
    QAction* first = b.action(ActionId::HistoryAction1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->text(), q("こちらにファイル履歴が表示されます"));
    // With no history, only the first item shows, disabled and carrying the placeholder text. The
    // rest are hidden.
    EXPECT_FALSE(b.action(ActionId::HistoryAction2)->isVisible());
}

TEST_F(MainBoxTest, TheHistoryMenuListsOpenedFiles) {
    copySample(dir / "work" / "one.txt");
    copySample(dir / "work" / "two.txt");
    TMainBox& b = start();
    files.open = QString::fromStdString((dir / "work" / "one.txt").string());
    test::triggerAction(b, ActionId::OpenFileAction);
    files.open = QString::fromStdString((dir / "work" / "two.txt").string());
    test::triggerAction(b, ActionId::OpenFileAction);
    b.refreshHistoryMenu();
    // The newest file comes first: two.txt, opened last, is item &1 and one.txt is item &2.
    EXPECT_TRUE(b.action(ActionId::HistoryAction1)->text().startsWith(q("&1 ")));
    EXPECT_TRUE(b.action(ActionId::HistoryAction1)->text().endsWith(q("two.txt")));
    EXPECT_TRUE(b.action(ActionId::HistoryAction2)->text().startsWith(q("&2 ")));
    EXPECT_TRUE(b.action(ActionId::HistoryAction2)->isVisible());
    EXPECT_FALSE(b.action(ActionId::HistoryAction3)->isVisible());
    EXPECT_TRUE(b.action(ActionId::HistoryAction1)->statusTip().endsWith(q("two.txt を開きます。")));

    // Opening the file that is already open only shows a message.
    test::triggerAction(b, ActionId::HistoryAction1);  // the file already open
    EXPECT_EQ(prompter.boxes.back().text, q("すでにファイルは開いています..."));
    fs::remove(dir / "work" / "one.txt");
    b.setModified(true);
    // The file is gone. The error comes before any save question, even though the book is marked
    // modified.
    test::triggerAction(b, ActionId::HistoryAction2);  // gone: no save question first
    EXPECT_EQ(prompter.boxes.back().kind, q("error"));
    EXPECT_EQ(prompter.boxes.back().text, q("ファイルが見つかりません..."));
    // The missing file's entry stays in the history.
    EXPECT_EQ(b.programSettings().History.size(), 2u) << "the entry stays";
}

TEST_F(MainBoxTest, DeletingSettingsClosesWithoutQuestions) {
    TMainBox& b = start();
    prompter.answers = {1};
    // Answer 1 confirms the quit question. The settings, the Setup group among them, are written
    // on this close.
    b.close();  // a visible window saves its settings after the question
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("終了してもよろしいですか？"));
    prompter.answers = {1};
    // Shown again for the same window, with answer 1 ready for the delete question.
    b.show();
    bool ends = false;
    // Records whether the window asks for the program's end, which a hidden window's closing alone
    // would not show.
    QObject::connect(&b, &TMainBox::endRequested, [&ends] { ends = true; });
    test::triggerAction(b, ActionId::DelPositionAction);
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(ends) << "a hidden window's closing must still end the program";
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes.back().text,
              q("レジストリ情報を削除すると、ピンゾーが自動的に終了します。\nこのまま実行してもよろしいですか？"));
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
    // Only the Position group is removed. Setup, written by the first close, stays.
    EXPECT_FALSE(s.childGroups().contains(q("Position")));
    EXPECT_TRUE(s.childGroups().contains(q("Setup")));
}

TEST_F(MainBoxTest, ChartActionOpensTheChartSettingsAndAppliesTheirOk) {
    TMainBox& b = startOnSampleNovember();
    runner.scripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), q("チャートの設定"));
        test::child<QCheckBox>(dialog, "AvgMonthlyCheckBox")->setChecked(false);
        // Moving the dialog before OK makes its place the one stored as the custom position.
        dialog.move(70, 80);
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::ChartAction);
    ASSERT_EQ(runner.ran, QStringList{q("ChartBox")});
    EXPECT_FALSE(b.scoreFileSettings().Chart.AvgMonthly);
    // Applied through the menu command, monthly averages off gives one memo line per list row, as
    // in ChartSettingsRunTheNeededPasses.
    EXPECT_EQ(b.findChild<QPlainTextEdit*>(q("AvgMemo"))->toPlainText().split(QLatin1Char('\n')).size(),
              b.scoreListModel()->rowCount());
    EXPECT_EQ(b.programSettings().Position.Custom, (DialogPosition{70, 80})) << "the place is kept";

    runner.scripts.push_back([](QDialog& dialog) {
        test::child<QCheckBox>(dialog, "AvgMonthlyCheckBox")->setChecked(true);
        // Cancel closes the dialog, and the checkbox change made before it must not reach the
        // settings.
        test::press(dialog, "CancelButton");
    });
    test::triggerAction(b, ActionId::ChartAction);
    EXPECT_FALSE(b.scoreFileSettings().Chart.AvgMonthly) << "キャンセル changes nothing";
}

// Every shown row's cell in column holds part, or none does.
bool everyRowHas(const ScoreListModel& m, int column, const char* part, bool has = true) {
    // Checks each shown row's cell, converted from its CP932 bytes, for the part. With has set to
    // false it checks that no row has it. An empty list passes either way.
    for (int r = 0; r < m.rowCount(); ++r) {
        if (fromCp932(m.row(r).cellText(column)).contains(q(part)) != has) return false;
    }
    return true;
}

TEST_F(MainBoxTest, DBSetupActionDefinesAViewToSwitchToAndBack) {
    TMainBox& b = startOnSampleNovember();
    const ScoreListModel& m = *b.scoreListModel();
    // Before any view is defined, some rows come from other centres.
    ASSERT_FALSE(everyRowHas(m, ColCentre, "桜ヶ丘")) << "the standard view shows every centre";

    // The view "桜ヶ丘 league nights": a centre and an event condition, lifetime, DB1.
    runner.scripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), q("データベースの設定"));
        test::child<QLineEdit>(dialog, "TitleEdit")->setText(q("桜ヶ丘 リーグ"));
        // Each condition button opens its own condition dialog while the database dialog is still
        // open. The second and third scripts therefore run inside the first, in the order the
        // buttons are pressed.
        test::press(dialog, "CenterButton");
        test::press(dialog, "EventButton");
        dialog.move(70, 80);
        test::press(dialog, "OkButton");
    });
    runner.scripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), q("センター名の条件"));
        // The condition is typed into the combo box's edit field, not picked from its list.
        test::child<QComboBox>(dialog, "ConditionComboBox")->setEditText(q("桜ヶ丘"));
        test::press(dialog, "OkButton");
    });
    runner.scripts.push_back([](QDialog& dialog) {
        test::child<QComboBox>(dialog, "ConditionComboBox")->setEditText(q("リーグ"));
        test::press(dialog, "OkButton");
    });
    // The standard view's row count, kept to show that defining a view does not switch to it.
    const int standardRows = m.rowCount();
    test::triggerAction(b, ActionId::DBSetupAction);
    // The three dialogs opened in this order: the database dialog, then one condition dialog for
    // the centre and one for the event.
    ASSERT_EQ(runner.ran, (QStringList{q("DataBaseBox"), q("ConditionBox"), q("ConditionBox")}));
    const DatabaseViewSettings& v = b.scoreFileSettings().DataBase[0];
    EXPECT_EQ(fromCp932(v.Title), q("桜ヶ丘 リーグ"));
    EXPECT_EQ(fromCp932(v.Center1), q("桜ヶ丘"));
    EXPECT_EQ(fromCp932(v.Event1), q("リーグ"));
    EXPECT_EQ(b.programSettings().Position.DataBase, (DialogPosition{70, 80}));
    EXPECT_EQ(b.action(ActionId::DataBaseAction1)->toolTip(), q("桜ヶ丘 リーグ"));
    EXPECT_EQ(b.action(ActionId::DataBaseAction1)->statusTip(), q("「桜ヶ丘 リーグ」のスコアデータを表示します。"));
    // An undefined view keeps its default caption, DB2.
    EXPECT_EQ(b.action(ActionId::DataBaseAction2)->toolTip(), q("DB2"));
    EXPECT_EQ(b.currentTab(), 2) << "the standard view stays as it was";
    EXPECT_EQ(m.rowCount(), standardRows);

    test::triggerAction(b, ActionId::DataBaseAction1);
    // Switching to the view shows it with its own period, lifetime, on tab 0.
    EXPECT_EQ(b.currentTab(), 0) << "the view's own period";
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_TRUE(everyRowHas(m, ColCentre, "桜ヶ丘"));
    EXPECT_TRUE(everyRowHas(m, ColEvent, "リーグ"));

    test::triggerAction(b, ActionId::DataBaseAction0);
    // The standard view comes back with its own tab and rows.
    EXPECT_EQ(b.currentTab(), 2) << "back on the standard view's tab";
    EXPECT_EQ(m.rowCount(), standardRows);

    // Changed while current: its new period tab and conditions show at once.
    test::triggerAction(b, ActionId::DataBaseAction1);
    runner.scripts.push_back([](QDialog& dialog) {
        // Period index 1 puts the view on the year tab. The second event radio item makes the
        // event condition exclude the rows that contain リーグ.
        test::child<QComboBox>(dialog, "PeriodComboBox")->setCurrentIndex(1);
        test::press(dialog, "EventSelectRadioGroupItem1");
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::DBSetupAction);
    EXPECT_EQ(b.currentTab(), 1);
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_TRUE(everyRowHas(m, ColCentre, "桜ヶ丘"));
    // The view is current, so the edit shows at once: the centre condition still holds and no row
    // has the event any more.
    EXPECT_TRUE(everyRowHas(m, ColEvent, "リーグ", false));

    // キャンセル changes nothing, whatever was edited.
    const auto before = b.scoreFileSettings().DataBase;
    const int rows = m.rowCount();
    runner.scripts.push_back([](QDialog& dialog) {
        test::child<QComboBox>(dialog, "PeriodComboBox")->setCurrentIndex(0);
        test::child<QLineEdit>(dialog, "TitleEdit")->setText(q("x"));
        test::press(dialog, "CancelButton");
    });
    test::triggerAction(b, ActionId::DBSetupAction);
    // Neither the view settings, nor the tab, nor the rows may change after Cancel, whatever was
    // edited in the dialog.
    EXPECT_EQ(b.scoreFileSettings().DataBase, before);
    EXPECT_EQ(b.currentTab(), 1);
    EXPECT_EQ(m.rowCount(), rows);
}

TEST_F(MainBoxTest, ColorActionRepaintsTheListWithTheNewClasses) {
    TMainBox& b = startOnSampleNovember();
    ScoreListView& view = *b.scoreListView();
    const ScoreListModel& m = *b.scoreListModel();
    ASSERT_GT(m.rowCount(), 0);
    // The first game of the first row, somewhere between the default thresholds.
    int row = 0;
    // Looks for the first row whose first game, column 3, lies strictly between 100 and 240. Its
    // cell starts with no colour class.
    while (row < m.rowCount() && (QString::fromStdString(m.row(row).cellText(3)).trimmed().toInt() <= 100 ||
                                  QString::fromStdString(m.row(row).cellText(3)).trimmed().toInt() >= 240)) {
        ++row;
    }
    ASSERT_LT(row, m.rowCount());
    const int game = QString::fromStdString(m.row(row).cellText(3)).trimmed().toInt();
    // Scrolls the cell into view, grabs the viewport, and looks for a matching pixel inside the
    // cell, shrunk by one pixel on each side to skip the grid lines.
    const auto cellColour = [&](auto match) {
        view.scrollTo(m.index(row, 3));
        const QImage image = view.viewport()->grab().toImage();
        const QRect rect = view.visualRect(m.index(row, 3)).adjusted(1, 1, -1, -1);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (match(image.pixelColor(x, y))) return true;
        return false;
    };
    // Clearly green: a strong green channel with little red and blue. The colour chosen below, (0,
    // 160, 0), passes this test.
    const auto isGreen = [](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; };
    EXPECT_EQ(colourClass(3, m.row(row), view.scoreDelegate()->colorSettings()), ColourClass::None);
    EXPECT_FALSE(cellColour(isGreen));

    // The colour chooser will answer with this green when the dialog asks for a colour.
    colours.answers = {QColor(0, 160, 0)};
    runner.scripts.push_back([game](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), q("カラー表示の設定"));
        // Entered the wrong way round: the dialog puts them in order.
        test::child<NumberEdit>(dialog, "HighScoreEditMemo")->setValue(game - 50);
        test::child<NumberEdit>(dialog, "LowScoreEditMemo")->setValue(game);
        test::press(dialog, "HighColorSpeedButton");
        dialog.move(60, 70);
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::ColorAction);
    ASSERT_EQ(runner.ran, QStringList{q("ColorSetBox")});
    const ColorSettings& c = b.scoreFileSettings().Color;
    EXPECT_EQ(c.HighScore, game);
    EXPECT_EQ(c.LowScore, game - 50);
    EXPECT_EQ(c.High, Colour::rgb(0, 160, 0));
    EXPECT_EQ(b.programSettings().Position.Color, (DialogPosition{60, 70}));
    // The game now equals the high threshold, so it falls in the high class.
    EXPECT_EQ(colourClass(3, m.row(row), view.scoreDelegate()->colorSettings()), ColourClass::High);
    EXPECT_TRUE(cellColour(isGreen)) << "the list is drawn with the new class and colour";

    runner.scripts.push_back([](QDialog& dialog) {
        // Toggling the score switch and then cancelling must leave it as it was.
        test::press(dialog, "ScoreCheckBox");
        test::press(dialog, "CancelButton");
    });
    test::triggerAction(b, ActionId::ColorAction);
    EXPECT_TRUE(b.scoreFileSettings().Color.Score) << "キャンセル changes nothing";
    EXPECT_TRUE(cellColour(isGreen));
}

TEST_F(MainBoxTest, EntryActionOpensTheRankingAddressOfTheMonthShown) {
    TMainBox& b = startOnSampleNovember();
    // Clears the boxes the start may have shown, so the count below covers only this command.
    prompter.boxes.clear();
    ASSERT_TRUE(b.action(ActionId::EntryAction)->isEnabled());
    runner.scripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), q("エントリーの設定"));
        // The dialog shows the view's figures: its 26 games and the date of its high game.
        EXPECT_EQ(test::child<QLabel>(dialog, "GameCountLabel")->text(), q("26"));
        EXPECT_EQ(test::child<QLabel>(dialog, "HGDLabel")->text(), q("[ 11/09 ]"));
        test::child<QLineEdit>(dialog, "NameEdit")->setText(q("山田"));
        test::child<QLineEdit>(dialog, "PasswordMaskEdit")->setText(q("abcd"));
        // Submitting hands the ranking address to the desktop. Closing then stores the dialog's
        // place.
        test::press(dialog, "SubmitButton");
        dialog.move(30, 40);
        test::press(dialog, "CloseButton");
    });
    test::triggerAction(b, ActionId::EntryAction);
    ASSERT_EQ(runner.ran, QStringList{q("EntryBox")});
    EXPECT_TRUE(prompter.boxes.empty());
    ASSERT_EQ(desktop.opened.size(), 1);
    // The data field starts with the game count and the total, 26 and 4940. Their ratio is the
    // shown average, 4940 / 26 = 190.00.
    const QString sent = q("https://pinzo.example.org/ranking/ranking.php?name=%E5%B1%B1%E7%94%B0&sex=0&yy=26&mm=11"
                           "&rank=point&mode=add&data=26,4940,245,1109,616,1123&pw=abcd&id=");
    EXPECT_TRUE(desktop.opened[0].startsWith(sent)) << desktop.opened[0].toStdString();
    // The address ends with an id value thirteen characters long after the fixed part.
    EXPECT_EQ(desktop.opened[0].size(), sent.size() + 13);
    EXPECT_EQ(b.scoreFileSettings().Entry.Name, test::sjis("山田"));
    // The password is stored in another form, and restoredPassword() turns it back into the typed
    // text.
    EXPECT_EQ(restoredPassword(b.scoreFileSettings().Entry.Password), "abcd");
    EXPECT_EQ(b.programSettings().Position.Entry, (DialogPosition{30, 40}));

    // The address lies on the maker's site: no connection, nothing opened.
    desktop.connection = false;
    runner.scripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(test::child<QLineEdit>(dialog, "NameEdit")->text(), q("山田"));
        EXPECT_EQ(test::child<QLineEdit>(dialog, "PasswordMaskEdit")->text(), q("abcd"));
        // On the second opening, the name, the password and the stored place come back.
        EXPECT_EQ(dialog.pos(), QPoint(30, 40));
        test::press(dialog, "DelButton");
    });
    test::triggerAction(b, ActionId::EntryAction);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("インターネット接続に失敗しました。"));
    // Without a connection the delete command opens nothing: the desktop still holds only the
    // first address.
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST_F(MainBoxTest, EntryActionRefusesOtherViewsAndEarlyPeriods) {
    TMainBox& b = startOnSampleNovember();
    prompter.boxes.clear();
    test::triggerAction(b, ActionId::LifeAction);
    // The action stays enabled in the lifetime view. The refusal comes as a message when it is
    // triggered.
    ASSERT_TRUE(b.action(ActionId::EntryAction)->isEnabled());
    test::triggerAction(b, ActionId::EntryAction);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("「年間」または「月間」以外の送信できません..."));

    test::triggerAction(b, ActionId::YearAction);
    b.setReferenceDate({2007, 5, 1});
    b.PinzoTabControlChange();
    // A year view without games disables the command outright, so no dialog can open.
    EXPECT_FALSE(b.action(ActionId::EntryAction)->isEnabled()) << "a year without games";
    EXPECT_TRUE(runner.ran.isEmpty()) << "no dialog opened";
}

TEST_F(MainBoxTest, EntryActionRefusesAYearBefore2008) {
    // One hand-made day in CRLF form: a date line, a centre line, an event line and the scores,
    // followed by kMemoLines empty memo lines.
    std::string day = "20070505\r\nC\r\nE\r\n189,201\r\n";
    for (int i = 0; i < kMemoLines; ++i) day += "\r\n";
    test::writeBytes(dir / "early.txt", day);
    TMainBox& b = start(test::qpath(dir / "early.txt"));
    prompter.boxes.clear();
    test::triggerAction(b, ActionId::YearAction);
    b.setReferenceDate({2007, 5, 1});
    b.PinzoTabControlChange();
    // The year has games, so the command runs. It is refused only by the year check, with a
    // message and no dialog.
    ASSERT_TRUE(test::triggerAction(b, ActionId::EntryAction));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("2008年以前のデータは送信できません..."));
    EXPECT_TRUE(runner.ran.isEmpty()) << "no dialog opened";
}

TEST_F(MainBoxTest, AppointActionOpensTheMonthAtItsStoredPlace) {
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4"));
        s.setValue(q("ScoreIndex"), 2);
        // The stored dialog place for the date dialog, read when the dialog opens.
        s.setValue(q("Position/DateLeft"), 40);
        s.setValue(q("Position/DateTop"), 50);
    }
    TMainBox& b = start();
    runner.scripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.pos(), QPoint(40, 50)) << "DateLeft and DateTop";
        test::child<NumberEdit>(dialog, "YearEditMemo")->setValue(2025);
        test::child<NumberEdit>(dialog, "MonthEditMemo")->setValue(4);
        dialog.move(60, 70);
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::AppointAction);
    ASSERT_EQ(runner.ran, QStringList{q("DateBox")});
    EXPECT_EQ(b.referenceDate(), (Date{2025, 4, 1}));
    EXPECT_EQ(text("ScorePeriodLabel"), q("月間スコア [2025年04月01日～2025年04月30日]"));
    EXPECT_EQ(b.programSettings().Position.Date, (DialogPosition{60, 70})) << "written back on closing";

    runner.scripts.push_back([](QDialog& dialog) {
        // Typed as text, so the value bypasses the edit's own range. The refusal then comes from
        // OK.
        test::child<NumberEdit>(dialog, "MonthEditMemo")->setText(q("13"));
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::AppointAction);
    EXPECT_EQ(prompter.boxes.back().text, q("正しい数値 ( 1 から 12 まで ) を入力してください。"));
    // The refused month leaves both the reference date and the caption unchanged.
    EXPECT_EQ(b.referenceDate(), (Date{2025, 4, 1})) << "a refused OK keeps the month";
}

TEST_F(MainBoxTest, AboutActionShowsTheTitleAndTheMaker) {
    TMainBox& b = start();
    QStringList lines;
    runner.scripts.push_back([&lines](QDialog& dialog) {
        // Collects every label's text in the order findChildren returns them.
        for (auto* l : dialog.findChildren<QLabel*>()) lines << l->text();
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::AboutAction);
    ASSERT_EQ(runner.ran, QStringList{q("AboutBox")});
    EXPECT_EQ(lines, (QStringList{q("ピンゾー Ver.4.50"), q("Copyright (C) ぱらみ"), q("ボウリングスコア管理ソフト"),
                                  q("MIT License")}));
}

// Returns one row of a named table view in the dialog, column by column, as display strings.
QStringList rowOf(const QDialog& dialog, const char* list, int row) {
    auto* view = test::child<QTableView>(dialog, list);
    QStringList out;
    for (int c = 0; c < view->model()->columnCount(); ++c) out << view->model()->index(row, c).data().toString();
    return out;
}

TEST_F(MainBoxTest, DataActionBrowsesTheShownView) {
    TMainBox& b = startOnSampleNovember();
    ASSERT_TRUE(b.action(ActionId::DataAction)->isEnabled());
    QStringList points, months, line;
    runner.scripts.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), q("詳細データ"));
        points = rowOf(dialog, "PointTotalListView", 0);
        months = rowOf(dialog, "AvgTotalListView", 0);
        line << test::child<QLabel>(dialog, "HighGameCountLabel")->text()
             << test::child<QLabel>(dialog, "HighGamePercentLabel")->text();
        dialog.move(30, 40);
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::DataAction);
    ASSERT_EQ(runner.ran, QStringList{q("DataBox")});
    // The point totals row adds the games of each column: 9 + 9 + 8 = 26.
    EXPECT_EQ(points, (QStringList{q(" 合　計"), q("9(----)"), q("9(----)"), q("8(----)"), q("26(----)")}));
    // The month averages weigh back to the view's average: 9 × 188.11 + 9 × 195.67 + 8 × 185.75 ≈
    // 4940, and 4940 / 26 = 190.00.
    EXPECT_EQ(months, (QStringList{q(" 全　体"), q("9-188.11"), q("9-195.67"), q("8-185.75"), q("26-190.00")}));
    // One high game among 26 is 1 / 26 ≈ 3.85 %, shown as 3.8.
    EXPECT_EQ(line, (QStringList{q("1 G"), q("( 3.8 % )")}));
    EXPECT_EQ(b.programSettings().Position.Data, (DialogPosition{30, 40})) << "DataLeft and DataTop";

    // The selected row alone; then the lifetime view, whose month rows start
    // with the oldest month that has games.
    b.scoreListView()->selectionModel()->select(b.scoreListModel()->index(0, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    runner.scripts.push_back([&](QDialog& dialog) { points = rowOf(dialog, "PointTotalListView", 0); });
    test::triggerAction(b, ActionId::DataAction);
    // With one row selected, the totals come from that row's games alone.
    EXPECT_EQ(points.last(), QString::number(b.scoreListModel()->row(0).games) + q("(----)"));
    test::triggerAction(b, ActionId::LifeAction);
    int rows = 0;
    runner.scripts.push_back([&](QDialog& dialog) {
        auto* view = test::child<QTableView>(dialog, "AvgListView");
        rows = view->model()->rowCount();
        months = rowOf(dialog, "AvgListView", 0);
        EXPECT_EQ(view->width(), 395);
    });
    test::triggerAction(b, ActionId::DataAction);
    // The lifetime view's month list runs from the oldest month with games up to the month shown,
    // one row per month.
    EXPECT_EQ(rows, 60) << "2022/01 to 2026/12";
    EXPECT_EQ(months.first(), q(" 22/01"));
}

TEST_F(MainBoxTest, TargetActionStoresOnlyOnOk) {
    TMainBox& b = startOnSampleNovember();
    ASSERT_TRUE(b.action(ActionId::TargetAction)->isEnabled());
    QString result, figures;
    runner.scripts.push_back([&](QDialog& dialog) {
        figures = test::child<QLabel>(dialog, "GameCountLabel")->text() + q(" ") +
                  test::child<QLabel>(dialog, "AvgScoreLabel")->text();
        test::child<NumberEdit>(dialog, "TargetScoreEditMemo")->setText(q("200"));
        // The slider sets the number of games to come, 30 here, that the result is computed for.
        test::child<QSlider>(dialog, "TrackBar")->setValue(30);
        result = test::child<QLabel>(dialog, "ResultLabel")->text();
        dialog.move(50, 60);
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::TargetAction);
    ASSERT_EQ(runner.ran, QStringList{q("TargetBox")});
    EXPECT_EQ(figures, q("26 G 190.00"));
    // Worked through: (26 + 30) × 200 − 4940 = 6260 pins are needed in 30 games, and 6260 / 30 =
    // 208.67.
    EXPECT_EQ(result, q("Avg.  208.67  で 目標達成です！")) << "56 × 200 − 4940 over 30 games";
    EXPECT_EQ(b.scoreFileSettings().Target, (TargetSettings{200, 30, 200}));
    EXPECT_EQ(b.programSettings().Position.Target, (DialogPosition{50, 60}));

    runner.scripts.push_back([](QDialog& dialog) {
        test::child<NumberEdit>(dialog, "TargetScoreEditMemo")->setText(q("150"));
        dialog.move(70, 80);
        // reject() has the same effect as the close box: the typed target is dropped, but the
        // moved place is kept.
        dialog.reject();  // the close box
    });
    test::triggerAction(b, ActionId::TargetAction);
    EXPECT_EQ(b.scoreFileSettings().Target, (TargetSettings{200, 30, 200})) << "the close box keeps the target";
    EXPECT_EQ(b.programSettings().Position.Target, (DialogPosition{70, 80})) << "but stores the place";
}

TEST_F(MainBoxTest, ATargetSetIsKeptWhenAnotherBookIsOpenedUnsaved) {
    TMainBox& b = startOnSampleNovember();
    // The sample is loaded but unsaved, so opening another file first asks about saving.
    ASSERT_TRUE(b.modified());
    runner.scripts.push_back([](QDialog& dialog) {
        test::child<NumberEdit>(dialog, "TargetScoreEditMemo")->setText(q("210"));
        test::press(dialog, "OkButton");
    });
    test::triggerAction(b, ActionId::TargetAction);
    ASSERT_EQ(b.scoreFileSettings().Target.TargetScore, 210);
    copySample(dir / "work" / "other.txt");
    files.open = QString::fromStdString((dir / "work" / "other.txt").string());
    // Answer 0 declines saving. The other file is opened all the same.
    prompter.answers = {0};  // the book is not saved
    test::triggerAction(b, ActionId::OpenFileAction);
    // Compared with separators normalised, so a path returned in native form still matches.
    ASSERT_EQ(QDir::fromNativeSeparators(b.document().path()), QDir::fromNativeSeparators(files.open));
    // The target belongs to the program's state, not to the closed book, and survives the switch.
    EXPECT_EQ(b.scoreFileSettings().Target.TargetScore, 210);
}

TEST_F(MainBoxTest, DataAndTargetNeedGamesInTheView) {
    TMainBox& b = start();
    // An empty book has no games, so both commands start disabled.
    for (ActionId name : {ActionId::DataAction, ActionId::TargetAction}) EXPECT_FALSE(b.action(name)->isEnabled()) << name;
    copySample(dir / "work" / "sample.txt");
    files.open = test::qpath(dir / "work" / "sample.txt");
    test::triggerAction(b, ActionId::OpenFileAction);
    for (ActionId name : {ActionId::DataAction, ActionId::TargetAction}) EXPECT_TRUE(b.action(name)->isEnabled()) << name;
    test::triggerAction(b, ActionId::MonthAction);
    // A month without games disables them again.
    b.setReferenceDate({2020, 1, 1});
    b.PinzoTabControlChange();
    for (ActionId name : {ActionId::DataAction, ActionId::TargetAction}) EXPECT_FALSE(b.action(name)->isEnabled()) << name;
}

TEST_F(MainBoxTest, HTMLActionExportsTheShownListAndTheCharts) {
    TMainBox& b = startOnSampleNovember();
    ASSERT_TRUE(b.action(ActionId::HTMLAction)->isEnabled());
    b.setReferenceDate({1990, 1, 1});
    b.PinzoTabControlChange();
    EXPECT_FALSE(b.action(ActionId::HTMLAction)->isEnabled()) << "a view without games has nothing to export";
    b.setReferenceDate({2026, 11, 1});
    b.PinzoTabControlChange();
    ASSERT_TRUE(b.action(ActionId::HTMLAction)->isEnabled());
    ScoreListModel* m = b.scoreListModel();
    ASSERT_GE(m->rowCount(), 3);
    QItemSelectionModel* sel = b.scoreListView()->selectionModel();
    // Rows 2 and 0 are selected in that order. The page must still list them in list order.
    for (int r : {2, 0}) sel->select(m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fs::create_directories(dir / "tmp");
    fs::create_directories(dir / "out");
    // With the temporary folder set, the browser page lands in a private folder below dir/tmp
    // under a fixed name.
    const fs::path page = dir / "tmp" / test::privateFolderName() / std::filesystem::path(u8"スコア一覧.htm");
    QSize pointOnScreen;
    const std::size_t boxesBefore = prompter.boxes.size();
    runner.scripts.push_back([&](QDialog& dialog) {
        auto& html = dynamic_cast<THTMLBox&>(dialog);
        // Points the dialog's temporary output below the test folder before anything is written.
        html.setTemporaryFolder(test::qpath(dir / "tmp"));
        test::press(dialog, "OkButton");  // to the browser
        EXPECT_EQ(desktop.opened, QStringList{test::qpath(page)});

        // The second output choice saves the same page under a chosen name instead of opening a
        // browser.
        test::child<QRadioButton>(dialog, "HTMLRadioGroupItem1")->click();
        files.save = test::qpath(dir / "out" / "list.htm");
        test::press(dialog, "OkButton");
        EXPECT_EQ(b.statusText(), q("HTML形式でファイル出力しました。"));

        // The chart page: first the point chart at its size on screen, then the average chart at a
        // given size.
        test::child<QTabWidget>(dialog, "HTMLPageControl")->setCurrentIndex(1);
        test::child<QRadioButton>(dialog, "ExistRadioButton")->click();
        files.save = test::qpath(dir / "out" / "point.bmp");
        // Recorded just before saving, since the saved image must match the chart's size on screen
        // at that moment.
        pointOnScreen = b.pointChart()->size();
        test::press(dialog, "OkButton");
        test::child<QRadioButton>(dialog, "AvgChartRadioButton")->click();
        test::child<QRadioButton>(dialog, "DesignateRadioButton")->click();
        test::child<NumberEdit>(dialog, "ChartWidthEditMemo")->setText(q("640"));
        test::child<NumberEdit>(dialog, "ChartHeightEditMemo")->setText(q("480"));
        files.save = test::qpath(dir / "out" / "avg.jpg");
        // The third filter of the file chooser, with its number counted from zero. The output is
        // the JPEG file below.
        files.saveFilter = 2;
        test::press(dialog, "OkButton");
        EXPECT_EQ(b.statusText(), q("チャート表をファイル出力しました。"));
        EXPECT_TRUE(dialog.isVisible()) << "OK leaves the dialog open";
        dialog.move(30, 40);
        test::press(dialog, "CancelButton");
    });
    test::triggerAction(b, ActionId::HTMLAction);
    ASSERT_EQ(runner.ran, QStringList{q("HTMLBox")});
    EXPECT_EQ(prompter.boxes.size(), boxesBefore) << "no message";

    // The selected rows in list order, with the summary of the selection.
    const std::string bytes = test::readBytes(page);
    // Both ways of writing the page must produce the same bytes.
    EXPECT_EQ(test::readBytes(dir / "out" / "list.htm"), bytes);
    const QString text = fromCp932(bytes);
    EXPECT_TRUE(text.startsWith(q("<html>\r\n<head>\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(q("<title>月間スコア [2026年11月01日～2026年11月30日]</title>\r\n")));
    EXPECT_TRUE(text.contains(q("<td nowrap>選択</td>\r\n")));
    EXPECT_TRUE(text.contains(q("<td colspan=\"2\" nowrap>") + QString::number(m->row(0).games + m->row(2).games) +
                              q("Ｇ合計</td>\r\n")));
    QStringList dates;
    for (const QString& line : text.split(q("\r\n"))) {
        // Data lines are 14 spaces, then "<td>", then the date, so mid(18, 10) cuts out the ten
        // characters of a date such as "YYYY/MM/DD".
        if (line.startsWith(q("              <td>2026/"))) dates << line.mid(18, 10);
    }
    EXPECT_EQ(dates, (QStringList{fromCp932(m->row(0).cellText(ColDate)), fromCp932(m->row(2).cellText(ColDate))}));

    // The charts as the chart layer draws them at the chosen sizes.
    const QImage point(test::qpath(dir / "out" / "point.bmp"));
    ASSERT_FALSE(pointOnScreen.isEmpty());
    EXPECT_EQ(point.size(), pointOnScreen);
    // Both converted to RGB32, the saved bitmap equals the chart's own rendering at the recorded
    // size.
    EXPECT_EQ(point.convertToFormat(QImage::Format_RGB32), b.pointChart()->toImage(pointOnScreen));
    EXPECT_EQ(QImage(test::qpath(dir / "out" / "avg.jpg")).size(), QSize(640, 480));

    // What changed in the dialog stays with the program's settings.
    const HtmlSettings& h = b.programSettings().HTML;
    // The size choices and the folders of this session are kept in the program's settings.
    EXPECT_EQ(h.PointSize, 1);
    EXPECT_EQ(h.AvgSize, 2);
    EXPECT_EQ(h.AvgWidth, 640);
    EXPECT_EQ(h.AvgHeight, 480);
    EXPECT_EQ(h.HTMLInitDir, toCp932(test::qpath(dir / "out")));
    EXPECT_EQ(h.PointChartLInitDir, toCp932(test::qpath(dir / "out")));
    EXPECT_EQ(b.programSettings().Position.HTML, (DialogPosition{30, 40}));

    // Averages in the remainder form sit left, as they do in the list.
    ASSERT_TRUE(b.action(ActionId::DecimalPointAction)->isChecked());
    // Turning the decimal point off switches averages to the remainder form, which has no dot.
    test::triggerAction(b, ActionId::DecimalPointAction);
    const std::string remainder = b.htmlPage();
    const std::string average = m->row(0).cellText(ColAverage);
    ASSERT_EQ(average.find('.'), std::string::npos) << average;
    // In the page, the remainder form sits in a nowrap cell without the alignment given to decimal
    // averages.
    EXPECT_NE(remainder.find("              <td nowrap>" + average + "</td>\r\n"), std::string::npos) << average;

    // A browser that does not start says so; the dialog stays open.
    desktop.opens = false;
    runner.scripts.push_back([&](QDialog& dialog) {
        dynamic_cast<THTMLBox&>(dialog).setTemporaryFolder(test::qpath(dir / "tmp"));
        test::press(dialog, "OkButton");
        // The failing browser leaves the dialog open. The script returns without closing it.
        EXPECT_TRUE(dialog.isVisible());
    });
    test::triggerAction(b, ActionId::HTMLAction);
    ASSERT_EQ(prompter.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(prompter.boxes.back().text, q("ブラウザが起動できませんでした。"));
}

TEST_F(MainBoxTest, CSVActionSavesTheListedOrSelectedRows) {
    TMainBox& b = startOnSampleNovember();
    ASSERT_TRUE(b.action(ActionId::CSVAction)->isEnabled());
    b.setReferenceDate({1990, 1, 1});
    b.PinzoTabControlChange();
    EXPECT_FALSE(b.action(ActionId::CSVAction)->isEnabled()) << "a view without games has nothing to export";
    b.setReferenceDate({2026, 11, 1});
    b.PinzoTabControlChange();
    ASSERT_TRUE(b.action(ActionId::CSVAction)->isEnabled());
    ScoreListModel* m = b.scoreListModel();
    ASSERT_GE(m->rowCount(), 3);
    fs::create_directories(dir / "out");
    const std::size_t boxesBefore = prompter.boxes.size();
    // The date and page of every data row of a saved file.
    auto datesAndPages = [](const fs::path& file) {
        std::vector<std::string> out;
        const std::string bytes = test::readBytes(file);
        const CsvTable t = parseCsv(bytes);
        EXPECT_TRUE(t.ok()) << t.fault;
        for (std::size_t i = 1; i < t.records.size(); ++i) {
            const auto& f = t.records[i].fields;
            EXPECT_GE(f.size(), 2u);
            if (f.size() >= 2) out.push_back(std::string(f[0]) + " " + std::string(f[1]));
        }
        return out;
    };
    // The same pairing for a listed row, taken from the model, for comparison with the file.
    auto listed = [&](int r) { return fromCp932(m->row(r).cellText(ColDate)).toStdString() + " " + std::to_string(m->row(r).page); };

    // Every listed row, in the list's order.
    files.save = test::qpath(dir / "out" / "all.csv");
    test::triggerAction(b, ActionId::CSVAction);
    EXPECT_EQ(files.asked.filter, q("CSVファイル(*.csv)|*.csv"));
    EXPECT_EQ(files.asked.defaultSuffix, q("csv"));
    // The suggested file name comes from the book's name, with the csv suffix.
    EXPECT_EQ(files.asked.fileName, q("sample.csv"));
    EXPECT_EQ(b.statusText(), q("CSV形式でファイル出力しました。"));
    const std::string all = test::readBytes(dir / "out" / "all.csv");
    EXPECT_EQ(all.substr(0, all.find("\r\n")),
              "日付,ページ,センター,イベント,1G,2G,3G,4G,5G,6G,7G,8G,9G,続き,メモ1,メモ2,メモ3,メモ4,メモ5,メモ6,メモ7,メモ8");
    std::vector<std::string> expected;
    for (int r = 0; r < m->rowCount(); ++r) expected.push_back(listed(r));
    EXPECT_EQ(datesAndPages(dir / "out" / "all.csv"), expected);

    // The selected rows only, still in the list's order.
    QItemSelectionModel* sel = b.scoreListView()->selectionModel();
    // Rows 2 and 0 are selected in that order. The file lists them as 0, then 2.
    for (int r : {2, 0}) sel->select(m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    files.save = test::qpath(dir / "out" / "selected.csv");
    test::triggerAction(b, ActionId::CSVAction);
    EXPECT_EQ(datesAndPages(dir / "out" / "selected.csv"), (std::vector<std::string>{listed(0), listed(2)}));
    EXPECT_EQ(prompter.boxes.size(), boxesBefore) << "no message";

    // Cancelled: nothing written, nothing said.
    files.save.clear();
    const int asked = files.saveAsked;
    test::triggerAction(b, ActionId::CSVAction);
    // The file chooser was asked, but an empty answer writes nothing and shows no box.
    EXPECT_EQ(files.saveAsked, asked + 1);
    EXPECT_EQ(prompter.boxes.size(), boxesBefore);
    // Only all.csv and selected.csv are in the output folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 2);

    // A folder that is not there: the error box, and no file.
    files.save = test::qpath(dir / "missing" / "x.csv");
    test::triggerAction(b, ActionId::CSVAction);
    ASSERT_EQ(prompter.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(prompter.boxes.back().text, q("CSV形式のファイルが出力できません。"));
    // Writing into a missing folder fails with the box, and the folder is not created.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace pinzo
