/*
 * Tests the statistics pipeline of a score book. It covers how averages are formatted, how stored
 * settings become view options, how reference dates and navigation work, and the two passes that
 * build a view. Books are parsed from record text with record() and bookOf(). listPass turns a
 * book, a ViewState from stateFor and ViewOptions into a ListResult: period bounds, caption, rows
 * and month slots. statisticsPass reads that ListResult, so it always runs after listPass, and
 * produces summaries, category sums, score distributions and month-slot tables. The last test runs
 * many random views as a property check that the month tables and the summary agree.
 */
#include "core/statistics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

#include "core/score_file.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;

// Each average is shown in two forms. In the decimal form, 1622/9 = 180.22… is written as
// "180.22", right-aligned in six characters (" 95.00"). In the remainder form, 1622 = 180*9 + 2 is
// written as "180-2". A remainder of zero becomes three blanks, so 540/3 gives "180   ". A
// quotient of zero stays padded: 2/3 gives "  0-2".
TEST(AverageText, BothForms) {
    struct Case {
        long long total, games;
        const char* decimal;
        const char* remainder;
    };
    const Case cases[] = {
        {1622, 9, "180.22", "180-2"},  {540, 3, "180.00", "180   "}, {95, 1, " 95.00", " 95   "},
        {1445, 8, "180.63", "180-5"},  // 180.625 is exact in single precision: rounds up
        {2, 3, "  0.67", "  0-2"},     {3000, 10, "300.00", "300   "}, {7, 1, "  7.00", "  7   "},
    };
    // Both forms are checked for every case, and the streamed total/games identifies a failing
    // case.
    for (const auto& c : cases) {
        EXPECT_EQ(averageText(c.total, c.games, true), c.decimal) << c.total << "/" << c.games;
        EXPECT_EQ(averageText(c.total, c.games, false), c.remainder) << c.total << "/" << c.games;
    }
}

// With default-constructed settings, the options come out as no close day (-1), page mode, oldest
// first, decimal averages and monthly averaging. The later steps change one stored field at a time
// and check the option that follows from it.
TEST(ViewOptions, FromTheStoredSettings) {
    SetupSettings setup;
    ChartSettings chart;
    ViewOptions o = viewOptionsFrom(setup, chart);
    EXPECT_EQ(o.closeDay, -1);
    EXPECT_EQ(o.calc, CalcMode::Page);
    EXPECT_TRUE(o.dateAscending);
    EXPECT_TRUE(o.decimalPoint);
    EXPECT_TRUE(o.avgMonthly);
    setup.CloseDay = 20;
    setup.Culc = 2;
    setup.Order = 2;
    chart.PointStep = true;
    o = viewOptionsFrom(setup, chart);
    EXPECT_EQ(o.closeDay, 20);
    EXPECT_EQ(o.calc, CalcMode::Record);
    EXPECT_FALSE(o.dateAscending);
    EXPECT_TRUE(o.pointStep5);
    // A stored close day of 10 is expected to give -1, the month-end form, unlike 20 above. Culc 1
    // maps to NextPage, just as 2 mapped to Record.
    setup.CloseDay = 10;
    setup.Culc = 1;
    EXPECT_EQ(viewOptionsFrom(setup, chart).closeDay, -1);
    EXPECT_EQ(viewOptionsFrom(setup, chart).calc, CalcMode::NextPage);
}

// With close day 20, the 25th is past the close, so the start-up reference moves a month on to the
// 25th of April. The 20th itself stays. With the flag set and no close day, 31 March goes back a
// month and is clamped to 29 February, since 2008 is a leap year.
TEST(ReferenceDate, StartUpAndTabChange) {
    EXPECT_EQ(startupReferenceDate({2008, 3, 25}, false, 20), (Date{2008, 4, 25})) << "past the close day";
    EXPECT_EQ(startupReferenceDate({2008, 3, 20}, false, 20), (Date{2008, 3, 20}));
    EXPECT_EQ(startupReferenceDate({2008, 3, 31}, true, -1), (Date{2008, 2, 29}));

    // shift is an output: it reports how many months the normalisation moved. With close day 20,
    // 14 March lies in the accounting month 21 Feb to 20 Mar, so the reference becomes 21 February
    // and shift is -1.
    int shift = 0;
    Date r = normaliseReferenceDate({2008, 3, 14}, 20, shift);
    EXPECT_EQ(r, (Date{2008, 2, 21}));
    EXPECT_EQ(shift, -1);
    // Normalising a date that is already in close-day form leaves it unchanged.
    r = normaliseReferenceDate(r, 20, shift);
    EXPECT_EQ(r, (Date{2008, 2, 21})) << "stays in the close-day form";
    // Going back to month end maps 21 February to 1 March, the calendar month that names the same
    // accounting month, and shift becomes +1.
    r = normaliseReferenceDate(r, -1, shift);
    EXPECT_EQ(r, (Date{2008, 3, 1})) << "month end shows the same accounting month";
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(normaliseReferenceDate(r, -1, shift), (Date{2008, 3, 1}));
    // Close day 25 takes 1 March to 26 February, the day after the previous close.
    EXPECT_EQ(normaliseReferenceDate(r, 25, shift), (Date{2008, 2, 26}));
}

