#include "core/colour_class.h"

#include <gtest/gtest.h>

namespace pinzo {
namespace {

TEST(ColourClass, ValuesAgainstTheDefaultThresholds) {
    ColorSettings s;  // games 240 / 100 以下, series 700 / 300 以下, totals and averages off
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
    EXPECT_TRUE(colourSwitchesOn(s));
    s.Series = false;
    EXPECT_FALSE(colourSwitchesOn(s));
}

TEST(ColourClass, ThresholdNormalisation) {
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

}  // namespace
}  // namespace pinzo
