/*
 * Lists the holidays of a year in the Japanese calendar and tells whether a date is one. Years up
 * to kLastTableYear come from a fixed table of month * 100 + day entries. Later years up to
 * kLastCalendarYear are derived by rule in lawHolidays: nationalHolidays supplies the fixed and
 * weekday-based days, then substitute days, citizen's holidays and days off under special laws are
 * added. Years outside the range have none. The code relies on Date ordering for sort, unique and
 * binary_search, and on weekday giving 0 for Sunday.
 */
#include "core/holidays.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace pinzo {

namespace {

struct TableYear {
    int year;
    // The 2008 and 2009 rows fill all 16 slots.
    std::array<int, 16> slots;  // month * 100 + day; 0 = unused
};

// The calendar's table as it stands; it lists substitute days and leaves out
// some holidays that fall on a Sunday (painted red anyway).
constexpr TableYear kTable[] = {
    {1980, {101, 115, 211, 320, 429, 503, 0, 505, 0, 915, 923, 1010, 1103, 1124, 0, 0}},
    {1981, {101, 115, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 0, 0}},
    {1982, {101, 115, 211, 322, 429, 503, 0, 505, 0, 915, 923, 1011, 1103, 1123, 0, 0}},
    {1983, {101, 115, 211, 321, 429, 503, 0, 505, 0, 915, 923, 1010, 1103, 1123, 0, 0}},
    {1984, {102, 116, 211, 320, 430, 503, 0, 505, 0, 915, 924, 1010, 1103, 1123, 0, 0}},
    {1985, {101, 115, 211, 321, 429, 503, 0, 506, 0, 916, 923, 1010, 1104, 1123, 0, 0}},
    {1986, {101, 115, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1124, 0, 0}},
    {1987, {101, 115, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 0, 0}},
    {1988, {101, 115, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 0, 0}},
    {1989, {102, 116, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 1223, 0}},
    {1990, {101, 115, 212, 321, 430, 503, 504, 505, 0, 915, 924, 1010, 1103, 1123, 1224, 0}},
    {1991, {101, 115, 211, 321, 429, 503, 504, 505, 506, 916, 923, 1010, 1104, 1123, 1223, 0}},
    {1992, {101, 115, 211, 320, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 1223, 0}},
    {1993, {101, 115, 211, 320, 429, 503, 504, 505, 0, 915, 923, 1011, 1103, 1123, 1223, 0}},
    {1994, {101, 115, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 1223, 0}},
    {1995, {102, 116, 211, 321, 429, 503, 504, 505, 0, 915, 923, 1010, 1103, 1123, 1223, 0}},
    {1996, {101, 115, 212, 320, 429, 503, 504, 506, 720, 916, 923, 1010, 1104, 1123, 1223, 0}},
    {1997, {101, 115, 211, 320, 429, 503, 504, 505, 721, 915, 923, 1010, 1103, 1124, 1223, 0}},
    {1998, {101, 115, 211, 321, 429, 503, 504, 505, 720, 915, 923, 1010, 1103, 1123, 1223, 0}},
    {1999, {101, 115, 211, 322, 429, 503, 504, 505, 720, 915, 923, 1011, 1103, 1123, 1223, 0}},
    {2000, {101, 110, 211, 320, 429, 503, 504, 505, 720, 915, 923, 1009, 1103, 1123, 1223, 0}},
    {2001, {101, 108, 212, 320, 430, 503, 504, 505, 720, 915, 924, 1008, 1103, 1123, 1224, 0}},
    {2002, {101, 114, 211, 321, 429, 503, 504, 506, 720, 916, 923, 1014, 1104, 1123, 1223, 0}},
    {2003, {101, 113, 211, 321, 429, 503, 504, 505, 721, 915, 923, 1013, 1103, 1124, 1223, 0}},
    {2004, {101, 112, 211, 320, 429, 503, 504, 505, 719, 920, 923, 1011, 1103, 1123, 1223, 0}},
    {2005, {101, 110, 211, 321, 429, 503, 504, 505, 718, 919, 923, 1010, 1103, 1123, 1223, 0}},
    {2006, {102, 109, 211, 321, 429, 503, 504, 505, 717, 918, 923, 1009, 1103, 1123, 1223, 0}},
    {2007, {101, 108, 212, 321, 430, 503, 504, 505, 716, 917, 924, 1008, 1103, 1123, 1224, 0}},
    {2008, {101, 114, 211, 320, 429, 503, 504, 505, 506, 721, 915, 923, 1013, 1103, 1124, 1223}},
    {2009, {101, 112, 211, 320, 429, 504, 505, 506, 720, 921, 922, 923, 1012, 1103, 1123, 1223}},
    {2010, {101, 111, 211, 322, 429, 503, 504, 505, 719, 920, 923, 1011, 1103, 1123, 1223, 0}},
};
// There is one row per year from kFirstCalendarYear on, so kTable[y - kFirstCalendarYear] is year
// y's row.
static_assert(std::size(kTable) == kLastTableYear - kFirstCalendarYear + 1);

bool inRange(int year) { return year >= kFirstCalendarYear && year <= kLastCalendarYear; }

// n-th Monday (1-based) of the month.
int nthMonday(int year, int month, int n) {
    const int first = weekday({year, month, 1});
    // For example, a month that starts on Wednesday (3) gives 1 + 5 = 6 for the first Monday, and
    // 20 for the third. A month starting on Monday gives 1.
    return 1 + (8 - first) % 7 + 7 * (n - 1);
}

// The usual approximation of the equinox days, good from 1980 to 2099; in
// millionths of a day so that no rounding of doubles decides a date.
int equinoxDay(int year, long base) {
    const long n = year - 1980;
    // Each year adds 242194 millionths, and every fourth year takes a whole day back. For example,
    // 1980 gives 20843100 / 1000000 = 20, so March 20.
    return static_cast<int>((base + 242194L * n - 1000000L * (n / 4)) / 1000000L);
}
int vernalEquinox(int year) { return equinoxDay(year, 20843100L); }
int autumnalEquinox(int year) { return equinoxDay(year, 23248800L); }

// National holidays proper (and days the special laws count as such).
std::vector<Date> nationalHolidays(int y) {
    std::vector<Date> h;
    auto add = [&](int m, int d) { h.push_back({y, m, d}); };
    add(1, 1);
    add(1, y < 2000 ? 15 : nthMonday(y, 1, 2));
    add(2, 11);
    if (y >= 2020) add(2, 23);
    add(3, vernalEquinox(y));
    add(4, 29);
    add(5, 3);
    if (y >= 2007) add(5, 4);
    add(5, 5);
    // The July day follows the year's rule, with fixed dates for 2020 and 2021.
    if (y >= 1996 && y <= 2002)
        add(7, 20);
    else if (y == 2020)
        add(7, 23);
    else if (y == 2021)
        add(7, 22);
    else if (y >= 2003)
        add(7, nthMonday(y, 7, 3));
    if (y == 2020)
        add(8, 10);
    else if (y == 2021)
        add(8, 8);
    else if (y >= 2016)
        add(8, 11);
    add(9, y < 2003 ? 15 : nthMonday(y, 9, 3));
    add(9, autumnalEquinox(y));
    // For 2020 and 2021 the October Monday holiday is placed in July instead.
    if (y < 2000)
        add(10, 10);
    else if (y == 2020)
        add(7, 24);
    else if (y == 2021)
        add(7, 23);
    else
        add(10, nthMonday(y, 10, 2));
    add(11, 3);
    add(11, 23);
    if (y >= 1989 && y <= 2018) add(12, 23);
    if (y == 2019) {
        add(5, 1);    // accession
        add(10, 22);  // enthronement ceremony
    }
    // The 2019 days and the moved July days arrive out of order, and isNational's binary_search
    // needs sorted dates.
    std::sort(h.begin(), h.end());
    return h;
}

}  // namespace