// Each expected value holds five flags, compared as a whole. Life enables none of them. At January
// 1980, the floor of the data range, the first two are off. Near the end of 2079 the trailing ones
// are off, and how many depends on the length of the period.
TEST(Navigation, EnablingRules) {
    using N = NavigationEnabled;
    const struct {
        PeriodKind kind;
        Date r;
        N expected;
    } cases[] = {
        {PeriodKind::Life, {2008, 5, 1}, N{}},
        {PeriodKind::Year, {2008, 5, 1}, N{true, false, true, false, true}},
        {PeriodKind::Month, {2008, 5, 1}, N{true, true, true, true, true}},
        {PeriodKind::Month, {1980, 1, 1}, N{false, false, true, true, true}},
        {PeriodKind::Month, {1980, 2, 1}, N{false, true, true, true, true}},
        {PeriodKind::QuarterYear, {2079, 12, 1}, N{true, true, true, false, false}},
        {PeriodKind::HalfYear, {2079, 11, 1}, N{true, true, true, true, false}},
    };
    // number() streams the reference date so a failure names its case.
    for (const auto& c : cases) EXPECT_EQ(navigationEnabled(c.kind, c.r), c.expected) << c.r.number();
}

// Builds a view state whose current year and month are taken from today, so the three always
// agree. today defaults to 10 May 2008, and tests that need another "now" pass it explicitly.
ViewState stateFor(PeriodKind kind, Date reference, Date today = {2008, 5, 10}) {
    ViewState s;
    s.kind = kind;
    s.reference = reference;
    s.today = today;
    s.currentYear = today.year;
    s.currentMonth = today.month;
    return s;
}

// Runs listPass on an empty book, so only the period bounds and caption are checked. The end date
// is exclusive: the year 2008 ends at 2009/01/01, while the long caption shows 12/31. Close day 20
// with reference 21 February spans 2007/12/21 to 2008/12/21. A fiscal year that contains January
// 2008 runs from April 2007 and is labelled 2007.
TEST(Period, StartEndAndCaption) {
    struct Case {
        const char* what;
        PeriodKind kind;
        Date reference;
        int closeDay;
        bool fiscal, shortForm;
        Date start, end;
        const char* caption;
    };
    const Case cases[] = {
        {"year, long form", PeriodKind::Year, {2008, 3, 1}, -1, false, false, {2008, 1, 1}, {2009, 1, 1},
         "年間スコア [2008年01月01日～2008年12月31日]"},
        {"year, close day 20, March", PeriodKind::Year, {2008, 2, 21}, 20, false, true, {2007, 12, 21}, {2008, 12, 21},
         "年間スコア [2008年度]"},
        {"fiscal year, January 2008", PeriodKind::Year, {2008, 1, 1}, -1, true, true, {2007, 4, 1}, {2008, 4, 1},
         "年間スコア [2007年度]"},
        {"month, close day 20", PeriodKind::Month, {2008, 3, 21}, 20, false, true, {2008, 3, 21}, {2008, 4, 21},
         "月間スコア [2008年04月度]"},
        {"month, month end", PeriodKind::Month, {2008, 3, 1}, -1, false, true, {2008, 3, 1}, {2008, 4, 1},
         "月間スコア [2008年03月]"},
        {"3 months", PeriodKind::QuarterYear, {2008, 3, 1}, -1, false, true, {2008, 1, 1}, {2008, 4, 1},
         "３ヵ月スコア [2008年01月～2008年03月]"},
        {"12 months, close day 20", PeriodKind::FullYear, {2008, 2, 21}, 20, false, true, {2007, 3, 21},
         {2008, 3, 21}, "1ヵ年スコア [2007年04月度～2008年03月度]"},
        {"6 months, long form", PeriodKind::HalfYear, {2008, 3, 1}, -1, false, false, {2007, 10, 1}, {2008, 4, 1},
         "６ヵ月スコア [2007年10月01日～2008年03月31日]"},
    };
    const ScoreBook empty;
    for (const auto& c : cases) {
        ViewOptions o;
        o.closeDay = c.closeDay;
        o.fiscalYear = c.fiscal;
        o.shortPeriod = c.shortForm;
        // Captions are CP932 bytes, so they are converted to UTF-8 before being compared with the
        // literals.
        const ListResult list = listPass(empty, stateFor(c.kind, c.reference), o);
        EXPECT_EQ(list.start, c.start) << c.what;
        EXPECT_EQ(list.end, c.end) << c.what;
        EXPECT_EQ(cp932ToUtf8(list.caption), c.caption) << c.what;
    }
}

// A record in the score file's form; games as given.
std::string record(const std::string& date, const std::string& score, const char* centre = "C",
                   const char* event = "E") {
    // Each field is on its own CRLF line: date, centre, event, score, then kMemoLines empty memo
    // lines. Centre and event go through sjis into the file's encoding. Date and score are ASCII
    // and used exactly as given.
    std::string out = date + "\r\n" + sjis(centre) + "\r\n" + sjis(event) + "\r\n" + score + "\r\n";
    for (int i = 0; i < kMemoLines; ++i) out += "\r\n";
    return out;
}

// A failed parse records a test failure but still returns the book, so the test's later
// expectations still run.
ScoreBook bookOf(const std::string& bytes) {
    ScoreBook book;
    EXPECT_EQ(readScoreBook(bytes, book).status, LoadStatus::Loaded);
    return book;
}

