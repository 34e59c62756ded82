/*
 * Tests the chart helpers. distributionRange, averageRange and countAxisMaximum pick axis ranges
 * from settings and data. fillCharts, shownMonthCount and averageListLines turn a book's
 * statistics into series, labels and list lines. The fill tests build a book from raw record
 * bytes, then run listPass and statisticsPass with a fixed today, and check values at chosen
 * slots.
 */
#include "core/charts.h"

#include <gtest/gtest.h>

#include "core/score_file.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

TEST(ChartRanges, DistributionClasses) {
    struct Case {
        const char* what;
        bool automatic;
        int standard, bars, width;
        bool noGames;
        long long pins, games;
        int lo, hi, perPage;
        // Inputs are the automatic switch, the standard score, the bar count, the class width, the
        // no-games flag, and total pins and games; the rest are the expected class range, points
        // per page and axis bounds.
        double axisMin, axisMax;
    };
    // Worked example: 1876 pins over 10 games average 187.6. With classes of 10 the range is
    // 100..260 and the axis runs half a class inside it, 105..255. With classes of 5 the range is
    // 140..220 and the axis 142.5..217.5.
    const Case cases[] = {
        {"no games", true, 170, 15, 10, true, 0, 0, 90, 250, 17, 95, 245},
        {"average 187.6", true, 170, 15, 10, false, 1876, 10, 100, 260, 17, 105, 255},
        {"average 187.6, 5-pin classes", true, 170, 15, 5, false, 1876, 10, 140, 220, 17, 142.5, 217.5},
        {"centre at the top", false, 300, 15, 10, false, 1500, 10, 140, 300, 17, 145, 295},
        {"61 classes of 10 shrink to 31", true, 170, 61, 10, true, 0, 0, 0, 300, 31, 5, 295},
        {"near the bottom", false, 20, 15, 10, false, 0, 0, 0, 160, 17, 5, 155},
    };
    for (const auto& c : cases) {
        const DistributionRange r =
            distributionRange(c.automatic, c.standard, c.bars, c.width, c.noGames, c.pins, c.games);
        EXPECT_EQ(r.lo, c.lo) << c.what;
        EXPECT_EQ(r.hi, c.hi) << c.what;
        EXPECT_EQ(r.pointsPerPage, c.perPage) << c.what;
        EXPECT_DOUBLE_EQ(r.axisMinimum, c.axisMin) << c.what;
        EXPECT_DOUBLE_EQ(r.axisMaximum, c.axisMax) << c.what;
    }
    // Gives the next multiple of the step strictly above the count: 29 gives 30, 30 gives 40 and 0
    // gives 5.
    EXPECT_EQ(distributionAxisMaximum(30, 10), 40);
    EXPECT_EQ(distributionAxisMaximum(29, 10), 30);
    EXPECT_EQ(distributionAxisMaximum(0, 5), 5);
}

TEST(ChartRanges, AverageAndCountAxes) {
    ChartData d;
    // Only slot 0 carries real values, highest 195 and lowest 172.
    d.highest = {195, 0, 0, 0, 0, 0, 0};
    d.lowest = {172, 300, 300, 300, 300, 300, 300};
    // From 172..195 the automatic range is 140..210; the last argument moves the bottom between
    // 140 and 150.
    EXPECT_EQ(averageRange(true, 200, 140, false, d, {0}, true).top, 210);
    EXPECT_EQ(averageRange(true, 200, 140, false, d, {0}, true).bottom, 140);
    EXPECT_EQ(averageRange(true, 200, 140, false, d, {0}, false).bottom, 150);
    EXPECT_EQ(averageRange(true, 200, 140, true, d, {0}, true).top, 200) << "no games";
    EXPECT_EQ(averageRange(true, 200, 140, true, d, {0}, true).bottom, 140);
    const AverageRange manual = averageRange(false, 150, 190, false, d, {0}, true);
    EXPECT_EQ(manual.bottom, 150) << "the smaller value is the minimum";
    EXPECT_EQ(manual.top, 190);

    // Counts of 27 and 3, with one slot empty, give 100, and a single 9 gives 40; with the
    // automatic switch off, the given 60 is used.
    d.counts = {27, std::nullopt, 3};
    EXPECT_EQ(countAxisMaximum(d, true, 60), 100);
    d.counts = {9};
    EXPECT_EQ(countAxisMaximum(d, true, 60), 40);
    EXPECT_EQ(countAxisMaximum(d, false, 60), 60);
    d.counts = {std::nullopt};
    EXPECT_EQ(countAxisMaximum(d, true, 60), 100) << "no games";
}

// One score-file record: date, centre C, event E, the score line, then kMemoLines empty memo
// lines, each ended by CR LF.
std::string record(const std::string& date, const std::string& score) {
    std::string out = date + "\r\nC\r\nE\r\n" + score + "\r\n";
    for (int i = 0; i < kMemoLines; ++i) out += "\r\n";
    return out;
}

