#pragma once
// Calendar dates as the statistics work with them: plain year, month, day,
// with month steps that keep the day and clamp it to the month's length.

#include <compare>
#include <string>

namespace pinzo {

struct Date {
    int year = 1980;
    int month = 1;
    int day = 1;

    auto operator<=>(const Date&) const = default;
    // yyyymmdd as one number, handy for keys and comparisons.
    int number() const { return year * 10000 + month * 100 + day; }
    static Date fromNumber(int yyyymmdd) { return {yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100}; }
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(int year, int month, int day);
Date addMonths(Date d, int months);
Date addDays(Date d, int days);
// 0 = Sunday .. 6 = Saturday
int weekday(Date d);

// "yyyy/mm/dd"
std::string slashed(Date d);
// The same ten characters written at out; returns their end.
char* writeSlashed(char* out, Date d);

}  // namespace pinzo