// The lifetime span starts at the fixed floor of 1980/01/01, not at the first record in 1995. It
// ends on the first day of the month after today's month. That gives 28*12 + 5 = 341 month slots.
TEST(Lifetime, FloorAndCaptionFromTheFirstDataMonth) {
    const ScoreBook book = bookOf(record("19950317", "150") + record("20080502", "180"));
    const ViewState s = stateFor(PeriodKind::Life, {2008, 5, 1});
    ViewOptions o;
    const ListResult list = listPass(book, s, o);
    EXPECT_EQ(list.start, (Date{1980, 1, 1}));
    EXPECT_EQ(list.end, (Date{2008, 6, 1}));
    EXPECT_EQ(list.monthSlotCount, 341) << "1980/01 .. 2008/05";
    // With a close day the floor leaves the accounting month of January 1980
    // in the span: its early days belong to it.
    ViewOptions closeDay;
    // With a close day, a record dated 5 January 1980 must still be listed. It is expected in the
    // last slot, so the slot count is its slot plus one.
    closeDay.closeDay = 20;
    const ScoreBook early = bookOf(record("19800105", "150"));
    const ListResult withClose = listPass(early, stateFor(PeriodKind::Life, {2008, 1, 21}, {2008, 2, 10}), closeDay);
    ASSERT_EQ(withClose.rows.size(), 1u);
    EXPECT_EQ(withClose.monthSlotCount, withClose.rows[0].slot + 1);
    // Unlike list.start, the statistics' lifetime start is the first day of the first month that
    // holds data.
    const Statistics st = statisticsPass(list, s, o);
    EXPECT_EQ(st.lifetimeStart, (Date{1995, 3, 1}));
    EXPECT_EQ(cp932ToUtf8(st.lifetimeCaption), "生涯スコア [1995年03月01日～2008年05月31日]");
    // The short form with a close day names accounting months (年月度) instead of full dates.
    o.shortPeriod = true;
    o.closeDay = 20;
    EXPECT_EQ(cp932ToUtf8(statisticsPass(listPass(book, s, o), s, o).lifetimeCaption),
              "生涯スコア [1995年03月度～2008年05月度]");
}

// Reads the given columns of one row as UTF-8, for compact comparisons.
std::vector<std::string> cells(const ScoreRow& row, std::initializer_list<int> columns) {
    std::vector<std::string> out;
    for (int c : columns) out.push_back(cp932ToUtf8(row.cellText(c)));
    return out;
}

// A single page of 8 games. With week set, the date gains its weekday (2 May 2008 was a Friday).
TEST(Rows, ColumnsOfAPage) {
    const ScoreBook book = bookOf(record("20080502", "189,201, 95,300,  7,100,120,130", "ボウル西", "練習"));
    ViewOptions o;
    o.week = true;
    const ListResult list = listPass(book, stateFor(PeriodKind::Month, {2008, 5, 1}), o);
    ASSERT_EQ(list.rows.size(), 1u);
    // Games are grouped in threes with a subtotal after each group: 189+201+95 = 485, 300+7+100 =
    // 407, and 120+130 = 250 with "---" for the empty ninth game. The total is 1142 and the
    // average is 1142/8 = 142.75.
    const std::vector<std::string> expected{"2008/05/02(金)", "ボウル西", "練習", "189", "201", " 95", "485", "300",
                                            "  7", "100", "407", "120", "130", "---", "250", "1142", "142.75",
                                            "8", "1142", "8", "1", "0", "0", "", ""};
    std::vector<std::string> all;
    for (int c = 0; c < kColumns; ++c) all.push_back(cp932ToUtf8(list.rows[0].cellText(c)));
    EXPECT_EQ(all, expected);
}

