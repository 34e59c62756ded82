// The data browser's tables, cell by cell, from hand-made statistics and
// from the passes over small books.

#include "core/data_browser.h"

#include <gtest/gtest.h>

#include "core/score_file.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;

// A record in the score file's form.
std::string record(const std::string& date, const std::string& score) {
    // Lines in order: the date, centre C, event E, the score line, then kMemoLines empty memo
    // lines, each ended by CR LF.
    std::string out = date + "\r\nC\r\nE\r\n" + score + "\r\n";
    for (int i = 0; i < kMemoLines; ++i) out += "\r\n";
    return out;
}

// A load status other than Loaded fails the test without stopping it, and the book is returned
// anyway.
ScoreBook bookOf(const std::string& bytes) {
    ScoreBook book;
    EXPECT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    return book;
}

// Holds every input of dataBrowserTables with its default, so a test sets only what it checks;
// tables() passes them in this order.
struct Browse {
    Statistics stats;
    int monthSlotCount = 0;
    ChartSettings chart;
    ColorSettings colours;
    std::vector<ScoreRow> rows;
    std::vector<int> selected;

    DataBrowserTables tables() const {
        return dataBrowserTables({stats, monthSlotCount, chart, colours, rows, selected});
    }
};

TEST(DataBrowser, CategoriesOfTheChartGameSelection) {
    // The array names the statistics category shown in each of the four columns. Selections 2, 3,
    // 4, 6 and 8 choose the complete-series set. Every other value, even -1 and 9, chooses the
    // default set.
    for (int i : {0, 1, 5, 7, 9, -1}) EXPECT_EQ(dataBrowserCategories(i), (std::array<int, 4>{3, 5, 6, 0})) << i;
    for (int i : {2, 3, 4, 6, 8}) EXPECT_EQ(dataBrowserCategories(i), (std::array<int, 4>{2, 4, 6, 1})) << i;
}

TEST(DataBrowser, ClassesOfTenAndOfFivePins) {
    struct Case {
        bool step5;
        std::size_t rows;
        std::vector<std::pair<int, const char*>> labels;
    };
    // Ten-pin classes give 30 rows up to 299 plus one row for 300 alone, 31 in all; five-pin
    // classes give 60 plus that row, 61. The first column is the label, right-aligned to three
    // digits.
    const Case cases[] = {
        {false, 31, {{0, "  0-  9"}, {9, " 90- 99"}, {29, "290-299"}, {30, "300"}}},
        {true, 61, {{0, "  0-  4"}, {1, "  5-  9"}, {19, " 95- 99"}, {59, "295-299"}, {60, "300"}}},
    };
    for (const auto& c : cases) {
        Browse b;
        b.chart.PointStep = c.step5;
        const DataBrowserTables t = b.tables();
        ASSERT_EQ(t.distribution.rows.size(), c.rows);
        for (const auto& [row, label] : c.labels) EXPECT_EQ(t.distribution.rows[row][0], label) << c.step5;
    }
}

TEST(DataBrowser, CountsWithTheirPercentages) {
    Browse b;
    auto& d = b.stats.distribution;
    d[0][17] = 18;  // all games: 18 and 1 of 19
    d[0][18] = 1;
    d[3][20] = 4;  // first games: all in one class
    d[6][30] = 1;  // third games: 1 of 8
    d[6][12] = 7;
    d[1][17] = 99;  // complete series only: not shown with selection 0
    // Percentages are of each column's total: 18 / 19 = 94.7, 1 / 19 = 5.3, 7 / 8 = 87.5. A class
    // without games stays blank.
    const DataBrowserTables t = b.tables();
    const auto& rows = t.distribution.rows;
    EXPECT_EQ(rows[17], (DataRow{"170-179", "", "", "", "18(94.7)"}));
    EXPECT_EQ(rows[18], (DataRow{"180-189", "", "", "", "1( 5.3)"})) << "below 10: one blank";
    EXPECT_EQ(rows[20], (DataRow{"200-209", "4(100.0)", "", "", ""}));
    EXPECT_EQ(rows[12], (DataRow{"120-129", "", "", "7(87.5)", ""}));
    EXPECT_EQ(rows[30], (DataRow{"300", "", "", "1(12.5)", ""}));
    EXPECT_EQ(rows[0], (DataRow{"  0-  9", "", "", "", ""}));
    // The total row shows ---- where a percentage would be.
    EXPECT_EQ(t.distribution.total, (DataRow{" 合　計", "4(----)", "0(----)", "8(----)", "19(----)"}))
        << "an empty category totals 0";

    b.chart.ChartIndex = 2;  // complete series: categories 2, 4, 6 and 1
    // Category 1 is now the last column, so its 99 games are the whole column: 100.0.
    EXPECT_EQ(b.tables().distribution.rows[17], (DataRow{"170-179", "", "", "", "99(100.0)"}));
}

