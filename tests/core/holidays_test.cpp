/*
 * Tests the holiday calendar from two sides: holidaysOfYear, checked against hand counts and
 * hand-picked dates for 1980–2010, and lawHolidays, which must give the same lists for later
 * years. The two are compared day by day where they overlap. Fixed days, Happy Mondays, equinoxes,
 * substitutes and sandwiched days are checked over 2011–2079. isHoliday must agree with the year
 * lists for every day of 1979–2080, and years outside 1980–2079 have no holidays.
 */
#include "core/holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pinzo {
namespace {

// Dates in slashed form, used only to label failure messages.
std::string text(Date d) { return slashed(d); }

// month * 100 + day of each date, for compact expectations.
std::vector<int> monthDays(const std::vector<Date>& days) {
    std::vector<int> r;
    // February 11 becomes 211, so a year's list reads as plain integers.
    for (const Date d : days) r.push_back(d.month * 100 + d.day);
    return r;
}

// Linear search; the year lists hold only a dozen or so dates.
bool contains(const std::vector<Date>& days, Date d) { return std::find(days.begin(), days.end(), d) != days.end(); }

// Expected counts are indexed by y - 1980. The 31 entries add up to 438, so the final total also
// catches a wrong count in the table itself.
TEST(HolidayTable, CountsPerYear) {
    // Non-zero slots of each row, counted by hand from the table.
    const int counts[] = {12, 13, 12, 12, 12, 12, 13, 13, 13, 14, 14, 15, 14, 14, 14, 14,
                          15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 16, 16, 15};
    int total = 0;
    for (int y = 1980; y <= 2010; ++y) {
        const std::vector<Date> days = holidaysOfYear(y);
        EXPECT_EQ(static_cast<int>(days.size()), counts[y - 1980]) << y;
        // Each year's list must be sorted and hold only dates of that year.
        EXPECT_TRUE(std::is_sorted(days.begin(), days.end())) << y;
        for (const Date d : days) EXPECT_EQ(d.year, y);
        total += static_cast<int>(days.size());
    }
    EXPECT_EQ(total, 438);
}

// The table and the holiday law, computed independently, paint the same red
// days: where they differ the day is a Sunday, except three days off set by
// their own laws that the table never had.
TEST(HolidayTable, AgreesWithTheLawExceptOnSundays) {
    // Weekday 0 is Sunday. Law days that the table lacks are kept only when they fall on another
    // weekday, and table days the law lacks are kept in every case.
    std::vector<Date> lawOnlyWeekdays, tableOnly;
    for (int y = 1980; y <= 2010; ++y) {
        const std::vector<Date> table = holidaysOfYear(y), law = lawHolidays(y);
        for (const Date d : law)
            if (!contains(table, d) && weekday(d) != 0) lawOnlyWeekdays.push_back(d);
        for (const Date d : table)
            if (!contains(law, d)) tableOnly.push_back(d);
    }
    // These are scanned year by year, so the expected dates are listed in year order.
    EXPECT_EQ(lawOnlyWeekdays, (std::vector<Date>{{1989, 2, 24}, {1990, 11, 12}, {1993, 6, 9}}));
    // The table keeps May 4 when it is a Sunday between two holidays.
    EXPECT_EQ(tableOnly, (std::vector<Date>{{1986, 5, 4}, {1997, 5, 4}, {2003, 5, 4}}));
}

// Each case gives its reason, which is printed with the date when the expectation fails.
TEST(HolidayTable, HandCheckedDates) {
    const struct {
        Date date;
        bool holiday;
        const char* why;
    } cases[] = {
        {{1980, 11, 24}, true, "substitute for a Sunday 23rd"},
        {{1980, 11, 23}, false, "the Sunday itself is not in the table"},
        {{1982, 3, 22}, true, "substitute for the vernal equinox"},
        {{1984, 1, 2}, true, "substitute for New Year's Day"},
        {{1985, 5, 4}, false, "before the citizen's holiday"},
        {{1988, 5, 4}, true, "citizen's holiday"},
        {{1988, 4, 29}, true, "the emperor's birthday"},
        {{1988, 12, 23}, false, "not yet the emperor's birthday"},
        {{1989, 12, 23}, true, "the new emperor's birthday"},
        {{1989, 2, 24}, false, "the funeral day is not in the table"},
        {{1995, 7, 20}, false, "marine day starts in 1996"},
        {{1996, 7, 20}, true, "marine day"},
        {{1999, 1, 15}, true, "coming-of-age day fixed"},
        {{2000, 1, 15}, false, "coming-of-age day moved to Monday"},
        {{2000, 1, 10}, true, "second Monday of January"},
        {{2000, 10, 9}, true, "second Monday of October"},
        {{2003, 7, 21}, true, "third Monday of July"},
        {{2003, 9, 15}, true, "third Monday of September"},
        {{2007, 4, 30}, true, "substitute for Showa day"},
        {{2008, 5, 6}, true, "substitute after a Sunday May 4"},
        {{2009, 9, 22}, true, "citizen's holiday in September"},
        {{2010, 3, 22}, true, "substitute for the vernal equinox"},
        {{2010, 12, 23}, true, "the emperor's birthday"},
        {{2010, 12, 24}, false, "an ordinary Friday"},
        {{1979, 1, 1}, false, "before the calendar"},
        {{2080, 1, 1}, false, "after the calendar"},
    };
    for (const auto& c : cases) EXPECT_EQ(isHoliday(c.date), c.holiday) << text(c.date) << ": " << c.why;
}

// Full lists of later years as the official calendars have them.
TEST(LawHolidays, KnownYears) {
    // Days are written as month * 100 + day. For years past the table, both holidaysOfYear and
    // lawHolidays must give exactly these lists.
    const struct {
        int year;
        std::vector<int> days;
    } cases[] = {
        {2011, {101, 110, 211, 321, 429, 503, 504, 505, 718, 919, 923, 1010, 1103, 1123, 1223}},
        {2015, {101, 112, 211, 321, 429, 503, 504, 505, 506, 720, 921, 922, 923, 1012, 1103, 1123, 1223}},
        {2016, {101, 111, 211, 320, 321, 429, 503, 504, 505, 718, 811, 919, 922, 1010, 1103, 1123, 1223}},
        {2018, {101, 108, 211, 212, 321, 429, 430, 503, 504, 505, 716, 811, 917, 923, 924, 1008, 1103, 1123,
                1223, 1224}},
        {2019, {101, 114, 211, 321, 429, 430, 501, 502, 503, 504, 505, 506, 715, 811, 812, 916, 923, 1014,
                1022, 1103, 1104, 1123}},
        {2020, {101, 113, 211, 223, 224, 320, 429, 503, 504, 505, 506, 723, 724, 810, 921, 922, 1103, 1123}},
        {2021, {101, 111, 211, 223, 320, 429, 503, 504, 505, 722, 723, 808, 809, 920, 923, 1103, 1123}},
        {2024, {101, 108, 211, 212, 223, 320, 429, 503, 504, 505, 506, 715, 811, 812, 916, 922, 923, 1014,
                1103, 1104, 1123}},
        {2025, {101, 113, 211, 223, 224, 320, 429, 503, 504, 505, 506, 721, 811, 915, 923, 1013, 1103, 1123,
                1124}},
        {2026, {101, 112, 211, 223, 320, 429, 503, 504, 505, 506, 720, 811, 921, 922, 923, 1012, 1103, 1123}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(monthDays(holidaysOfYear(c.year)), c.days) << c.year;
        EXPECT_EQ(monthDays(lawHolidays(c.year)), c.days) << c.year;
    }
}

TEST(LawHolidays, Equinoxes) {
    // Official days 2011–2027; the formula's days are what later years get.
    const struct {
        int year, vernal, autumnal;
    } cases[] = {
        {2011, 21, 23}, {2012, 20, 22}, {2013, 20, 23}, {2014, 21, 23}, {2015, 21, 23}, {2016, 20, 22},
        {2017, 20, 23}, {2018, 21, 23}, {2019, 21, 23}, {2020, 20, 22}, {2021, 20, 23}, {2022, 21, 23},
        {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2027, 21, 23},
    };
    // Across March 19–23, the only holidays are the vernal day and, when that day is a Sunday, the
    // day after it. For example, 2027-03-21 is a Sunday, so 2027-03-22 must also be a holiday.
    for (const auto& c : cases) {
        for (int day = 19; day <= 23; ++day)
            EXPECT_EQ(isHoliday({c.year, 3, day}), day == c.vernal || (day == c.vernal + 1 && weekday({c.year, 3, c.vernal}) == 0))
                << c.year << "-03-" << day;
        // Only the autumnal day itself is checked; the days around it are not.
        EXPECT_TRUE(isHoliday({c.year, 9, c.autumnal})) << c.year;
    }
}

TEST(LawHolidays, RulesOverEveryLaterYear) {
    for (int y = 2011; y <= 2079; ++y) {
        const std::vector<Date> days = holidaysOfYear(y);
        // ASSERT ends the whole test at the first year whose list is unsorted or holds a date
        // twice, since the later checks rely on neither.
        ASSERT_TRUE(std::is_sorted(days.begin(), days.end())) << y;
        ASSERT_EQ(std::adjacent_find(days.begin(), days.end()), days.end()) << y;
        // Fixed-date days present every year: md / 100 is the month and md % 100 the day, so 1103
        // is November 3.
        for (const int md : {101, 211, 429, 503, 504, 505, 1103, 1123})
            EXPECT_TRUE(contains(days, {y, md / 100, md % 100})) << y << " " << md;
        // The emperor's birthday is on December 23 only through 2018, February 23 is a holiday
        // from 2020, and August 11 is a holiday from 2016 except in 2020 and 2021.
        EXPECT_EQ(contains(days, {y, 12, 23}), y <= 2018) << y;
        EXPECT_EQ(contains(days, {y, 2, 23}), y >= 2020) << y;
        EXPECT_EQ(contains(days, {y, 8, 11}), y >= 2016 && y != 2020 && y != 2021) << y;
        // Happy Mondays: the n-th Monday is the (7n-6)th to (7n)th.
        auto mondayIn = [&](int month, int first) {
            // Exactly one day of the seven starting at first is a Monday (weekday 1). The lambda
            // reports whether that Monday is listed; for example, first = 8 covers days 8–14,
            // which hold the second Monday.
            for (int d = first; d < first + 7; ++d)
                if (weekday({y, month, d}) == 1) return contains(days, {y, month, d});
            return false;
        };
        EXPECT_TRUE(mondayIn(1, 8)) << y;
        EXPECT_TRUE(mondayIn(9, 15)) << y;
        // The July and October Mondays are expected to be absent in 2020 and 2021.
        EXPECT_EQ(mondayIn(7, 15), y != 2020 && y != 2021) << y;
        EXPECT_EQ(mondayIn(10, 8), y != 2020 && y != 2021) << y;
        for (const Date d : days) {
            // Checks with next.year == y stop at December 31, since the following day belongs to
            // the next year's list.
            const Date next = addDays(d, 1);
            // A Sunday holiday makes the next day a holiday too, by its own
            // right or as the substitute.
            if (weekday(d) == 0 && next.year == y) {
                EXPECT_TRUE(contains(days, next)) << text(d) << " has no substitute";
            }
            // No ordinary weekday is squeezed between two holidays.
            if (!contains(days, next) && contains(days, addDays(next, 1)) && next.year == y)
                ADD_FAILURE() << text(next) << " lies between two holidays";
        }
    }
}

TEST(Holidays, TheDayTestAgreesWithTheYearList) {
    // Years 1979 and 2080 bound the calendar from outside, so their lists must be empty.
    for (int y = 1979; y <= 2080; ++y) {
        const std::vector<Date> days = holidaysOfYear(y);
        EXPECT_EQ(days.empty(), y < 1980 || y > 2079) << y;
        // Walks every day of the year until addDays crosses into January of the next year. ASSERT
        // stops at the first disagreement.
        for (Date d{y, 1, 1}; d.year == y; d = addDays(d, 1))
            ASSERT_EQ(isHoliday(d), contains(days, d)) << text(d);
    }
}

}  // namespace
}  // namespace pinzo
