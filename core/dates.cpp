/*
 * Gregorian calendar arithmetic on plain year-month-day values. Leap years and month lengths feed
 * date validation and month steps. Day steps and weekdays go through a count of days since
 * 1970-01-01 and back. The slashed forms write the fixed ten-character yyyy/mm/dd text digit by
 * digit.
 */
#include "core/dates.h"

#include <array>

namespace pinzo {

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12, because the table is indexed by m - 1 without a check.
    return m == 2 && isLeapYear(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

bool isValidDate(int y, int m, int d) {
    // The month is checked before daysInMonth is called, so the table is never indexed out of
    // range here.
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

Date addMonths(Date d, int months) {
    // Months are counted from year 0 so a step crosses years by plain division. For 2024-01-31
    // plus one month the index is 24289, which is 2024-02, and the day is then clamped to 29.
    int index = d.year * 12 + (d.month - 1) + months;
    Date r{index / 12, index % 12 + 1, d.day};
    if (r.day > daysInMonth(r.year, r.month)) r.day = daysInMonth(r.year, r.month);
    return r;
}

namespace {
// Days since 1970-01-01 and back (the civil calendar algorithms of H. Hinnant).
long long toDays(Date d) {
    // Years are taken to start in March so the leap day falls at the end of the year; an era is a
    // 400-year cycle of 146097 days.
    const int y = d.year - (d.month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and the day of the era is 135080, which sums to 719468, so that
    // date maps to 0.
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

Date fromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(yoe + era * 400) + (month <= 2), month, day};
}
}  // namespace

Date addDays(Date d, int days) { return fromDays(toDays(d) + days); }

int weekday(Date d) {
    const long long z = toDays(d);
    // Day 0 is a Thursday (4). C++ % keeps the dividend's sign, so days before -4 are shifted into
    // 0..6: -5 gives 0 + 6 = Saturday, and -6 gives -1 + 6 = Friday.
    return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

char* writeSlashed(char* s, Date d) {
    // Called for every score row: plain digits, no formatted output.
    for (int i = 3, y = d.year; i >= 0; --i, y /= 10) s[i] = static_cast<char>('0' + y % 10);
    s[4] = '/';
    s[5] = static_cast<char>('0' + d.month / 10);
    s[6] = static_cast<char>('0' + d.month % 10);
    s[7] = '/';
    s[8] = static_cast<char>('0' + d.day / 10);
    s[9] = static_cast<char>('0' + d.day % 10);
    return s + 10;
}

std::string slashed(Date d) {
    // Exactly ten bytes with no terminator; the string is built from the written range.
    char s[10];
    return std::string(s, writeSlashed(s, d));
}

}  // namespace pinzo