// Today and the current month are fixed so the periods do not follow the clock.
Statistics statsOf(const std::string& bytes, PeriodKind kind, Date reference, bool avgMonthly) {
    ScoreBook book;
    EXPECT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    ViewState s;
    s.kind = kind;
    s.reference = reference;
    s.today = {2008, 12, 31};
    s.currentYear = 2008;
    s.currentMonth = 12;
    ViewOptions o;
    o.avgMonthly = avgMonthly;
    return statisticsPass(listPass(book, s, o), s, o);
}

TEST(ChartFill, MonthlyAveragesWithAGapAndTheAverageList) {
    // Months 0, 1 and 4 of the 12 months up to December 2008 have games.
    const Statistics st = statsOf(record("20081205", "180,190") + record("20081110", "201") +
                                      record("20080801", "150,151,152") + record("20080802", "170"),
                                  PeriodKind::FullYear, {2008, 12, 1}, true);
    // Worked example: December's 180 and 190 average 185, and August's 150, 151, 152 and 170
    // average 623 / 4 = 155.75. The highest, 201, is November's single game; the lowest, 155, is
    // August's average without its fraction.
    const ChartData d = fillCharts(st, false, true, {2008, 12, 31});
    // Slots run newest first: 08/12 sits at 0 and 08/08 at 4.
    ASSERT_EQ(d.labels.size(), 360u);
    EXPECT_EQ(d.labels[0], "08/12");
    EXPECT_EQ(d.labels[4], "08/08");
    EXPECT_FLOAT_EQ(*d.averages[0][0], 185.0f);
    EXPECT_FALSE(d.averages[0][2].has_value());
    EXPECT_FALSE(d.averages[0][3].has_value());
    EXPECT_FLOAT_EQ(*d.averages[0][4], 155.75f);
    EXPECT_EQ(d.highest[0], 201);
    EXPECT_EQ(d.lowest[0], 155);
    EXPECT_EQ(d.counts[4], std::optional<int>(4));
    // Class 15 holds 150 to 159 with classes of 10, so 170 is counted elsewhere.
    EXPECT_EQ(d.distribution[0][15], 3) << "150, 151 and 152";

    int slots = 12;
    EXPECT_EQ(shownMonthCount(st, true, false, false, 12, slots), 12);
    // The list runs oldest first, the reverse of the chart slots. A month without games prints
    // ---.--, and every line is 13 characters.
    const std::vector<std::string> lines = averageListLines(st, slots, true);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.back(), " 08/12 185.00");
    EXPECT_EQ(lines[11 - 2], " 08/10 ---.--");
    EXPECT_EQ(lines[11 - 4], " 08/08 155.75");
    for (const auto& l : lines) EXPECT_EQ(l.size(), 13u) << l;
}

TEST(ChartFill, LifetimeAndRowModeCounts) {
    const Statistics empty = statsOf("", PeriodKind::Life, {2008, 12, 1}, true);
    int slots = 360;
    // No games: the call still returns 12, but slots is set to 0 and the list is empty.
    EXPECT_EQ(shownMonthCount(empty, true, true, true, 12, slots), 12);
    EXPECT_EQ(slots, 0) << "no games: no months";
    EXPECT_TRUE(averageListLines(empty, slots, true).empty());

    const Statistics rows = statsOf(record("20081205", "180") + record("20081206", "181") + record("20081207", "182") +
                                        record("20081208", "183") + record("20081209", "184"),
                                    PeriodKind::Month, {2008, 12, 1}, false);
    slots = 5;
    // In row mode the return is raised to 12 while slots stays at the five rows, and the list
    // labels are days (12/09).
    EXPECT_EQ(shownMonthCount(rows, false, false, true, 24, slots), 12) << "raised to 12";
    EXPECT_EQ(averageListLines(rows, slots, false).size(), 5u);
    EXPECT_EQ(averageListLines(rows, slots, false).back(), " 12/09 184.00");

    const Statistics none = statsOf("", PeriodKind::Month, {2008, 12, 1}, false);
    const ChartData d = fillCharts(none, false, false, {2008, 12, 31});
    ASSERT_EQ(d.labels.size(), 1u);
    EXPECT_EQ(d.labels[0], "12/31") << "today's place in an empty row chart";
    EXPECT_FALSE(d.averages[0][0].has_value());
}

TEST(ChartFill, GameSelections) {
    // Index 8 is the last accepted; 9 and -1 give no value.
    EXPECT_STREQ(gameSelection(1)->label, "全ゲーム [ 分割 ]");
    EXPECT_EQ(gameSelection(1)->categories, (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(gameSelection(8)->categories, (std::vector<int>{6}));
    EXPECT_FALSE(gameSelection(9).has_value());
    EXPECT_FALSE(gameSelection(-1).has_value());
}

}  // namespace
}  // namespace pinzo