// The first 2 May record ends in a comma, so it chains to the next 2 May page.
TEST(Rows, EveryTextOfTheListInEachMode) {
    // Chains of two days, the remainder form, totals above and below 1000
    // written with and without the leading blank, the page digit, the key
    // line index and the slots, newest and oldest first.
    const ScoreBook book = bookOf(record("20080503", "200,200,200", "北ボウル", "練習") +
                                  record("20080502", "100,120,130,140,150,160,170,180,190,") +
                                  record("20080502", " 95,  7") + record("20080504", "300") + record("20080504", "100"));
    struct Case {
        const char* what;
        CalcMode calc;
        bool decimalPoint, dateAscending, avgMonthly, week;
        std::vector<std::string> rows;
    };
    // In Record mode the running total sits on a day's last page. The 2 May pair gives 1340+102 =
    // 1442 over 11 games, which is 131*11 + 1, shown as "131-1" or as 131.09. On 4 May, newest
    // first, the second row carries 400 over 2 games.
    const Case cases[] = {
        {"pages, decimal, oldest first, months", CalcMode::Page, true, true, true, false,
         {"2008/05/02|C|E|100|120|130|350|140|150|160|450|170|180|190|540|1340|148.89|9|1340|09|1|12|0||",
          "2008/05/02|C|E| 95|  7|---|102|---|---|---|---|---|---|---|---| 102| 51.00|2| 102|2|2|24|0||",
          "2008/05/03|北ボウル|練習|200|200|200|600|---|---|---|---|---|---|---|---| 600|200.00|3| 600|3|1|0|0||",
          "2008/05/04|C|E|300|---|---|300|---|---|---|---|---|---|---|---| 300|300.00|1| 300|1|1|36|0||",
          "2008/05/04|C|E|100|---|---|100|---|---|---|---|---|---|---|---| 100|100.00|1| 100|1|2|48|0||"}},
        {"records, remainder, newest first, rows", CalcMode::Record, false, false, false, true,
         {"2008/05/04(日)|C|E|300|---|---|300|---|---|---|---|---|---|---|---|||| 300|1|1|36|0||",
          "2008/05/04(日)|C|E|100|---|---|100|---|---|---|---|---|---|---|---|400|200   |2| 100|1|2|48|0||",
          "2008/05/03(土)|北ボウル|練習|200|200|200|600|---|---|---|---|---|---|---|---| 600|200   |3| 600|3|1|0|1||",
          "2008/05/02(金)|C|E|100|120|130|350|140|150|160|450|170|180|190|540||||1340|09|1|12|2||",
          "2008/05/02(金)|C|E| 95|  7|---|102|---|---|---|---|---|---|---|---|1442|131-1|11| 102|2|2|24|2||"}},
        {"next page, decimal, newest first, rows", CalcMode::NextPage, true, false, false, false,
         {"2008/05/04|C|E|300|---|---|300|---|---|---|---|---|---|---|---| 300|300.00|1| 300|1|1|36|0||",
          "2008/05/04|C|E|100|---|---|100|---|---|---|---|---|---|---|---| 100|100.00|1| 100|1|2|48|1||",
          "2008/05/03|北ボウル|練習|200|200|200|600|---|---|---|---|---|---|---|---| 600|200.00|3| 600|3|1|0|2||",
          "2008/05/02|C|E|100|120|130|350|140|150|160|450|170|180|190|540||||1340|09|1|12|3||",
          "2008/05/02|C|E| 95|  7|---|102|---|---|---|---|---|---|---|---|1442|131.09|11| 102|2|2|24|3||"}},
    };
    for (const auto& c : cases) {
        ViewOptions o;
        o.calc = c.calc;
        o.decimalPoint = c.decimalPoint;
        o.dateAscending = c.dateAscending;
        o.avgMonthly = c.avgMonthly;
        o.week = c.week;
        const ListResult list = listPass(book, stateFor(PeriodKind::Month, {2008, 5, 1}), o);
        std::vector<std::string> rows;
        for (const ScoreRow& row : list.rows) {
            std::string text;
            for (int col = 0; col < kColumns; ++col) {
                // Builds one pipe-joined line per row so a whole list can be compared at once.
                text += (col ? "|" : "") + cp932ToUtf8(row.cellText(col));
                // The readers that take numbers from the row see what the text says.
                EXPECT_EQ(row.cellNumber(col, -7), cellNumber(row.cellText(col), -7)) << c.what << " column " << col;
                // cellEmpty must agree with the emptiness of the text in every column.
                EXPECT_EQ(row.cellEmpty(col), row.cellText(col).empty()) << c.what << " column " << col;
            }
            rows.push_back(text);
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST(Rows, EachRowKeepsItsOwnNamesWhereManyDiffer) {
    // Runs of pages with the same names and many different ones, longer
    // than a string holds in itself: the rows' shared store grows while
    // the pass fills it.
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> expected;
    for (int day = 1; day <= 28; ++day) {
        for (int page = 0; page < 3; ++page) {
            // day % 7 + page / 2 gives pages 0 and 1 of a day the same centre and page 2 another,
            // so runs of equal names mix with many different ones.
            const std::string centre = "ボウリングセンター" + std::to_string(day % 7 + page / 2);
            const std::string event = "月例リーグ戦" + std::to_string(day);
            char date[9];
            std::snprintf(date, sizeof date, "200805%02d", day);
            bytes += record(date, "150", centre.c_str(), event.c_str());
            expected.emplace_back(centre, event);
        }
    }
    // Rows are expected in file order: dates ascend by default and the pages of a day keep their
    // order.
    const ListResult list = listPass(bookOf(bytes), stateFor(PeriodKind::Month, {2008, 5, 1}, {2008, 5, 31}), ViewOptions{});
    std::vector<std::pair<std::string, std::string>> names;
    for (const ScoreRow& row : list.rows) {
        names.emplace_back(cp932ToUtf8(row.cellText(ColCentre)), cp932ToUtf8(row.cellText(ColEvent)));
    }
    EXPECT_EQ(names, expected);
}

// The 30 April record lies outside May, so four rows are listed.
TEST(Rows, FilterFutureAndOrder) {
    const ScoreBook book = bookOf(record("20080502", "100") + record("20080503", "110", "Alpha Lanes") +
                                  record("20080502", "120") + record("20080520", "130") + record("20080430", "140"));
    ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1});
    ViewOptions o;
    o.dateAscending = false;
    ListResult list = listPass(book, s, o);
    std::vector<std::string> order;
    for (const auto& r : list.rows) order.push_back(r.cellText(ColDate) + "/" + r.cellText(ColPage));
    // Newest first reverses the days but not the pages within a day: page 1 of 2 May still comes
    // before page 2.
    EXPECT_EQ(order, (std::vector<std::string>{"2008/05/20/1", "2008/05/03/1", "2008/05/02/1", "2008/05/02/2"}));
    o.dateAscending = true;
    list = listPass(book, s, o);
    order.clear();
    for (const auto& r : list.rows) order.push_back(r.cellText(ColDate) + "/" + r.cellText(ColPage));
    EXPECT_EQ(order, (std::vector<std::string>{"2008/05/02/1", "2008/05/02/2", "2008/05/03/1", "2008/05/20/1"}));

    // The page of the 20th lies after today (the 10th): listed, not counted.
    const Statistics st = statisticsPass(list, s, o);
    // Only 100+110+120 = 330 counts; the 130 of the 20th is still in the future.
    EXPECT_EQ(st.summary.games, "3");
    EXPECT_EQ(st.summary.total, "330");

    // Center1 alone is a substring match, so only "Alpha Lanes" passes. CenterSelect 1 turns the
    // condition into an exclusion, leaving 3 rows. Making it exact as well excludes nothing, so
    // all 4 rows stay.
    DatabaseView view;
    view.Center1 = "Alpha";
    s.view = &view;
    EXPECT_EQ(listPass(book, s, o).rows.size(), 1u);
    view.CenterSelect = 1;
    EXPECT_EQ(listPass(book, s, o).rows.size(), 3u);
    view.CenterWord = true;
    EXPECT_EQ(listPass(book, s, o).rows.size(), 4u) << "no name equals Alpha exactly";
}

// filterFlags returns one pass/fail flag per record, in file order.
TEST(DatabaseFilter, CentreAndEventConditions) {
    const ScoreBook book = bookOf(record("20080501", "100", "北ボウル", "練習") +
                                  record("20080502", "100", "南ボウル", "リーグ戦") +
                                  record("20080503", "100", "北ボウル", "リーグ戦") +
                                  record("20080504", "100", "東レーン", "練習会"));
    struct Case {
        const char* what;
        std::array<const char*, 3> centres;
        std::array<const char*, 3> events;
        int centreExclude;
        bool centreExact, eventExclude, eventExact;
        std::vector<bool> expected;
    };
    // An empty first word disables the list even if later words are filled. Matching is a
    // substring test unless the exact flag is set. Spaces are not trimmed, so "北ボウル " matches
    // nothing.
    const Case cases[] = {
        {"no conditions", {"", "", ""}, {"", "", ""}, 0, 0, false, false, {true, true, true, true}},
        {"substring", {"ボウル", "", ""}, {"", "", ""}, 0, 0, false, false, {true, true, true, false}},
        {"any of three", {"北", "東", ""}, {"", "", ""}, 0, 0, false, false, {true, false, true, true}},
        {"first empty imposes nothing", {"", "北", ""}, {"", "", ""}, 0, 0, false, false, {true, true, true, true}},
        {"exclude", {"北", "", ""}, {"", "", ""}, 1, 0, false, false, {false, true, false, true}},
        {"exact", {"北", "", ""}, {"", "", ""}, 0, 1, false, false, {false, false, false, false}},
        {"both tests", {"北", "", ""}, {"リーグ", "", ""}, 0, 0, false, false, {false, false, true, false}},
        {"exact event", {"", "", ""}, {"練習", "", ""}, 0, 0, false, true, {true, false, false, false}},
        {"event exclude", {"", "", ""}, {"練習", "", ""}, 0, 0, true, false, {false, true, true, false}},
        {"centre excluded, event kept", {"北", "", ""}, {"リーグ", "", ""}, 1, 0, false, false, {false, true, false, false}},
        {"both excluded", {"北", "", ""}, {"練習", "", ""}, 1, 0, true, false, {false, true, false, false}},
        {"whole names in both lists", {"北ボウル", "東レーン", ""}, {"練習", "リーグ戦", ""}, 0, 1, false, true, {true, false, true, false}},
        {"whole event, excluded", {"ボウル", "", ""}, {"練習", "", ""}, 0, 0, true, true, {false, true, true, false}},
        {"no trimming", {"北ボウル ", "", ""}, {"", "", ""}, 0, 0, false, false, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        DatabaseView v;
        v.Center1 = sjis(c.centres[0]);
        v.Center2 = sjis(c.centres[1]);
        v.Center3 = sjis(c.centres[2]);
        v.Event1 = sjis(c.events[0]);
        v.Event2 = sjis(c.events[1]);
        v.Event3 = sjis(c.events[2]);
        // CenterSelect is an int and the other three are bools; a nonzero value selects exclusion.
        v.CenterSelect = c.centreExclude;
        v.CenterWord = c.centreExact;
        v.EventSelect = c.eventExclude;
        v.EventWord = c.eventExact;
        EXPECT_EQ(filterFlags(book, &v), c.expected) << c.what;
    }
}

// Three modes on the same day. Page mode totals each page on its own. NextPage moves page 1's 900
// onto page 2, giving 1800/18. Record puts the whole day on its last page: 1950/19 = 102.63.
TEST(ChainTotals, ThreeModes) {
    const std::string nine = "100,100,100,100,100,100,100,100,100";
    // A day of three pages; only page 1 goes on to page 2.
    const ScoreBook book = bookOf(record("20080502", nine + ",") + record("20080502", nine) + record("20080502", "150"));
    const ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1});
    struct Case {
        CalcMode mode;
        std::vector<std::vector<std::string>> totals;  // total, average, games per page
    };
    const Case cases[] = {
        {CalcMode::Page, {{" 900", "100.00", "9"}, {" 900", "100.00", "9"}, {" 150", "150.00", "1"}}},
        {CalcMode::NextPage, {{"", "", ""}, {"1800", "100.00", "18"}, {" 150", "150.00", "1"}}},
        {CalcMode::Record, {{"", "", ""}, {"", "", ""}, {"1950", "102.63", "19"}}},
    };
    for (const auto& c : cases) {
        ViewOptions o;
        o.calc = c.mode;
        const ListResult list = listPass(book, s, o);
        ASSERT_EQ(list.rows.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(cells(list.rows[i], {ColTotal, ColAverage, ColGames}), c.totals[i]) << static_cast<int>(c.mode) << " page " << i + 1;
        }
        // The games cell of the continuing page is expected as "09", and that of the page ending
        // the chain as "9".
        EXPECT_EQ(list.rows[0].cellText(ColGameA), "09");
        EXPECT_EQ(list.rows[1].cellText(ColGameA), "9");
        // The summary counts pages, whatever the mode.
        EXPECT_EQ(statisticsPass(list, s, o).summary.games, "19");
    }
}