std::vector<Date> lawHolidays(int y) {
    if (!inRange(y)) return {};
    const std::vector<Date> national = nationalHolidays(y);
    auto isNational = [&](Date d) { return std::binary_search(national.begin(), national.end(), d); };
    std::vector<Date> days = national;

    // Substitute holidays: from 2007 the first day after a Sunday holiday
    // that is no holiday itself, before that simply the Monday.
    std::vector<Date> substitutes;
    for (const Date d : national) {
        if (weekday(d) != 0) continue;
        Date s = addDays(d, 1);
        if (y >= 2007)
            while (isNational(s)) s = addDays(s, 1);
        else if (isNational(s))
            continue;
        // A substitute that would fall in the next year is dropped.
        if (s.year == y) substitutes.push_back(s);
    }
    days.insert(days.end(), substitutes.begin(), substitutes.end());

    // Citizen's holidays, from 1986: a day between two national holidays;
    // before 2007 not on a Sunday nor on a substitute day.
    if (y >= 1986) {
        // For example, holidays on the 21st and the 23rd make the 22nd a citizen's holiday.
        for (std::size_t i = 0; i + 1 < national.size(); ++i) {
            const Date between = addDays(national[i], 1);
            if (addDays(between, 1) != national[i + 1]) continue;
            const bool substitute = std::find(substitutes.begin(), substitutes.end(), between) != substitutes.end();
            if (y < 2007 && (weekday(between) == 0 || substitute)) continue;
            // A day that is already a substitute is not added a second time.
            if (!substitute) days.push_back(between);
        }
    }

    // Days off by their own laws, not national holidays: the funeral of the
    // Showa emperor, the enthronement ceremony of 1990, the crown prince's
    // wedding.
    if (y == 1989) days.push_back({1989, 2, 24});
    if (y == 1990) days.push_back({1990, 11, 12});
    if (y == 1993) days.push_back({1993, 6, 9});

    // Substitute and citizen's days were appended out of order and may repeat, so they are sorted
    // and the duplicates removed.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<Date> holidaysOfYear(int y) {
    if (!inRange(y)) return {};
    if (y > kLastTableYear) return lawHolidays(y);
    std::vector<Date> days;
    // Zero slots mark unused places.
    for (const int slot : kTable[y - kFirstCalendarYear].slots)
        if (slot != 0) days.push_back({y, slot / 100, slot % 100});
    std::sort(days.begin(), days.end());
    return days;
}

bool isHoliday(Date d) {
    if (!inRange(d.year)) return false;
    if (d.year <= kLastTableYear) {
        const auto& slots = kTable[d.year - kFirstCalendarYear].slots;
        // Requiring a day of 1 or more keeps a zero key from matching an unused slot.
        return d.day >= 1 && std::find(slots.begin(), slots.end(), d.month * 100 + d.day) != slots.end();
    }
    // The year's list is rebuilt on every call.
    const std::vector<Date> days = lawHolidays(d.year);
    return std::binary_search(days.begin(), days.end(), d);
}

}  // namespace pinzo