TEST(DataBrowser, TheRowScrolledIntoView) {
    struct Case {
        const char* what;
        bool pointAuto, step5;
        int standard;
        const char* total;
        const char* games;
        int row;
    };
    // Every expected row is the value's class plus six, clamped into the table. Average 175 is
    // class 17, row 23; with five pins it is class 35, row 41. 290 gives 35 or 64, clamped to 30
    // or 60, and -100 clamps to 0.
    const Case cases[] = {
        {"automatic: 51833 / 295 = 175", true, false, 170, "51833", "295", 23},
        {"automatic, 5 pins", true, true, 170, "51833", "295", 41},
        {"automatic without games: the top", true, false, 170, "-----", "0", 0},
        {"standard 170", false, false, 170, "-----", "0", 23},
        {"standard 290 is clamped to the last row", false, false, 290, "100", "1", 30},
        {"standard 290, 5 pins", false, true, 290, "100", "1", 60},
        {"standard below 0: the top", false, false, -100, "100", "1", 0},
    };
    // With PointAuto the summary strings decide and PointStandard is ignored, and a game count of
    // 0 sends the view to the top. Without PointAuto the summary is ignored.
    for (const auto& c : cases) {
        Browse b;
        b.chart.PointAuto = c.pointAuto;
        b.chart.PointStep = c.step5;
        b.chart.PointStandard = c.standard;
        b.stats.summary.total = c.total;
        b.stats.summary.games = c.games;
        EXPECT_EQ(b.tables().distribution.scrollRow, c.row) << c.what;
    }
}

TEST(DataBrowser, MonthRowsOldestFirst) {
    Browse b;
    b.monthSlotCount = 12;
    // Slot 0 holds the newest month, December, and slot 11 holds January. The table lists them
    // oldest first, so slot s is row 11 - s.
    for (std::size_t s = 0; s < 12; ++s) b.stats.slotLabels[s] = slashed({2008, 12 - static_cast<int>(s), 1});
    // slotCounts and slotSums are indexed by category, then slot. Category 0 fills the last column
    // and category 3 the first.
    b.stats.slotCounts[0][0] = 9;
    b.stats.slotSums[0][0] = 1622;
    b.stats.slotCounts[0][1] = 3;
    b.stats.slotSums[0][1] = 286;
    b.stats.slotCounts[3][1] = 1;
    b.stats.slotSums[3][1] = 5;
    b.stats.slotCounts[0][20] = 2;  // beyond the shown slots: only in the totals
    b.stats.slotSums[0][20] = 300;
    DataBrowserTables t = b.tables();
    ASSERT_EQ(t.averages.rows.size(), 12u);
    // Each cell is count-average, the average padded to six characters, and a slot without games
    // shows dashes. Row 11: 1622 / 9 = 180.22; row 10: 286 / 3 = 95.33.
    EXPECT_EQ(t.averages.rows[0], (DataRow{" 08/01", "------", "------", "------", "------"}));
    EXPECT_EQ(t.averages.rows[10], (DataRow{" 08/11", "1-  5.00", "------", "------", "3- 95.33"}));
    EXPECT_EQ(t.averages.rows[11], (DataRow{" 08/12", "------", "------", "------", "9-180.22"}));
    // Totals cover all slots, slot 20 too: 9 + 3 + 2 = 14 games and 1622 + 286 + 300 = 2208, so
    // 2208 / 14 = 157.71. Total averages are not padded.
    EXPECT_EQ(t.averages.total, (DataRow{" 全　体", "1-5.00", "------", "------", "14-157.71"}));
    EXPECT_EQ(t.averages.width, 379);

    // Thirteen slots widen the table by 16 for a scroll bar, and zero slots give no rows at all.
    b.monthSlotCount = 13;
    EXPECT_EQ(b.tables().averages.width, 395) << "room for the scroll bar";
    EXPECT_EQ(b.tables().averages.rows.size(), 13u);
    b.monthSlotCount = 0;
    EXPECT_TRUE(b.tables().averages.rows.empty());

    // Rows instead of months: the day of a row's date, whatever follows it.
    b.chart.AvgMonthly = false;
    b.monthSlotCount = 2;
    b.stats.slotLabels[0] = "2008/05/02" + sjis("(金)");
    b.stats.slotLabels[1] = "";
    // An empty label gives a single space, and a date label gives its month and day.
    t = b.tables();
    EXPECT_EQ(t.averages.rows[0][0], " ") << "a slot without a row";
    EXPECT_EQ(t.averages.rows[1][0], " 05/02");
}