// Two chained pages and a closing one: only the last row shows 900+900+150+160 = 2110 over 20
// games, an average of 105.50.
TEST(ChainTotals, NextPageChainOfThreePages) {
    const std::string nine = "100,100,100,100,100,100,100,100,100";
    const ScoreBook book = bookOf(record("20080502", nine + ",") + record("20080502", nine + ",") +
                                  record("20080502", "150,160"));
    const ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1});
    ViewOptions o;
    o.calc = CalcMode::NextPage;
    const ListResult list = listPass(book, s, o);
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(cells(list.rows[0], {ColTotal, ColAverage, ColGames}), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(cells(list.rows[1], {ColTotal, ColAverage, ColGames}), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(cells(list.rows[2], {ColTotal, ColAverage, ColGames}),
              (std::vector<std::string>{"2110", "105.50", "20"}));
}

// 279 occurs on 1 May and on 3 May. A series is three consecutive games on a page. The sums are
// 509 on 1 May, 479 on 3 May and 630 and 720 on 2 May. The total is 479+509+1880 = 2868 over 14
// games, and 2868/14 = 204.857… rounds to 204.86.
TEST(Summary, HighGameHighSeriesAndCategories) {
    const ScoreBook book = bookOf(record("20080503", "279,100,100", "Late", "L") +
                                  record("20080501", "120,279,110", "Early", "E") +
                                  record("20080502", "200,210,220,230,240,250,260,270", "Eight", "X"));
    const ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1});
    ViewOptions o;
    const ListResult list = listPass(book, s, o);
    const Statistics st = statisticsPass(list, s, o);
    EXPECT_EQ(st.summary.scope, sjis("全体"));
    EXPECT_EQ(st.summary.highGame, "279");
    // The hint joins centre and event with two spaces and ends with "|".
    EXPECT_EQ(st.summary.highGameDate, "[ 2008/05/01 ]") << "the earlier of two equal games";
    EXPECT_EQ(st.summary.highGameHint, "Early  E|");
    // 200+210+220 and 230+240+250 are complete; 260 and 270 are not a series.
    EXPECT_EQ(st.summary.highSeries, "720");
    EXPECT_EQ(st.summary.highSeriesDate, "[ 2008/05/02 ]");
    EXPECT_EQ(st.summary.games, "14");
    EXPECT_EQ(st.summary.total, "2868");
    EXPECT_EQ(st.summary.average, "204.86");
    // Games 7 and 8 of the 8-game page: categories 0, 3 and 5 only.
    EXPECT_EQ(st.categorySums[0], 2868);
    EXPECT_EQ(st.categorySums[1], 2868 - 260 - 270);
    EXPECT_EQ(st.categorySums[3], 279 + 120 + 200 + 230 + 260);
    EXPECT_EQ(st.categorySums[5], 100 + 279 + 210 + 240 + 270);
    // Category 2 sums the first game of each complete series and category 6 the third, so games 7
    // and 8 are in neither.
    EXPECT_EQ(st.categorySums[2], 279 + 120 + 200 + 230);
    EXPECT_EQ(st.categorySums[6], 100 + 110 + 220 + 250);
    // Distribution classes are ten points wide: class 27 holds 270 to 279, and 220 falls in class
    // 22.
    EXPECT_EQ(st.distribution[0][27], 3) << "279, 279 and 270 in the class 270..279";
    EXPECT_EQ(st.distribution[6][22], 1);
}

