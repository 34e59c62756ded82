// The colour settings dialog: the form, the stored values shown, the
// switches, the 以下/未満 toggles, the colours through the colour dialog, the
// threshold order on OK, the range checks and キャンセル.

#include "dialogs/colorset_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/number_edit.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::child;
using test::ChosenColours;
using test::ScriptedPrompter;

using test::q;
// These helpers look a control up by its object name in the dialog.
QString text(const QWidget& box, const char* edit) { return child<NumberEdit>(box, edit)->text(); }
void setText(const QWidget& box, const char* edit, const QString& t) { child<NumberEdit>(box, edit)->setText(t); }
QString caption(const QWidget& box, const char* button) { return child<QAbstractButton>(box, button)->text(); }
QColor swatch(const QWidget& box, const char* name) {
    // A swatch shows its colour as the Window role of the frame's palette.
    return child<QFrame>(box, name)->palette().color(QPalette::Window);
}

// Each test builds its own settings, prompter and chooser; the prompter records the error boxes
// the dialog raises and the chooser answers its colour dialogs.
struct Fixture {
    ColorSettings colours;
    ScriptedPrompter prompter;
    ChosenColours chooser;
    // Opens a fresh dialog on the fixture's current settings at a default position, so settings
    // must be changed before this call to show up.
    std::unique_ptr<TColorSetBox> open() {
        return std::make_unique<TColorSetBox>(colours, DialogPosition{}, prompter, chooser);
    }
};

TEST(ColorSetBox, CaptionsAndHintsAreTheDialogsOwn) {
    Fixture f;
    auto box = f.open();
    EXPECT_EQ(box->windowTitle(), q("カラー表示の設定"));
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"ScoreCheckBox", "スコア(&S)"}, {"SeriesCheckBox", "小計(&E)"},     {"TotalCheckBox", "合計(&T)"},
        {"AvgCheckBox", "Avg.(&A)"},     {"HighColorSpeedButton", "(&H)"}, {"LowColorSpeedButton", "(&L)"},
        {"OkButton", "OK"},              {"CancelButton", "キャンセル"},
    };
    for (const auto& [name, c] : buttons) EXPECT_EQ(caption(*box, name), q(c)) << name;
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"HighScoreLabel", "以上(&1)"}, {"LowScoreLabel", "(&2)"},  {"HighSeriesLabel", "以上(&3)"},
        {"LowSeriesLabel", "(&4)"},     {"HighTotalLabel", "以上(&5)"}, {"LowTotalLabel", "(&6)"},
        {"HighAvgLabel", "以上(&7)"},   {"LowAvgLabel", "(&8)"},    {"ColorArrowLabel", "表示色　→"},
        {"HighColorLabel", "高(&H)"},   {"LowColorLabel", "低(&L)"},
    };
    for (const auto& [name, t] : labels) EXPECT_EQ(child<QLabel>(*box, name)->text(), q(t)) << name;
    const std::vector<std::pair<const char*, const char*>> hints = {
        {"LowScoreSpeedButton", "以下・未満の切替"}, {"LowAvgSpeedButton", "以下・未満の切替"},
        {"HighColorPanel", "以上で表示される色"},    {"LowColorPanel", "以下・未満で表示される色"},
        {"HighColorSpeedButton", "表示色の変更"},
    };
    for (const auto& [name, t] : hints) EXPECT_EQ(child<QWidget>(*box, name)->toolTip(), q(t)) << name;
    // Each row's field has a digit limit and a maximum: scores take 3 digits up to 300, subtotals
    // 3 up to 900, totals 4 up to 2700 and averages 3 up to 300.
    const std::vector<std::tuple<const char*, int, int>> fields = {
        {"HighScoreEditMemo", 3, 300}, {"LowSeriesEditMemo", 3, 900},
        {"HighTotalEditMemo", 4, 2700}, {"LowAvgEditMemo", 3, 300}};
    for (const auto& [name, length, maximum] : fields) {
        EXPECT_EQ(child<NumberEdit>(*box, name)->maxLength(), length) << name;
        EXPECT_EQ(child<NumberEdit>(*box, name)->maximum(), maximum) << name;
    }
    // OK is the default button, so Enter accepts the dialog.
    EXPECT_TRUE(child<QPushButton>(*box, "OkButton")->isDefault());
}

