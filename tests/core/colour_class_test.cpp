/*
 * Tests how scores map to a colour class (High, Low or None) under ColorSettings. gameClass,
 * seriesClass, totalClass and averageClass compare single values with a high and a low threshold.
 * normaliseThresholds makes a high/low pair stop overlapping. drawnColour maps a colour to what
 * the list draws. colourClass reads a score-list row's cell texts and picks the rule by column.
 * The Score, Series, Total and Avg switches each turn one kind off, and each Less flag chooses
 * between at-or-below and strictly-below for the low threshold.
 */
#include "core/colour_class.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace pinzo {
namespace {

TEST(ColourClass, ValuesAgainstTheDefaultThresholds) {
    ColorSettings s;  // games 240 / 100 以下, series 700 / 300 以下, totals and averages off
    // Totals and averages are switched on so their thresholds can be checked. High is reached at
    // the high threshold itself, and averages are compared without rounding: 659/3 stays None.
    s.Total = s.Avg = true;
    const struct {
        const char* what;
        ColourClass got;
        ColourClass expected;
    } cases[] = {
        {"game 240", gameClass(240, s), ColourClass::High},
        {"game 239", gameClass(239, s), ColourClass::None},
        {"game 101", gameClass(101, s), ColourClass::None},
        {"game 100", gameClass(100, s), ColourClass::Low},
        {"game 0", gameClass(0, s), ColourClass::Low},
        {"series 299", seriesClass(299, s), ColourClass::Low},
        {"series 700", seriesClass(700, s), ColourClass::High},
        {"total 0 at low 0", totalClass(0, s), ColourClass::Low},
        {"total 1800", totalClass(1800, s), ColourClass::High},
        {"average 659/3 = 219.67 is not 220", averageClass(659, 3, s), ColourClass::None},
        {"average 660/3 = 220", averageClass(660, 3, s), ColourClass::High},
        {"average 120 at low", averageClass(240, 2, s), ColourClass::Low},
        {"average of no games", averageClass(0, 0, s), ColourClass::None},
    };
    // A case with zero games gives None rather than dividing by zero.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(ColourClass, SwitchesAndStrictlyBelow) {
    ColorSettings s;
    s.ScoreLess = false;  // 未満
    EXPECT_EQ(gameClass(100, s), ColourClass::None);
    EXPECT_EQ(gameClass(99, s), ColourClass::Low);
    s.Score = false;
    EXPECT_EQ(gameClass(300, s), ColourClass::None);
    EXPECT_EQ(totalClass(0, s), ColourClass::None);  // totals are off by default
    // With Score off, colouring is still on through Series; with Series off too, and totals and
    // averages off by default, nothing is left on.
    EXPECT_TRUE(colourSwitchesOn(s));
    s.Series = false;
    EXPECT_FALSE(colourSwitchesOn(s));
}

TEST(ColourClass, ThresholdNormalisation) {
    // A reversed pair is swapped first. An equal pair is then pulled apart only when the low is
    // inclusive: the low drops by one, except at 0, where the high rises to 1 instead.
    const struct {
        int high, low;
        bool lowInclusive;
        int highAfter, lowAfter;
    } cases[] = {
        {150, 200, true, 200, 150},   // swapped
        {150, 200, false, 200, 150},
        {200, 200, true, 200, 199},   // equal, 以下: low moves down
        {0, 0, true, 1, 0},           // equal at 0: high moves up
        {200, 200, false, 200, 200},  // equal, 未満: no overlap already
        {240, 100, true, 240, 100},
    };
    for (const auto& c : cases) {
        int high = c.high, low = c.low;
        normaliseThresholds(high, low, c.lowInclusive);
        EXPECT_EQ(high, c.highAfter) << c.high << "/" << c.low;
        EXPECT_EQ(low, c.lowAfter) << c.high << "/" << c.low;
    }
}

TEST(ColourClass, DrawnColourOfASystemColourIsTheListsBlack) {
    // An ordinary RGB colour passes unchanged; a system colour and Default both come out black.
    EXPECT_EQ(drawnColour(Colour::rgb(0x12, 0x34, 0x56)), Colour::rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(drawnColour(Colour{0xFF00000D}), colours::Black);  // clHighlight
    EXPECT_EQ(drawnColour(colours::Default), colours::Black);
}

// A score list cell read from its texts, as the list and the HTML page see it.
TEST(ColourClass, CellsOfAScoreListRow) {
    // Each value names what a case changes from the default settings; the switch below applies it.
    enum class Switches { Defaults, ScoreUnder, ScoreOff, SeriesOff, TotalOn, TotalOnUnder, AvgOn, AvgOnUnder };
    struct Case {
        const char* what;
        Switches settings;
        int column;
        std::initializer_list<std::pair<int, const char*>> cells;
        // Columns, as the cases use them: 0 date, 1 centre, 2 event; then three games and a
        // subtotal, three times over (3..6, 7..10, 11..14); 15 total, 16 average, 17 games count.
        // A subtotal is coloured only when the game just before it holds a number. A subtotal of
        // 300 is Low, at the series low, and 700 is High. The average is worked out from the total
        // and the count, not from its text: 959 / 8 = 119.875, shown as 119.88, is strictly below
        // 120. An empty count counts one game, so 119 / 1 is Low.
        ColourClass expected;
    };
    // clang-format off
    const Case cases[] = {
        {"game at the high threshold", Switches::Defaults, 3, {{3, "240"}}, ColourClass::High},
        {"game of 300", Switches::Defaults, 9, {{9, "300"}}, ColourClass::High},
        {"game just below high", Switches::Defaults, 4, {{4, "239"}}, ColourClass::None},
        {"game at the low threshold, at or below", Switches::Defaults, 5, {{5, "100"}}, ColourClass::Low},
        {"game just above low", Switches::Defaults, 7, {{7, "101"}}, ColourClass::None},
        {"three-column game below low", Switches::Defaults, 13, {{13, " 95"}}, ColourClass::Low},
        {"game of 0", Switches::Defaults, 11, {{11, "  0"}}, ColourClass::Low},
        {"empty game", Switches::Defaults, 3, {{3, ""}}, ColourClass::None},
        {"missing game", Switches::Defaults, 8, {{8, "---"}}, ColourClass::None},
        {"game at low, strictly below", Switches::ScoreUnder, 3, {{3, "100"}}, ColourClass::None},
        {"game below low, strictly below", Switches::ScoreUnder, 3, {{3, " 99"}}, ColourClass::Low},
        {"games off", Switches::ScoreOff, 3, {{3, "240"}}, ColourClass::None},
        {"subtotal of an incomplete series", Switches::Defaults, 6, {{5, ""}, {6, "250"}}, ColourClass::None},
        {"subtotal whose third game is missing", Switches::Defaults, 10, {{9, "---"}, {10, "250"}},
         ColourClass::None},
        {"subtotal below low", Switches::Defaults, 6, {{5, "100"}, {6, "250"}}, ColourClass::Low},
        {"subtotal at low", Switches::Defaults, 14, {{13, "100"}, {14, "300"}}, ColourClass::Low},
        {"subtotal above low", Switches::Defaults, 10, {{9, "100"}, {10, "301"}}, ColourClass::None},
        {"subtotal at high", Switches::Defaults, 6, {{5, "  0"}, {6, "700"}}, ColourClass::High},
        {"subtotals off", Switches::SeriesOff, 6, {{5, "100"}, {6, "250"}}, ColourClass::None},
        {"total while totals are off", Switches::Defaults, 15, {{15, "   0"}}, ColourClass::None},
        {"total of 0 at low 0, at or below", Switches::TotalOn, 15, {{15, "   0"}}, ColourClass::Low},
        {"total of 0 at low 0, strictly below", Switches::TotalOnUnder, 15, {{15, "   0"}}, ColourClass::None},
        {"total at high", Switches::TotalOn, 15, {{15, "1800"}}, ColourClass::High},
        {"total in between", Switches::TotalOn, 15, {{15, " 950"}}, ColourClass::None},
        {"no total on a page of a chain", Switches::TotalOn, 15, {{15, ""}}, ColourClass::None},
        {"average while averages are off", Switches::Defaults, 16, {{15, "1800"}, {16, "225.00"}, {17, "8"}},
         ColourClass::None},
        {"average from total and games, high", Switches::AvgOn, 16, {{15, "1800"}, {16, "225.00"}, {17, "8"}},
         ColourClass::High},
        {"average between the thresholds", Switches::AvgOn, 16, {{15, "1142"}, {16, "142.75"}, {17, "8"}},
         ColourClass::None},
        {"average at low, at or below", Switches::AvgOn, 16, {{15, " 960"}, {16, "120.00"}, {17, "8"}},
         ColourClass::Low},
        {"average at low, strictly below", Switches::AvgOnUnder, 16, {{15, " 960"}, {16, "120.00"}, {17, "8"}},
         ColourClass::None},
        {"average of a fraction below low", Switches::AvgOnUnder, 16, {{15, " 959"}, {16, "119.88"}, {17, "8"}},
         ColourClass::Low},
        {"average without a game count counts one game", Switches::AvgOn, 16,
         {{15, " 119"}, {16, "119.00"}, {17, ""}}, ColourClass::Low},
        {"average of no games", Switches::AvgOn, 16, {{15, "   0"}, {16, "  0.00"}, {17, "0"}}, ColourClass::None},
        {"centre name that reads as a number", Switches::AvgOn, 1, {{1, "240"}}, ColourClass::None},
        {"event name that reads as a number", Switches::AvgOn, 2, {{2, "  0"}}, ColourClass::None},
        {"date", Switches::Defaults, 0, {{0, "240"}}, ColourClass::None},
        {"hidden games count", Switches::AvgOn, 17, {{17, "300"}}, ColourClass::None},
    };
    // clang-format on
    for (const Case& c : cases) {
        ColorSettings s;
        switch (c.settings) {
        case Switches::Defaults:
            break;
        case Switches::ScoreUnder:
            s.ScoreLess = false;
            break;
        case Switches::ScoreOff:
            s.Score = false;
            break;
        case Switches::SeriesOff:
            s.Series = false;
            break;
        case Switches::TotalOn:
            s.Total = true;
            break;
        case Switches::TotalOnUnder:
            s.Total = true;
            s.TotalLess = false;
            break;
        case Switches::AvgOn:
            s.Avg = true;
            break;
        case Switches::AvgOnUnder:
            s.Avg = true;
            s.AvgLess = false;
            break;
        }
        // Only the columns a case names get text; every other cell keeps the row's default.
        ScoreRow row;
        for (const auto& [column, text] : c.cells) row.setCell(column, text);
        EXPECT_EQ(colourClass(c.column, row, s), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace pinzo