// Today's games count (the day is not over, but they are bowled); those of
// tomorrow do not, in the summary, the high scores and the charts' tables.
TEST(Summary, GamesDatedTodayCountThoseOfTomorrowDoNot) {
    // Today is 10 May. The 9th and 10th give 150 + 640 = 790 over 4 games, and 640 is the best
    // series. The 11th is listed but not counted.
    const ScoreBook book = bookOf(record("20080509", "150") + record("20080510", "250,200,190") +
                                  record("20080511", "290,280,270"));
    const ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1}, {2008, 5, 10});
    ViewOptions o;
    const ListResult list = listPass(book, s, o);
    EXPECT_EQ(list.rows.size(), 3u) << "every day is listed";
    const Statistics st = statisticsPass(list, s, o);
    EXPECT_EQ(st.summary.games, "4");
    EXPECT_EQ(st.summary.total, "790");
    EXPECT_EQ(st.summary.highGame, "250");
    EXPECT_EQ(st.summary.highGameDate, "[ 2008/05/10 ]");
    EXPECT_EQ(st.summary.highSeries, "640");
    EXPECT_EQ(st.categorySums[0], 790);

    // A day later the games of the 11th are today's.
    const ViewState next = stateFor(PeriodKind::Month, {2008, 5, 1}, {2008, 5, 11});
    const Statistics later = statisticsPass(listPass(book, next, o), next, o);
    EXPECT_EQ(later.summary.games, "7");
    EXPECT_EQ(later.summary.highGame, "290");
}

// Both pages score a 600 series. The earlier date wins even though it is later in the file.
TEST(Summary, TiesGoToTheEarlierDate) {
    const ScoreBook book = bookOf(record("20080503", "200,200,200", "Late", "L") +
                                  record("20080501", "250,150,200", "Early", "E"));
    const ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1});
    ViewOptions o;
    o.week = true;
    const Statistics st = statisticsPass(listPass(book, s, o), s, o);
    EXPECT_EQ(st.summary.highSeries, "600");
    EXPECT_EQ(st.summary.highSeriesDate, "[ 2008/05/01 ]") << "the weekday is not part of the date";
    EXPECT_EQ(st.summary.highSeriesHint, "Early  E|");
}

