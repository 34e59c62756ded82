/*
 * Implements holidays: prints each holiday of one year as YYYY-MM-DD, one per line.
 */
#include "cli/holidays_command.h"

#include <cstdio>

#include "cli/score_file_input.h"
#include "core/holidays.h"

namespace pinzo::cli {

const char* const kHolidaysUsage = "使い方: pinzo-cli holidays YEAR  (YEAR は 1980 から 2079 まで)\n";

namespace {

int usage() {
    std::fputs(kHolidaysUsage, stderr);
    return kExitUsage;
}

}  // namespace

int holidaysCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    const std::string& a = args[0];
    // The limit of four characters keeps the year from overflowing. Leading zeros pass the digit
    // loop, but "099" gives 99 and then fails the calendar range.
    if (a.empty() || a.size() > 4) return usage();
    int year = 0;
    for (const char c : a) {
        if (c < '0' || c > '9') return usage();
        year = year * 10 + (c - '0');
    }
    if (year < kFirstCalendarYear || year > kLastCalendarYear) return usage();
    for (const Date d : holidaysOfYear(year)) std::printf("%04d-%02d-%02d\n", d.year, d.month, d.day);
    return 0;
}

}  // namespace pinzo::cli