TEST(ColorSetBox, ShowsTheStoredValues) {
    Fixture f;
    f.colours.Total = true;
    f.colours.Series = false;
    f.colours.HighTotal = 1900;
    f.colours.LowTotal = 1200;
    f.colours.AvgLess = false;
    f.colours.ScoreLess = true;
    f.colours.High = Colour::rgb(0, 128, 0);
    auto box = f.open();
    // Fields not set above show the settings' defaults, such as 240 and 100 for the score row.
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"HighScoreEditMemo", "240"},  {"LowScoreEditMemo", "100"}, {"HighSeriesEditMemo", "700"},
        {"LowSeriesEditMemo", "300"},  {"HighTotalEditMemo", "1900"}, {"LowTotalEditMemo", "1200"},
        {"HighAvgEditMemo", "220"},    {"LowAvgEditMemo", "120"},
    };
    for (const auto& [name, t] : fields) EXPECT_EQ(text(*box, name), q(t)) << name;
    // ScoreLess true shows 以下 and AvgLess false shows 未満, so a true flag means 以下.
    EXPECT_EQ(caption(*box, "LowScoreSpeedButton"), q("以下"));
    EXPECT_EQ(caption(*box, "LowAvgSpeedButton"), q("未満"));
    EXPECT_TRUE(child<QCheckBox>(*box, "TotalCheckBox")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*box, "SeriesCheckBox")->isChecked());
    EXPECT_FALSE(child<QWidget>(*box, "HighSeriesEditMemo")->isEnabled()) << "a row follows its switch";
    EXPECT_TRUE(child<QWidget>(*box, "HighTotalEditMemo")->isEnabled());
    EXPECT_EQ(swatch(*box, "HighColorPanel"), QColor(0, 128, 0));
    // Low was not set, so this is the default low colour.
    EXPECT_EQ(swatch(*box, "LowColorPanel"), QColor(0, 0, 255));
}

TEST(ColorSetBox, ASwitchEnablesItsRow) {
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"ScoreCheckBox", "Score"}, {"SeriesCheckBox", "Series"}, {"TotalCheckBox", "Total"}, {"AvgCheckBox", "Avg"}};
    for (const auto& [checkBox, row] : rows) {
        Fixture f;
        // All four switches are off and every other field keeps its default.
        f.colours = {.Score = false, .Series = false, .Total = false, .Avg = false};
        auto box = f.open();
        const std::string r(row);
        // A row's seven controls follow the naming pattern High or Low plus the row name plus the
        // control kind, and each must follow the row's switch.
        const std::vector<std::string> controls = {"High" + r + "EditMemo", "High" + r + "UpDown", "High" + r + "Label",
                                                   "Low" + r + "EditMemo",  "Low" + r + "UpDown",  "Low" + r + "Label",
                                                   "Low" + r + "SpeedButton"};
        for (const std::string& c : controls) EXPECT_FALSE(child<QWidget>(*box, c.c_str())->isEnabled()) << c;
        test::press(*box, checkBox);
        for (const std::string& c : controls) EXPECT_TRUE(child<QWidget>(*box, c.c_str())->isEnabled()) << c;
        // A second press switches the row off again, disabling all seven controls.
        test::press(*box, checkBox);
        for (const std::string& c : controls) EXPECT_FALSE(child<QWidget>(*box, c.c_str())->isEnabled()) << c;
        // OK stays enabled whatever the switches are.
        EXPECT_TRUE(child<QWidget>(*box, "OkButton")->isEnabled());
    }
}