// Indices 0 and 2 select the 1 May and 3 May rows: 100+200+120 = 420 over 3 games. The selection
// count reports the two rows.
TEST(Summary, SelectionAndEmptyView) {
    const ScoreBook book = bookOf(record("20080501", "100,200") + record("20080502", "150") + record("20080503", "120"));
    const ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1});
    ViewOptions o;
    const ListResult list = listPass(book, s, o);
    Statistics st = statisticsPass(list, s, o, {0, 2});
    EXPECT_EQ(cp932ToUtf8(st.summary.scope), "選択");
    EXPECT_EQ(st.summary.games, "3");
    EXPECT_EQ(st.summary.total, "420");
    EXPECT_EQ(st.selectedCount, 2);
    st = statisticsPass(list, s, o);
    EXPECT_EQ(cp932ToUtf8(st.summary.scope), "全体");
    EXPECT_EQ(st.summary.games, "4");

    // May 2007 has no records, so every summary field falls back to its placeholder text and
    // hasGames is false.
    const ViewState empty = stateFor(PeriodKind::Month, {2007, 5, 1});
    st = statisticsPass(listPass(book, empty, o), empty, o);
    const Summary& e = st.summary;
    EXPECT_EQ((std::vector<std::string>{e.scope, e.games, e.total, e.average, e.highGame, e.highGameDate, e.highGameHint,
                                        e.highSeries, e.highSeriesDate}),
              (std::vector<std::string>{"", "0", "-----", "------", "---", "[ ----/--/-- ]", "", "---",
                                        "[ ----/--/-- ]"}));
    EXPECT_FALSE(e.hasGames);
}

// With close day 20, the quarter runs from 2007/12/21 to 2008/03/21. The 21 March record belongs
// to April and is left out.
TEST(MonthSlots, MonthAndRowMode) {
    const ScoreBook book = bookOf(record("20080115", "100") + record("20080321", "110") + record("20080320", "120") +
                                  record("20080320", "130") + record("20080320", "140"));
    ViewState s = stateFor(PeriodKind::QuarterYear, {2008, 2, 21});
    ViewOptions o;
    o.closeDay = 20;  // accounting months Jan (12/21-1/20) .. Mar (2/21-3/20); the 21st is April
    s.reference = {2008, 2, 21};
    o.dateAscending = false;
    ListResult list = listPass(book, s, o);
    std::vector<std::string> slots;
    for (const auto& r : list.rows) slots.push_back(r.cellText(ColDate) + ":" + r.cellText(ColSlot));
    // In month mode, slot 0 is the newest accounting month (March) and January is slot 2. All
    // three 20 March pages share slot 0.
    EXPECT_EQ(slots, (std::vector<std::string>{"2008/03/20:0", "2008/03/20:0", "2008/03/20:0", "2008/01/15:2"}));
    EXPECT_EQ(list.monthSlotCount, 12);
    // Today is set to the end of 2008 so every listed game counts. Slot 0 then holds three games
    // and January's slot sums to 100.
    Statistics st = statisticsPass(list, stateFor(PeriodKind::QuarterYear, {2008, 2, 21}, {2008, 12, 31}), o);
    EXPECT_EQ(st.slotLabels[0], "2008/03/01");
    EXPECT_EQ(st.slotLabels[2], "2008/01/01");
    EXPECT_EQ(st.slotCounts[0][0], 3);
    EXPECT_EQ(st.slotSums[0][2], 100);

    // Rows instead of months: within a day the higher page is more recent.
    o.avgMonthly = false;
    list = listPass(book, s, o);
    slots.clear();
    for (const auto& r : list.rows) slots.push_back(r.cellText(ColPage) + ":" + r.cellText(ColSlot));
    EXPECT_EQ(slots, (std::vector<std::string>{"1:2", "2:1", "3:0", "1:3"}));
    EXPECT_EQ(list.monthSlotCount, 4);
    st = statisticsPass(list, stateFor(PeriodKind::QuarterYear, {2008, 2, 21}, {2008, 12, 31}), o);
    EXPECT_EQ(st.slotLabels[3], "2008/01/15");
    EXPECT_EQ(st.slotLabels[4], "");
}

// Games of all rows that the month tables hold, category 0.
int gamesInMonthTable(const Statistics& st, int slotCount) {
    int n = 0;
    for (int s = 0; s < std::min(slotCount, kMonthSlots); ++s) n += st.slotCounts[0][static_cast<std::size_t>(s)];
    return n;
}

TEST(MonthSlots, RowModeWhenTheFilterHidesPagesOfADay) {
    // A day's listed pages trade their slots, reversed, whatever their page
    // numbers: no slot below 0 and none of another day.
    struct Case {
        const char* what;
        std::string book;
        std::vector<std::string> slots;  // date:page:slot, newest first
    };
    const Case cases[] = {
        {"page 1 hidden on the newest day",
         record("20080503", "100", "Other") + record("20080503", "110", "C1") + record("20080503", "120", "C1") +
             record("20080502", "130", "C1"),
         {"05/03:2:1", "05/03:3:0", "05/02:1:2"}},
        {"page 1 hidden on an older day",
         record("20080502", "100", "Other") + record("20080502", "110", "C1") + record("20080502", "120", "C1") +
             record("20080501", "130", "C1") + record("20080504", "140", "C1"),
         {"05/04:1:0", "05/02:2:2", "05/02:3:1", "05/01:1:3"}},
        {"page 2 of three hidden",
         record("20080503", "100", "C1") + record("20080503", "110", "Other") + record("20080503", "120", "C1") +
             record("20080502", "130", "C1"),
         {"05/03:1:1", "05/03:3:0", "05/02:1:2"}},
        {"pages 1 and 2 hidden", record("20080503", "100", "Other") + record("20080503", "110", "Other") +
             record("20080503", "120", "C1") + record("20080502", "130", "C1") + record("20080502", "140", "C1"),
         {"05/03:3:0", "05/02:1:2", "05/02:2:1"}},
    };
    // An exact match on "C1" hides every "Other" page. In the first case, pages 2 and 3 of 3 May
    // take slots 1 and 0 and 2 May takes slot 2.
    DatabaseView view;
    view.Center1 = "C1";
    view.CenterWord = true;
    for (const auto& c : cases) {
        const ScoreBook book = bookOf(c.book);
        ViewState s = stateFor(PeriodKind::Month, {2008, 5, 1}, {2008, 5, 31});
        s.view = &view;
        ViewOptions o;
        o.avgMonthly = false;
        o.dateAscending = false;
        const ListResult list = listPass(book, s, o);
        std::vector<std::string> slots;
        for (const auto& r : list.rows)
            slots.push_back(r.cellText(ColDate).substr(5) + ":" + r.cellText(ColPage) + ":" + r.cellText(ColSlot));
        EXPECT_EQ(slots, c.slots) << c.what;
        const Statistics st = statisticsPass(list, s, o);
        // The month tables must hold as many games as the summary counts.
        EXPECT_EQ(gamesInMonthTable(st, list.monthSlotCount), std::stoi(st.summary.games)) << c.what;
    }
}

