// The chart settings dialog: loading the form, writing it back on OK, the
// range checks, the enabling of dependent fields and the colour pages.

#include "dialogs/chart_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/number_edit.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::ScriptedPrompter;

// Answers the colour dialog from a script and remembers its presets.
class ScriptedChartBox : public TChartBox {
public:
    using TChartBox::TChartBox;
    // Each colour dialog takes the front answer. std::nullopt stands for a dialog that was
    // cancelled.
    std::deque<std::optional<QColor>> answers;
    // Records, in order, the colour each colour dialog opened with.
    std::vector<QColor> presets;

protected:
    // With no scripted answer left, the test fails and std::nullopt is returned, so the box acts
    // as if the dialog was cancelled.
    std::optional<QColor> chooseColour(const QColor& current) override {
        presets.push_back(current);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected colour dialog";
            return std::nullopt;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

using test::child;

QString text(QWidget& box, const char* edit) { return child<NumberEdit>(box, edit)->text(); }
void setText(QWidget& box, const char* edit, const QString& t) { child<NumberEdit>(box, edit)->setText(t); }
void click(QWidget& box, const char* name) { child<QAbstractButton>(box, name)->click(); }
bool checked(QWidget& box, const char* name) { return child<QAbstractButton>(box, name)->isChecked(); }
// A swatch's colour is the Window role of its frame palette, which is the background it paints.
QColor swatch(QWidget& box, const char* name) { return child<QFrame>(box, name)->palette().color(QPalette::Window); }
// Gives the objectName of the page now shown in the tab widget.
QString currentSheet(TChartBox& box) {
    return child<QTabWidget>(box, "ChartPageControl")->currentWidget()->objectName();
}

// Copies only the red, green and blue channels, matching what the swatches show.
QColor qcolour(Colour c) { return QColor(c.red(), c.green(), c.blue()); }

// Default-constructed settings. The enabling and OK cases show that point auto, average auto and
// game-count auto start on, the month count auto starts off, and the point chart is the one chosen
// first.
struct Fixture {
    ChartSettings chart;
    ChartColorSettings colours;
    ScriptedPrompter prompter;
};

// The six pages come in the order that CustomPage indexes: 0 is the distribution page and 5 is the
// target-games page.
TEST(ChartBox, CaptionsAndPagesAreTheDialogsOwn) {
    Fixture f;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("チャートの設定"));
    auto* pages = child<QTabWidget>(box, "ChartPageControl");
    const std::vector<std::pair<QString, QString>> sheets = {
        {"PointTabSheet", "得点分布表"},   {"AvgTabSheet", "アベレージ表"},
        {"GameCountTabSheet", "ゲーム数"}, {"SeriesColorTabSheet", "　表示色　"},
        {"ColorTabSheet", "　背景色　"},   {"ChartIndexTabSheet", "表示対象ゲーム"},
    };
    ASSERT_EQ(pages->count(), static_cast<int>(sheets.size()));
    for (int i = 0; i < pages->count(); ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), sheets[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(pages->tabText(i), sheets[static_cast<std::size_t>(i)].second);
    }
    const std::vector<std::pair<const char*, QString>> buttons = {
        {"OkButton", "OK"},
        {"CancelButton", "キャンセル"},
        {"PointStepRadioGroupItem0", "　５点単位(&F)"},
        {"PointStepRadioGroupItem1", "１０点単位(&T)"},
        {"AvgCountsGameCheckBox", "ゲーム数を同時に表示する(&G)"},
        {"Avg360AutoCheckBox", "自動で設定する(&U)"},
        {"GamesColorButton", "表示色(&G)..."},
        {"SeriesColorButton3", "表示色(&3)..."},
        {"ColorButton", "背景色(&B)..."},
        {"StartColorButton", "開始色(&S)..."},
        {"EndColorButton", "終了色(E)..."},
        {"ChartIndexRadioGroupItem5", "シリーズ１ゲーム目＋半端ゲームを含む(&4)"},
        {"ChartIndexRadioGroupItem8", "シリーズ３ゲーム目のみ(&3)"},
    };
    for (const auto& [name, caption] : buttons) EXPECT_EQ(child<QAbstractButton>(box, name)->text(), caption) << name;
    EXPECT_EQ(child<QGroupBox>(box, "DirectionRadioGroup")->title(), QStringLiteral(" 方向(&D)"));
    EXPECT_EQ(child<QGroupBox>(box, "ChartIndexRadioGroup")->title(), QStringLiteral(" チャート表示対象の選択 "));
    EXPECT_TRUE(child<QPushButton>(box, "OkButton")->isDefault());
}

// Stored values are shown within each field's spin range. 70 bars become 61, the top of 10–61, and
// a month count of 5 becomes 12, the bottom of 12–360. A 3D value of 100 means a flat chart and
// shows as 0.
TEST(ChartBox, ShowsTheStoredValuesWithinTheSpinRanges) {
    Fixture f;
    f.chart.Point3D = 100;  // flat
    f.chart.Avg3D = 40;
    f.chart.PointBarCount = 70;
    f.chart.PointWidthPercent = 35;
    f.chart.Avg360Max = 5;
    f.chart.AvgMax = 210;
    f.chart.AvgMin = 150;
    f.chart.AvgCountsMax = 120;
    f.chart.PointStep = true;
    f.chart.AvgFrame = false;
    f.chart.ChartIndex = 6;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    const std::vector<std::pair<const char*, QString>> fields = {
        {"Point3DEditMemo", "0"},         {"Avg3DEditMemo", "40"},         {"PointPageEditMemo", "61"},
        {"PointWidthEditMemo", "35"},     {"Avg360MaxEditMemo", "12"},     {"AvgMaxEditMemo", "210"},
        {"AvgMinEditMemo", "150"},        {"AvgCountsMaxEditMemo", "120"}, {"PointStandardEditMemo", "170"},
        {"AvgCountsWidthEditMemo", "80"}, {"AvgLineEditMemo", "1"},
    };
    for (const auto& [name, expected] : fields) EXPECT_EQ(text(box, name), expected) << name;
    // PointStep true is the 5-point step, which is item 0.
    EXPECT_TRUE(checked(box, "PointStepRadioGroupItem0"));
    EXPECT_FALSE(checked(box, "AvgFrameCheckBox"));
    EXPECT_TRUE(checked(box, "ChartIndexRadioGroupItem6"));
    EXPECT_TRUE(checked(box, "PointSeriesColorRadioButton"));
    EXPECT_TRUE(checked(box, "PointColorRadioButton"));
}

// Each click toggles a switch away from its default. That is why the frames, auto switches and
// monthly switch come out false and the month-count auto comes out true.
TEST(ChartBox, OkStoresEveryFieldAndThreeDZeroAsFlat) {
    Fixture f;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    const std::vector<std::pair<const char*, QString>> typed = {
        {"PointPageEditMemo", "20"}, {"PointWidthEditMemo", "55"}, {"Point3DEditMemo", "0"},
        {"AvgWidthEditMemo", "5"},   {"AvgHeightEditMemo", "6"},   {"AvgLineEditMemo", "2"},
        {"Avg3DEditMemo", "30"},     {"Avg360MaxEditMemo", "24"},  {"AvgCountsWidthEditMemo", "45"},
    };
    // The month count 24 is typed while its field is still enabled. It is stored even though the
    // auto click that follows disables the field.
    for (const auto& [name, t] : typed) setText(box, name, t);
    for (const char* name : {"PointAutoCheckBox", "PointFrameCheckBox", "AvgFrameCheckBox", "AvgAutoCheckBox",
                             "AvgMonthlyCheckBox", "Avg360AutoCheckBox", "AvgCountsFrameCheckBox",
                             "AvgCountsAutoCheckBox", "PointStepRadioGroupItem0", "ChartIndexRadioGroupItem3"}) {
        click(box, name);
    }
    // Fields enabled by the clicks above.
    setText(box, "PointStandardEditMemo", "230");
    setText(box, "AvgMaxEditMemo", "220");
    setText(box, "AvgMinEditMemo", "130");
    setText(box, "AvgCountsMaxEditMemo", "60");

    click(box, "OkButton");
    EXPECT_EQ(box.result(), QDialog::Accepted);
    // An empty prompter record means OK raised no message box.
    EXPECT_TRUE(f.prompter.boxes.empty());

    ChartSettings expected = f.chart;
    expected.PointBarCount = 20;
    expected.PointWidthPercent = 55;
    // A typed 0 for the distribution's 3D depth is stored as 100, the flat chart.
    expected.Point3D = 100;
    expected.PointFrame = false;
    expected.PointAuto = false;
    expected.PointStandard = 230;
    expected.PointStep = true;
    expected.AvgWidth = 5;
    expected.AvgHeight = 6;
    expected.AvgLine = 2;
    expected.Avg3D = 30;
    expected.AvgFrame = false;
    expected.AvgAuto = false;
    expected.AvgMax = 220;
    expected.AvgMin = 130;
    expected.AvgMonthly = false;
    expected.Avg360Auto = true;
    expected.Avg360Max = 24;
    expected.AvgCountsWidthPercent = 45;
    expected.AvgCountsFrame = false;
    expected.AvgCountsAuto = false;
    expected.AvgCountsMax = 60;
    expected.ChartIndex = 3;
    // The page shown at OK is stored, and here that is the first page.
    expected.CustomPage = 0;
    EXPECT_EQ(box.chart(), expected);
    EXPECT_EQ(box.chartColours(), f.colours);

    // Reopened, the flat chart shows 0 again.
    ScriptedChartBox again(box.chart(), box.chartColours(), {}, f.prompter);
    EXPECT_EQ(text(again, "Point3DEditMemo"), QStringLiteral("0"));
    EXPECT_EQ(text(again, "Avg3DEditMemo"), QStringLiteral("30"));
}

// After Cancel, chart() and chartColours() return exactly what the box was built with, even after
// a colour was picked. Neither change flag is set.
TEST(ChartBox, CancelChangesNothing) {
    Fixture f;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    setText(box, "PointPageEditMemo", "30");
    click(box, "PointStepRadioGroupItem0");
    click(box, "AvgMonthlyCheckBox");
    box.answers.push_back(QColor(1, 2, 3));
    click(box, "GamesColorButton");
    click(box, "CancelButton");
    EXPECT_EQ(box.result(), QDialog::Rejected);
    EXPECT_EQ(box.chart(), f.chart);
    EXPECT_EQ(box.chartColours(), f.colours);
    EXPECT_FALSE(box.pointStepChanged());
    EXPECT_FALSE(box.avgMonthlyChanged());
}

// Any CustomPage outside 0–5, such as −1, 6 or 65535, opens the last page.
TEST(ChartBox, CustomPageOpensItsPageAndOkStoresTheActiveOne) {
    const std::vector<std::pair<int, QString>> cases = {
        {0, "PointTabSheet"},       {1, "AvgTabSheet"},        {2, "GameCountTabSheet"},
        {3, "SeriesColorTabSheet"}, {4, "ColorTabSheet"},      {5, "ChartIndexTabSheet"},
        {-1, "ChartIndexTabSheet"}, {6, "ChartIndexTabSheet"}, {65535, "ChartIndexTabSheet"},
    };
    for (const auto& [page, sheet] : cases) {
        Fixture f;
        f.chart.CustomPage = page;
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        EXPECT_EQ(currentSheet(box), sheet) << page;
    }

    // OK with 表示色 active reopens there.
    Fixture f;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    child<QTabWidget>(box, "ChartPageControl")->setCurrentIndex(3);
    // OkButtonClick returns true when the form passes its checks, and it stores the index of the
    // active page.
    ASSERT_TRUE(box.OkButtonClick());
    EXPECT_EQ(box.chart().CustomPage, 3);
    ScriptedChartBox again(box.chart(), box.chartColours(), {}, f.prompter);
    EXPECT_EQ(currentSheet(again), QStringLiteral("SeriesColorTabSheet"));
}

// Auto is turned off for the centre score and game-count maximum so that their fields are enabled
// and checked. CustomPage 5 starts on a page with no number field, so the switch to the field's
// page can be seen. An empty field also fails its range check.
TEST(ChartBox, AnOutOfRangeNumberKeepsTheDialogOpen) {
    struct Case {
        const char* edit;
        QString typed;
        QString sheet;
        QString message;
    };
    const std::vector<Case> cases = {
        {"PointPageEditMemo", "9", "PointTabSheet", "正しい数値 ( 10 から 61 まで ) を入力してください。"},
        {"PointWidthEditMemo", "", "PointTabSheet", "正しい数値 ( 1 から 100 まで ) を入力してください。"},
        {"Point3DEditMemo", "", "PointTabSheet", "正しい数値 ( 0 から 99 まで ) を入力してください。"},
        {"PointStandardEditMemo", "99", "PointTabSheet", "正しい数値 ( 100 から 300 まで ) を入力してください。"},
        {"AvgLineEditMemo", "11", "AvgTabSheet", "正しい数値 ( 1 から 10 まで ) を入力してください。"},
        {"Avg360MaxEditMemo", "400", "AvgTabSheet", "正しい数値 ( 12 から 360 まで ) を入力してください。"},
        {"AvgCountsMaxEditMemo", "301", "GameCountTabSheet", "正しい数値 ( 0 から 300 まで ) を入力してください。"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.chart.PointAuto = false;
        f.chart.AvgCountsAuto = false;
        f.chart.CustomPage = 5;
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        box.show();
        setText(box, c.edit, c.typed);
        click(box, "OkButton");
        EXPECT_TRUE(box.isVisible()) << c.edit;
        EXPECT_NE(box.result(), QDialog::Accepted) << c.edit;
        ASSERT_EQ(f.prompter.boxes.size(), 1u) << c.edit;
        EXPECT_EQ(f.prompter.boxes[0].kind, QStringLiteral("error"));
        EXPECT_EQ(f.prompter.boxes[0].text, c.message);
        // The field's page comes up with the field's text selected for retyping.
        EXPECT_EQ(currentSheet(box), c.sheet) << c.edit;
        // The whole wrong text is selected, so typing replaces it.
        EXPECT_EQ(child<NumberEdit>(box, c.edit)->selectedText(), c.typed) << c.edit;
        EXPECT_EQ(box.chart(), f.chart);
        // Hiding the box before the next case lets each case start from a fresh, shown box.
        box.hide();
    }
}

// A disabled field gives no message. Its value is pulled into range instead, so 5 is stored as
// 100, the bottom of 100–300.
TEST(ChartBox, ADisabledFieldIsStoredWithinItsRange) {
    Fixture f;  // PointAuto on: the centre score field is disabled
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    setText(box, "PointStandardEditMemo", "5");
    ASSERT_TRUE(box.OkButtonClick());
    EXPECT_TRUE(f.prompter.boxes.empty());
    EXPECT_EQ(box.chart().PointStandard, 100);
}

// Moving focus out of a number field with a wrong value shows one error and puts focus back on the
// field. Moving focus to Cancel checks nothing.
TEST(ChartBox, LeavingANumberFieldChecksItsRangeExceptTowardsCancel) {
    Fixture f;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    auto* bars = child<NumberEdit>(box, "PointPageEditMemo");
    bars->setFocus(Qt::TabFocusReason);
    bars->setText(QStringLiteral("9"));
    child<QCheckBox>(box, "PointFrameCheckBox")->setFocus(Qt::TabFocusReason);
    // Processing events lets the focus-out handling run and the message be raised.
    QApplication::processEvents();
    ASSERT_EQ(f.prompter.boxes.size(), 1u);
    EXPECT_EQ(f.prompter.boxes[0].text, QStringLiteral("正しい数値 ( 10 から 61 まで ) を入力してください。"));
    EXPECT_TRUE(bars->hasFocus());

    child<QPushButton>(box, "CancelButton")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.prompter.boxes.size(), 1u);
}

// setup changes the settings before the box is built. clicks run in order, and then every named
// control is checked for being enabled or disabled.
struct EnablingCase {
    const char* what;
    std::function<void(Fixture&)> setup;
    std::vector<const char*> clicks;
    std::vector<const char*> enabled;
    std::vector<const char*> disabled;
};

TEST(ChartBox, SwitchesEnableTheirDependentFields) {
    // Every control that depends on the switch for showing game counts, apart from the switch
    // itself.
    const std::vector<const char*> countsControls = {
        "AvgCountsWidthEditMemo",     "AvgCountsWidthUpDown",  "AvgCountsFrameCheckBox", "AvgCountsColorPanel",
        "AvgCountsColorChangeButton", "AvgCountsAutoCheckBox", "AvgCountsMaxEditMemo",   "AvgCountsMaxUpDown"};
    // The game-count maximum needs both game counts on and its auto off. The game-count switch
    // stays enabled whatever its state. The background controls follow the gradient switch of
    // whichever chart is chosen.
    const std::vector<EnablingCase> cases = {
        {"point auto on", [](Fixture&) {}, {}, {}, {"PointStandardEditMemo", "PointStandardUpDown"}},
        {"point auto clicked off",
         [](Fixture&) {},
         {"PointAutoCheckBox"},
         {"PointStandardEditMemo", "PointStandardUpDown"},
         {}},
        {"average auto on",
         [](Fixture&) {},
         {},
         {},
         {"AvgMaxEditMemo", "AvgMaxUpDown", "AvgMinEditMemo", "AvgMinUpDown"}},
        {"average auto off",
         [](Fixture& f) { f.chart.AvgAuto = false; },
         {},
         {"AvgMaxEditMemo", "AvgMaxUpDown", "AvgMinEditMemo", "AvgMinUpDown"},
         {}},
        {"month count auto off", [](Fixture&) {}, {}, {"Avg360MaxEditMemo", "Avg360MaxUpDown"}, {}},
        {"month count auto clicked on",
         [](Fixture&) {},
         {"Avg360AutoCheckBox"},
         {},
         {"Avg360MaxEditMemo", "Avg360MaxUpDown"}},
        {"month count independent of monthly",
         [](Fixture&) {},
         {"AvgMonthlyCheckBox"},
         {"Avg360MaxEditMemo", "Avg360AutoCheckBox"},
         {}},
        {"game counts off",
         [](Fixture& f) {
             f.chart.AvgCountsGame = false;
             f.chart.AvgCountsAuto = false;
         },
         {},
         {"AvgCountsGameCheckBox"},
         countsControls},
        {"game counts clicked off",
         [](Fixture& f) { f.chart.AvgCountsAuto = false; },
         {"AvgCountsGameCheckBox"},
         {"AvgCountsGameCheckBox"},
         countsControls},
        {"game counts on again, auto on",
         [](Fixture& f) { f.chart.AvgCountsGame = false; },
         {"AvgCountsGameCheckBox"},
         {"AvgCountsWidthEditMemo", "AvgCountsFrameCheckBox", "AvgCountsColorChangeButton", "AvgCountsAutoCheckBox"},
         {"AvgCountsMaxEditMemo", "AvgCountsMaxUpDown"}},
        {"game counts on again, auto off",
         [](Fixture& f) {
             f.chart.AvgCountsGame = false;
             f.chart.AvgCountsAuto = false;
         },
         {"AvgCountsGameCheckBox"},
         countsControls,
         {}},
        {"game count auto clicked on",
         [](Fixture& f) { f.chart.AvgCountsAuto = false; },
         {"AvgCountsAutoCheckBox"},
         {"AvgCountsAutoCheckBox"},
         {"AvgCountsMaxEditMemo", "AvgCountsMaxUpDown"}},
        {"gradient on",
         [](Fixture&) {},
         {},
         {"StartColorButton", "EndColorButton", "DirectionRadioGroup"},
         {"ColorButton"}},
        {"gradient clicked off",
         [](Fixture&) {},
         {"GradientCheckBox"},
         {"ColorButton"},
         {"StartColorButton", "EndColorButton", "DirectionRadioGroup"}},
        {"average chart without gradient chosen",
         [](Fixture& f) { f.colours.AvgGradient = false; },
         {"AvgColorRadioButton"},
         {"ColorButton"},
         {"StartColorButton", "EndColorButton", "DirectionRadioGroup"}},
    };
    for (const EnablingCase& c : cases) {
        Fixture f;
        c.setup(f);
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        for (const char* name : c.clicks) click(box, name);
        for (const char* name : c.enabled)
            EXPECT_TRUE(child<QWidget>(box, name)->isEnabled()) << c.what << ": " << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(child<QWidget>(box, name)->isEnabled()) << c.what << ": " << name;
    }
}

// A change flag is set only when the value at OK differs from the value the box opened with.
// Clicking the already-checked step item, or opening with the same step, sets nothing.
TEST(ChartBox, OkTellsWhetherPointStepOrMonthlyChanged) {
    struct Case {
        bool pointStep;
        const char* stepItem;  // clicked, or nothing
        bool monthly;
        bool clickMonthly;
        bool stepChanged;
        bool monthlyChanged;
    };
    const std::vector<Case> cases = {
        {false, nullptr, true, false, false, false},
        {false, "PointStepRadioGroupItem1", true, false, false, false},
        {false, "PointStepRadioGroupItem0", true, false, true, false},
        {true, "PointStepRadioGroupItem1", false, false, true, false},
        {false, nullptr, true, true, false, true},
        {true, "PointStepRadioGroupItem1", false, true, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.chart.PointStep = c.pointStep;
        f.chart.AvgMonthly = c.monthly;
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        if (c.stepItem) click(box, c.stepItem);
        if (c.clickMonthly) click(box, "AvgMonthlyCheckBox");
        ASSERT_TRUE(box.OkButtonClick());
        const std::string label = std::string(c.stepItem ? c.stepItem : "-") + (c.clickMonthly ? " monthly" : "");
        EXPECT_EQ(box.pointStepChanged(), c.stepChanged) << label;
        EXPECT_EQ(box.avgMonthlyChanged(), c.monthlyChanged) << label;
        // Item 0 means the 5-point step, so the stored value is true exactly when the clicked
        // item's name ends in '0'.
        EXPECT_EQ(box.chart().PointStep, c.stepItem ? std::string(c.stepItem).back() == '0' : c.pointStep) << label;
        // Each click toggles monthly, so the stored value is the opening value flipped once per
        // click.
        EXPECT_EQ(box.chart().AvgMonthly, c.monthly != c.clickMonthly) << label;
    }
}

// The series swatches show the colours of whichever chart is chosen. A colour picked for one chart
// is kept while the other chart is shown and is stored only on OK. The game-count colour belongs
// to the chart settings rather than the colour settings.
TEST(ChartBox, SeriesColoursAreKeptPerChartAndAppliedOnOk) {
    Fixture f;
    f.chart.AvgCountsColor = colours::Navy;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    const std::vector<std::pair<const char*, Colour>> pointRows = {{"GamesColorPanel", f.colours.PointGamesColor},
                                                                   {"SeriesColorPanel", f.colours.PointSeriesColor},
                                                                   {"SeriesColorPanel1", f.colours.PointSeriesColor1},
                                                                   {"SeriesColorPanel2", f.colours.PointSeriesColor2},
                                                                   {"SeriesColorPanel3", f.colours.PointSeriesColor3}};
    for (const auto& [panel, colour] : pointRows) EXPECT_EQ(swatch(box, panel), qcolour(colour)) << panel;

    const QColor red(200, 10, 20), green(5, 180, 6), grey(90, 90, 90);
    // The answers are used in order: red for the first series, green for all games, a cancel, and
    // grey for the game counts.
    box.answers = {red, green, std::nullopt, grey};
    click(box, "SeriesColorButton1");  // distribution chart, first games
    EXPECT_EQ(swatch(box, "SeriesColorPanel1"), red);
    click(box, "AvgSeriesColorRadioButton");
    EXPECT_EQ(swatch(box, "SeriesColorPanel1"), qcolour(f.colours.AvgSeriesColor1));
    click(box, "GamesColorButton");  // average chart, all games
    EXPECT_EQ(swatch(box, "GamesColorPanel"), green);
    click(box, "SeriesColorButton3");  // dialog cancelled
    EXPECT_EQ(swatch(box, "SeriesColorPanel3"), qcolour(f.colours.AvgSeriesColor3));
    click(box, "PointSeriesColorRadioButton");
    EXPECT_EQ(swatch(box, "SeriesColorPanel1"), red);
    EXPECT_EQ(swatch(box, "GamesColorPanel"), qcolour(f.colours.PointGamesColor));
    click(box, "AvgCountsColorChangeButton");
    EXPECT_EQ(swatch(box, "AvgCountsColorPanel"), grey);

    // Each dialog opened on the colour it was asked to change.
    const std::vector<QColor> presets = {qcolour(f.colours.PointSeriesColor1), qcolour(f.colours.AvgGamesColor),
                                         qcolour(f.colours.AvgSeriesColor3), qcolour(colours::Navy)};
    EXPECT_EQ(box.presets, presets);

    ASSERT_TRUE(box.OkButtonClick());
    ChartColorSettings expected = f.colours;
    // Only the two accepted series colours differ. The cancelled dialog left the average chart's
    // third series unchanged.
    expected.PointSeriesColor1 = Colour::rgb(200, 10, 20);
    expected.AvgGamesColor = Colour::rgb(5, 180, 6);
    EXPECT_EQ(box.chartColours(), expected);
    EXPECT_EQ(box.chart().AvgCountsColor, Colour::rgb(90, 90, 90));
}

// With gradient on, StartColorButton changes the panel named End and its end-colour key, while
// EndColorButton changes Start. Without gradient, ColorButton changes the chart's plain colour.
// The six distinct colours make any mix-up show.
TEST(ChartBox, GradientCaptionsAreCrossedAgainstTheStoredKeys) {
    struct Case {
        const char* chartRadio;
        const char* button;
        const char* panel;
        Colour ChartColorSettings::*key;
        bool gradient;
    };
    const std::vector<Case> cases = {
        {"PointColorRadioButton", "StartColorButton", "EndColorPanel", &ChartColorSettings::PointEndColor, true},
        {"PointColorRadioButton", "EndColorButton", "StartColorPanel", &ChartColorSettings::PointStartColor, true},
        {"AvgColorRadioButton", "StartColorButton", "EndColorPanel", &ChartColorSettings::AvgEndColor, true},
        {"AvgColorRadioButton", "EndColorButton", "StartColorPanel", &ChartColorSettings::AvgStartColor, true},
        {"PointColorRadioButton", "ColorButton", "ColorPanel", &ChartColorSettings::PointColor, false},
        {"AvgColorRadioButton", "ColorButton", "ColorPanel", &ChartColorSettings::AvgColor, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.colours.PointStartColor = Colour::rgb(1, 1, 1);
        f.colours.PointEndColor = Colour::rgb(2, 2, 2);
        f.colours.AvgStartColor = Colour::rgb(3, 3, 3);
        f.colours.AvgEndColor = Colour::rgb(4, 4, 4);
        f.colours.PointColor = Colour::rgb(5, 5, 5);
        f.colours.AvgColor = Colour::rgb(6, 6, 6);
        f.colours.PointGradient = c.gradient;
        f.colours.AvgGradient = c.gradient;
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        click(box, c.chartRadio);
        EXPECT_EQ(swatch(box, c.panel), qcolour(f.colours.*c.key)) << c.chartRadio << " " << c.button;
        box.answers = {QColor(70, 80, 90)};
        click(box, c.button);
        EXPECT_EQ(box.presets, std::vector<QColor>{qcolour(f.colours.*c.key)}) << c.chartRadio << " " << c.button;
        EXPECT_EQ(swatch(box, c.panel), QColor(70, 80, 90));
        ASSERT_TRUE(box.OkButtonClick());
        ChartColorSettings expected = f.colours;
        expected.*c.key = Colour::rgb(70, 80, 90);
        EXPECT_EQ(box.chartColours(), expected) << c.chartRadio << " " << c.button;
    }
}

// The gradient switch and the direction both show the chosen chart's own values, and each chart
// keeps its edits. After the clicks, the average chart has gradient on with direction 3, and the
// point chart has gradient off with direction 1.
TEST(ChartBox, BackgroundSwitchAndDirectionArePerChart) {
    Fixture f;
    f.colours.PointGradient = true;
    f.colours.PointDirection = 0;
    f.colours.AvgGradient = false;
    f.colours.AvgDirection = 2;
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
    EXPECT_TRUE(checked(box, "GradientCheckBox"));
    EXPECT_TRUE(checked(box, "DirectionRadioGroupItem0"));

    click(box, "AvgColorRadioButton");
    EXPECT_FALSE(checked(box, "GradientCheckBox"));
    EXPECT_TRUE(checked(box, "DirectionRadioGroupItem2"));
    click(box, "GradientCheckBox");
    click(box, "DirectionRadioGroupItem3");

    click(box, "PointColorRadioButton");
    EXPECT_TRUE(checked(box, "GradientCheckBox"));
    EXPECT_TRUE(checked(box, "DirectionRadioGroupItem0"));
    click(box, "DirectionRadioGroupItem1");
    click(box, "GradientCheckBox");

    ASSERT_TRUE(box.OkButtonClick());
    EXPECT_FALSE(box.chartColours().PointGradient);
    EXPECT_EQ(box.chartColours().PointDirection, 1);
    EXPECT_TRUE(box.chartColours().AvgGradient);
    EXPECT_EQ(box.chartColours().AvgDirection, 3);
}

// When the highest is typed below the lowest, the two are swapped, so 150 and 180 store a maximum
// of 180 and a minimum of 150.
TEST(ChartBox, AverageRangeIsStoredLowestFirst) {
    const std::vector<std::tuple<QString, QString, int, int>> cases = {
        {"200", "140", 200, 140},
        {"150", "180", 180, 150},
        {"160", "160", 160, 160},
    };
    for (const auto& [highest, lowest, storedMax, storedMin] : cases) {
        Fixture f;
        f.chart.AvgAuto = false;
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        setText(box, "AvgMaxEditMemo", highest);
        setText(box, "AvgMinEditMemo", lowest);
        ASSERT_TRUE(box.OkButtonClick());
        EXPECT_EQ(box.chart().AvgMax, storedMax) << highest.toStdString();
        EXPECT_EQ(box.chart().AvgMin, storedMin) << highest.toStdString();
    }
}

// Each spin step is the field's increment, clamped to its range. Width 97 goes up to 100, the
// maximum, and then 95, 90, 95. The game-count maximum goes 5, 15, 5, 0 at the minimum, and then
// 10.
TEST(ChartBox, SpinButtonsStepByTheirFieldsIncrement) {
    // Clicks on the up arrow, then on the down arrow.
    const std::vector<std::tuple<const char*, const char*, QString, QString, QString>> cases = {
        {"PointWidthEditMemo", "PointWidthUpDown", "97", "100", "95"},
        {"AvgMaxEditMemo", "AvgMaxUpDown", "200", "210", "200"},
        {"PointPageEditMemo", "PointPageUpDown", "61", "61", "60"},
        {"AvgCountsMaxEditMemo", "AvgCountsMaxUpDown", "5", "15", "10"},
    };
    for (const auto& [edit, upDown, start, afterUp, afterDown] : cases) {
        Fixture f;
        f.chart.AvgAuto = false;
        f.chart.AvgCountsAuto = false;
        ScriptedChartBox box(f.chart, f.colours, {}, f.prompter);
        setText(box, edit, start);
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
        // The spin control's two tool buttons are told apart by their arrow type.
        for (auto* arrow : child<QWidget>(box, upDown)->findChildren<QToolButton*>()) {
            (arrow->arrowType() == Qt::UpArrow ? up : down) = arrow;
        }
        ASSERT_TRUE(up && down) << upDown;
        up->click();
        EXPECT_EQ(text(box, edit), afterUp) << edit;
        down->click();
        down->click();
        up->click();
        EXPECT_EQ(text(box, edit), afterDown) << edit;
    }
}

// A stored place is used as it is. With no stored place, the box is centred on its parent's frame:
// 100 + (901 − width) / 2 across, with integer division. position() gives the place at closing,
// whether the box closed by OK or Cancel.
TEST(ChartBox, OpensAtItsStoredPlaceOrCentredAndGivesItsPlaceBack) {
    Fixture f;
    {
        // A place where the whole dialog fits on the test screen.
        ScriptedChartBox box(f.chart, f.colours, {100, 90}, f.prompter);
        EXPECT_EQ(box.pos(), QPoint(100, 90));
        box.move(310, 220);
        click(box, "CancelButton");
        EXPECT_EQ(box.position(), (DialogPosition{310, 220}));
    }
    QWidget main;
    main.setGeometry(100, 80, 901, 700);
    ScriptedChartBox box(f.chart, f.colours, {}, f.prompter, &main);
    const QRect frame = box.frameGeometry();
    EXPECT_EQ(box.pos(), QPoint(100 + (901 - frame.width()) / 2, 80 + (700 - frame.height()) / 2));
    box.move(40, 50);
    click(box, "OkButton");
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.position(), (DialogPosition{40, 50}));
}

}  // namespace
}  // namespace pinzo