TEST(DataBrowser, HighAndLowGamesOfTheListedOrSelectedRows) {
    const ScoreBook book = bookOf(record("20080501", "100,240,250,150") + record("20080502", " 99,300") +
                                  record("20080503", "101,239"));
    ViewState s;
    s.kind = PeriodKind::Month;
    s.reference = {2008, 5, 1};
    s.today = {2008, 5, 31};
    // Eight games in all: 100, 240, 250, 150, 99, 300, 101 and 239; row 1 holds 99 and 300.
    const ListResult list = listPass(book, s, ViewOptions{});
    struct Case {
        const char* what;
        bool score, less;
        std::vector<int> selected;
        std::optional<HighLowLine> line;
    };
    // High games are 240 and up: 240, 250 and 300 make 3 of 8 = 37.5 %. 以下 counts 100 and 99, 25.0
    // %, while 未満 counts only 99, 12.5 %. Selecting row 1 counts only its 99 and 300, 1 of 2 each.
    const Case cases[] = {
        {"以下: 100 is low", true, true, {}, HighLowLine{"240 以上", "3 G", "( 37.5 % )", "100 以下", "2 G", "( 25.0 % )"}},
        {"未満: 100 is not", true, false, {}, HighLowLine{"240 以上", "3 G", "( 37.5 % )", "100 未満", "1 G", "( 12.5 % )"}},
        {"selected rows only", true, true, {1}, HighLowLine{"240 以上", "1 G", "( 50.0 % )", "100 以下", "1 G", "( 50.0 % )"}},
        {"colours of games off", false, true, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        Browse b;
        b.rows = list.rows;
        b.selected = c.selected;
        b.colours.Score = c.score;
        b.colours.ScoreLess = c.less;
        const auto line = b.tables().highLow;
        ASSERT_EQ(line.has_value(), c.line.has_value()) << c.what;
        if (!line) continue;
        EXPECT_EQ((std::vector<std::string>{line->highLabel, line->highCount, line->highPercent, line->lowLabel,
                                            line->lowCount, line->lowPercent}),
                  (std::vector<std::string>{c.line->highLabel, c.line->highCount, c.line->highPercent,
                                            c.line->lowLabel, c.line->lowCount, c.line->lowPercent}))
            << c.what;
    }
    // No games: the form's texts stay.
    Browse none;
    // With no rows the labels keep their asterisk placeholders.
    const auto line = none.tables().highLow;
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ((std::vector<std::string>{line->highLabel, line->highCount, line->highPercent, line->lowLabel}),
              (std::vector<std::string>{"*** 以上", "***** G", "(***.* % )", "*** 以下"}));
}

TEST(DataBrowser, TablesOfTheListAndStatisticsPasses) {
    // Two days in May, one in April, rows of a three-month view.
    const ScoreBook book = bookOf(record("20080502", "200,180,160,150") + record("20080503", " 95") +
                                  record("20080410", "300,280,260"));
    ViewState s;
    s.kind = PeriodKind::QuarterYear;
    s.reference = {2008, 5, 1};
    s.today = {2008, 5, 31};
    const ViewOptions o;
    // listPass gives the rows and month slots, and statisticsPass turns them into the statistics
    // the tables read.
    const ListResult list = listPass(book, s, o);
    Browse b;
    b.stats = statisticsPass(list, s, o);
    b.monthSlotCount = list.monthSlotCount;
    b.rows = list.rows;
    const DataBrowserTables t = b.tables();
    ASSERT_EQ(t.averages.rows.size(), 12u);
    // April's three games fill one column each. May's first column holds 200, 150 and 95, 445 / 3
    // = 148.33, and its last column all five games, 785 / 5 = 157.00.
    EXPECT_EQ(t.averages.rows[10], (DataRow{" 08/04", "1-300.00", "1-280.00", "1-260.00", "3-280.00"}));
    EXPECT_EQ(t.averages.rows[11], (DataRow{" 08/05", "3-148.33", "1-180.00", "1-160.00", "5-157.00"}));
    // Totals: 300 + 200 + 150 + 95 = 745 and 745 / 4 = 186.25; all eight games give 1625 / 8 =
    // 203.125, shown as 203.13.
    EXPECT_EQ(t.averages.total, (DataRow{" 全　体", "4-186.25", "2-230.00", "2-210.00", "8-203.13"}));
    EXPECT_EQ(t.distribution.rows[9][1], "1(25.0)") << "95 among four first games";
    // 203 lies in class 20, so the scroll row is 26 by the class-plus-six rule seen in
    // TheRowScrolledIntoView.
    EXPECT_EQ(t.distribution.scrollRow, 26) << "1625 / 8 = 203";
}

}  // namespace
}  // namespace pinzo