// Many views of generated books, filtered and not, in every mode: the month
// tables hold every game the summary counts, and in row mode every day has
// slots of its own.
TEST(MonthSlots, TheMonthTablesHoldEveryCountedGame) {
    // The fixed seed makes every run generate the same books and views. pick(n) returns a value
    // from 0 to n-1 by modulo.
    std::mt19937 random(15);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* centres[] = {"North", "South", "NorthEast"};
    const char* events[] = {"League", "Practice", "League B"};
    for (int b = 0; b < 6; ++b) {
        std::string text;
        Date d{2007, 1, 1};
        // 60 dated days, each 1 to 12 days after the last, starting from 2007/01/01. Each has 1 to
        // 3 pages, plus 2 more in one case of eight.
        for (int day = 0; day < 60; ++day) {
            d = addDays(d, 1 + pick(12));
            const int pages = 1 + pick(3) + (pick(8) == 0 ? 2 : 0);
            for (int p = 0; p < pages; ++p) {
                const int games = 1 + pick(9);
                std::string score;
                for (int g = 0; g < games; ++g) {
                    char cell[8];
                    // Scores run from 80 to 300, each padded to three characters, with a comma
                    // before all but the first.
                    std::snprintf(cell, sizeof cell, "%s%3d", g ? "," : "", 80 + pick(221));
                    score += cell;
                }
                // Half of the 9-game pages end in a comma, which chains them to the next page.
                if (games == 9 && pick(2)) score += ",";
                char date[16];
                // number() gives the date as eight digits, the form a record's date line takes.
                std::snprintf(date, sizeof date, "%08d", d.number());
                text += record(date, score, centres[pick(3)], events[pick(3)]);
            }
        }
        const ScoreBook book = bookOf(text);
        // 500 random views per book. Today falls anywhere in 900 days, so some records are in the
        // future. The reference date is normalised for the chosen close day.
        for (int v = 0; v < 500; ++v) {
            ViewOptions o;
            const int closeDays[] = {-1, 15, 20, 25};
            o.closeDay = closeDays[pick(4)];
            o.fiscalYear = pick(2);
            o.calc = static_cast<CalcMode>(pick(3));
            o.avgMonthly = pick(2);
            o.dateAscending = pick(2);
            int shift = 0;
            const Date today = addDays(Date{2007, 1, 1}, pick(900));
            ViewState s = stateFor(static_cast<PeriodKind>(pick(7)),
                                   normaliseReferenceDate(addMonths(Date{2007, 1, 1}, pick(30)), o.closeDay, shift),
                                   today);
            DatabaseView view;
            // Three views in four use a filter. Each list gets 0 to 2 words, and an empty first
            // word means no condition on that list.
            if (pick(4) != 0) {
                std::string* words[] = {&view.Center1, &view.Center2, &view.Center3};
                for (int i = 0, n = pick(3); i < n; ++i) *words[i] = centres[pick(3)];
                std::string* eventWords[] = {&view.Event1, &view.Event2, &view.Event3};
                for (int i = 0, n = pick(3); i < n; ++i) *eventWords[i] = events[pick(3)];
                view.CenterSelect = pick(2);
                view.CenterWord = pick(2);
                view.EventSelect = pick(2);
                view.EventWord = pick(2);
                s.view = &view;
            }
            const ListResult list = listPass(book, s, o);
            std::vector<int> selected;
            for (int r = 0; r < static_cast<int>(list.rows.size()); ++r) {
                if (pick(5) == 0) selected.push_back(r);
            }
            // Half the time the selection is cleared, so the whole view is summarised.
            if (pick(2)) selected.clear();
            const Statistics st = statisticsPass(list, s, o, selected);
            const std::string what = "book " + std::to_string(b) + " view " + std::to_string(v);
            ASSERT_LE(list.monthSlotCount, kMonthSlots) << what;
            // For every category, the games in the distribution classes must equal the games in
            // the month slots.
            for (std::size_t k = 0; k < kCategories; ++k) {
                int counted = 0, inTables = 0;
                for (int n : st.distribution[k]) counted += n;
                for (int slot = 0; slot < list.monthSlotCount; ++slot)
                    inTables += st.slotCounts[k][static_cast<std::size_t>(slot)];
                ASSERT_EQ(inTables, counted) << what << " category " << k;
            }
            // Row mode also needs every slot to be non-negative and to belong to one date. emplace
            // keeps the first date seen for a slot, so a second date shows up as a mismatch.
            if (o.avgMonthly) continue;
            std::map<int, int> dayOfSlot;
            for (const ScoreRow& row : list.rows) {
                ASSERT_GE(row.slot, 0) << what;
                ASSERT_EQ(dayOfSlot.emplace(row.slot, row.date).first->second, row.date)
                    << what << " slot " << row.slot;
            }
        }
    }
}

}  // namespace
}  // namespace pinzo
