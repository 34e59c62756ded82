// The target average's sentence and the labels of its dialog.

#include "core/target_average.h"

#include <gtest/gtest.h>

#include "core/statistics.h"

namespace pinzo {
namespace {

TEST(DecimalText, PatternsOfOneAndTwoDecimals) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {195.0f, 2, "195.00"}, {180.625f, 2, "180.63"}, {0.005f, 2, "0.00"} /* just below 0.005 as a float */, {0.0f, 2, "0.00"},
        {300.01f, 2, "300.01"}, {-2.5f, 2, "-2.50"},   {100.0f, 1, "100.0"}, {5.25f, 1, "5.3"},
        {5.24f, 1, "5.2"},      {0.04f, 1, "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalText(c.value, c.decimals), c.text) << c.value;
}

// The needed per-game average is (games + coming) × target − total, divided by coming. In the
// first case that is 150 × 185 − 18000 = 9750, and 9750 / 50 = 195.00. Anything above 300.00 asks
// for a lower target, and a negative need asks for a higher one.
TEST(TargetAverage, Sentences) {
    const struct {
        const char* what;
        long long games, total, coming, target;
        std::optional<std::string> sentence;
    } cases[] = {
        {"the example: 9750 pins over 50 games", 100, 18000, 50, 185, "Avg.  195.00  で 目標達成です！"},
        {"exactly 300.00 is reachable", 100, 18000, 100, 240, "Avg.  300.00  で 目標達成です！"},
        {"300.01 is not", 100, 17999, 100, 240, "目標Avg. を低く設定してください！"},
        {"already above the target", 100, 18000, 50, 100, "目標Avg. を高く設定してください！"},
        {"the average so far names the target", 10, 1800, 7, 180, "Avg.  180.00  で 目標達成です！"},
        {"no coming games: the sentence stays", 100, 18000, 0, 185, std::nullopt},
        {"no pins needed: the sentence stays", 100, 18000, 0, 180, std::nullopt},
        {"a fraction of a pin", 3, 599, 3, 100, "Avg.  0.33  で 目標達成です！"},
    };
    // std::nullopt means no new sentence, so the dialog keeps whatever it showed before.
    for (const auto& c : cases) EXPECT_EQ(targetSentence(c.games, c.total, c.coming, c.target), c.sentence) << c.what;
    // needed = 0 with coming games: (100 + 50) × 120 − 18000.
    EXPECT_EQ(targetSentence(100, 18000, 50, 120), std::nullopt);
}

// The constructor reads the two label texts, so "100" and "18000" give an average of 180.00. A
// compute call that yields no sentence leaves both the game count and the result unchanged.
TEST(TargetAverage, TheLabelsKeepTheirTextsWhenNothingIsNeeded) {
    TargetAverage t("100", "18000");
    EXPECT_EQ(t.texts().games, "100 G");
    EXPECT_EQ(t.texts().average, "180.00");
    EXPECT_EQ(t.texts().newGames, "--- G");
    EXPECT_EQ(t.texts().result, "ここに、計算結果を表示します！");
    t.compute(50, 185);
    EXPECT_EQ(t.texts().newGames, "50 G");
    EXPECT_EQ(t.texts().result, "Avg.  195.00  で 目標達成です！");
    t.compute(0, 185);  // the track bar at 0
    EXPECT_EQ(t.texts().newGames, "50 G");
    EXPECT_EQ(t.texts().result, "Avg.  195.00  で 目標達成です！");
    t.compute(30, 180);  // needed = 130 × 180 − 18000 ≠ 0
    EXPECT_EQ(t.texts().newGames, "30 G");
    EXPECT_EQ(t.texts().result, "Avg.  180.00  で 目標達成です！");

    // Labels that show no figures count as no games.
    const TargetAverage none("0", "-----");
    // A total of "-----" is not a number, so the games read as 0 and the average shows dashes.
    EXPECT_EQ(none.texts().games, "0 G");
    EXPECT_EQ(none.texts().average, "------");
}

}  // namespace
}  // namespace pinzo