// On OK a low above high is swapped, and equal values with 以下 are separated by one: 200/200 stores
// 200 and 199, 0/0 cannot go lower so it stores 1 and 0, and 2700/2700 cannot go higher so it
// stores 2700 and 2699; with 未満, equal values stay as entered.
TEST(ColorSetBox, OkPutsTheThresholdsInOrder) {
    struct Case {
        const char* what;
        const char* row;
        const char* high;
        const char* low;
        bool toggle;  // flip the row's 以下 (the default) to 未満
        int storedHigh, storedLow;
        bool storedAtOrBelow;
    };
    const std::vector<Case> cases = {
        {"as entered", "Score", "250", "90", false, 250, 90, true},
        {"low above high: swapped", "Score", "150", "200", false, 200, 150, true},
        {"equal with 以下: low one less", "Score", "200", "200", false, 200, 199, true},
        {"equal at 0 with 以下: high one more", "Score", "0", "0", false, 1, 0, true},
        {"equal with 未満: as entered", "Score", "200", "200", true, 200, 200, false},
        {"subtotals swapped", "Series", "300", "650", false, 650, 300, true},
        {"totals equal at the top", "Total", "2700", "2700", false, 2700, 2699, true},
        {"averages 未満", "Avg", "210", "130", true, 210, 130, false},
    };
    // The row's keys in a settings value.
    struct Keys {
        // Pointers to members let one table map a row name to the settings fields that row writes.
        int ColorSettings::*high;
        int ColorSettings::*low;
        bool ColorSettings::*atOrBelow;
    };
    const std::map<std::string, Keys> keys = {
        {"Score", {&ColorSettings::HighScore, &ColorSettings::LowScore, &ColorSettings::ScoreLess}},
        {"Series", {&ColorSettings::HighSeries, &ColorSettings::LowSeries, &ColorSettings::SeriesLess}},
        {"Total", {&ColorSettings::HighTotal, &ColorSettings::LowTotal, &ColorSettings::TotalLess}},
        {"Avg", {&ColorSettings::HighAvg, &ColorSettings::LowAvg, &ColorSettings::AvgLess}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Total and Avg are switched on here because the Total row is off by default, as the range
        // test's last part relies on.
        f.colours.Total = true;
        f.colours.Avg = true;
        auto box = f.open();
        const std::string r(c.row);
        setText(*box, ("High" + r + "EditMemo").c_str(), q(c.high));
        setText(*box, ("Low" + r + "EditMemo").c_str(), q(c.low));
        if (c.toggle) test::press(*box, ("Low" + r + "SpeedButton").c_str());
        test::press(*box, "OkButton");
        EXPECT_EQ(box->result(), QDialog::Accepted) << c.what;
        // No error box may be raised for any of these in-range entries.
        EXPECT_TRUE(f.prompter.boxes.empty()) << c.what;
        // Only the edited row differs from what the dialog was given.
        ColorSettings expected = f.colours;
        const Keys& k = keys.at(r);
        expected.*k.high = c.storedHigh;
        expected.*k.low = c.storedLow;
        expected.*k.atOrBelow = c.storedAtOrBelow;
        // The whole settings value is compared, so a change to any other field also fails the
        // case.
        EXPECT_EQ(box->colours(), expected) << c.what;
    }
}

TEST(ColorSetBox, ComparisonButtonsToggleAndSwitchesAreStored) {
    Fixture f;
    auto box = f.open();
    // One press flips the subtotal row to 未満, stored as SeriesLess false; two presses on the total
    // row return it to 以下, leaving TotalLess as it was.
    test::press(*box, "LowSeriesSpeedButton");
    EXPECT_EQ(caption(*box, "LowSeriesSpeedButton"), q("未満"));
    test::press(*box, "LowTotalSpeedButton");
    test::press(*box, "LowTotalSpeedButton");
    EXPECT_EQ(caption(*box, "LowTotalSpeedButton"), q("以下"));
    // One press on each switch turns the score row off and the average row on, as the expected
    // values show.
    test::press(*box, "ScoreCheckBox");
    test::press(*box, "AvgCheckBox");
    // OkButtonClick returns whether the entries were accepted, without going through the button.
    ASSERT_TRUE(box->OkButtonClick());
    ColorSettings expected = f.colours;
    expected.SeriesLess = false;
    expected.Score = false;
    expected.Avg = true;
    EXPECT_EQ(box->colours(), expected);
}

// Each case puts one bad entry in an enabled row: a value above the field's maximum, or an empty
// text, counts as out of range.
TEST(ColorSetBox, AThresholdOutOfRangeKeepsTheDialogOpen) {
    struct Case {
        const char* edit;
        const char* typed;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"HighScoreEditMemo", "301", "正しい数値 ( 0 から 300 まで ) を入力してください。"},
        {"LowSeriesEditMemo", "901", "正しい数値 ( 0 から 900 まで ) を入力してください。"},
        {"HighTotalEditMemo", "2701", "正しい数値 ( 0 から 2700 まで ) を入力してください。"},
        {"LowAvgEditMemo", "", "正しい数値 ( 0 から 300 まで ) を入力してください。"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.colours.Total = true;
        f.colours.Avg = true;
        auto box = f.open();
        box->show();
        setText(*box, c.edit, q(c.typed));
        test::press(*box, "OkButton");
        EXPECT_TRUE(box->isVisible()) << c.edit;
        // Exactly one error box appears, and its message names the range from 0 to the field's
        // maximum.
        ASSERT_EQ(f.prompter.boxes.size(), 1u) << c.edit;
        EXPECT_EQ(f.prompter.boxes[0].kind, q("error"));
        EXPECT_EQ(f.prompter.boxes[0].text, q(c.message));
        // The whole bad entry is left selected so it can be typed over; for the empty case, the
        // selection is empty.
        EXPECT_EQ(child<NumberEdit>(*box, c.edit)->selectedText(), q(c.typed)) << c.edit;
        // Settings stay as given while the dialog remains open.
        EXPECT_EQ(box->colours(), f.colours) << c.edit;
        box->hide();
    }

    // A switched-off row cannot take the focus: its field is kept in range.
    Fixture f;
    auto box = f.open();
    setText(*box, "HighTotalEditMemo", q("9999"));
    // OK is accepted with no error box, and HighTotal stores 2700, the field's maximum.
    ASSERT_TRUE(box->OkButtonClick());
    EXPECT_TRUE(f.prompter.boxes.empty());
    EXPECT_EQ(box->colours().HighTotal, 2700);
}

TEST(ColorSetBox, ColoursComeFromTheColourDialog) {
    Fixture f;
    auto box = f.open();
    // The chooser answers in order; std::nullopt stands for a cancelled colour dialog.
    f.chooser.answers = {QColor(10, 20, 30), std::nullopt, QColor(200, 100, 0)};
    test::press(*box, "HighColorSpeedButton");
    EXPECT_EQ(swatch(*box, "HighColorPanel"), QColor(10, 20, 30));
    test::press(*box, "LowColorSpeedButton");  // cancelled
    EXPECT_EQ(swatch(*box, "LowColorPanel"), QColor(0, 0, 255));
    test::press(*box, "HighColorSpeedButton");
    // The chooser records the colour each dialog opened on: the default high red, the default low
    // blue, then the 10,20,30 chosen first.
    EXPECT_EQ(f.chooser.presets, (std::vector<QColor>{QColor(255, 0, 0), QColor(0, 0, 255), QColor(10, 20, 30)}))
        << "each dialog opens on the swatch's colour";
    // Chosen colours only reach the settings on OK.
    EXPECT_EQ(box->colours(), f.colours) << "nothing before OK";
    ASSERT_TRUE(box->OkButtonClick());
    EXPECT_EQ(box->colours().High, Colour::rgb(200, 100, 0));
    // The low colour stays as given because its colour dialog was cancelled.
    EXPECT_EQ(box->colours().Low, f.colours.Low);
}

TEST(ColorSetBox, CancelChangesNothing) {
    Fixture f;
    auto box = f.open();
    box->show();
    setText(*box, "HighScoreEditMemo", q("150"));
    // These entries put the low threshold above the high one, which OK would swap; キャンセル must drop
    // them along with the toggle, switch and colour.
    setText(*box, "LowScoreEditMemo", q("200"));
    test::press(*box, "LowScoreSpeedButton");
    test::press(*box, "SeriesCheckBox");
    f.chooser.answers = {QColor(1, 2, 3)};
    test::press(*box, "LowColorSpeedButton");
    test::press(*box, "CancelButton");
    EXPECT_EQ(box->result(), QDialog::Rejected);
    EXPECT_EQ(box->colours(), f.colours);
}

TEST(ColorSetBox, OpensAtItsStoredPlaceAndGivesItBack) {
    Fixture f;
    TColorSetBox box(f.colours, DialogPosition{25, 35}, f.prompter, f.chooser);
    // The dialog opens at the position it is given.
    EXPECT_EQ(box.pos(), QPoint(25, 35));
    box.show();
    box.move(45, 55);
    test::press(box, "CancelButton");
    // position() reports where the dialog was moved to, even when it is closed with キャンセル.
    EXPECT_EQ(box.position(), (DialogPosition{45, 55}));
}

}  // namespace
}  // namespace pinzo
