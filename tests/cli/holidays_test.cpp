// pinzo-cli holidays, run as a separate process.

#include <string>

#include "tests/cli/cli_run.h"

namespace {

using pinzo::test::CliRun;
using pinzo::test::runCli;

// The exact usage expected for every refused year.
const std::string kUsage = "使い方: pinzo-cli holidays YEAR  (YEAR は 1980 から 2079 まで)\n";

// The first and last years of the range, and 2021, are each compared with their full list of
// dates, one per line in YYYY-MM-DD form.
TEST(CliHolidays, PrintsTheYearsHolidays) {
    const struct {
        const char* year;
        std::string out;
    } cases[] = {
        // A year of the calendar's table: substitute days, no Sunday holidays.
        {"1980", "1980-01-01\n1980-01-15\n1980-02-11\n1980-03-20\n1980-04-29\n1980-05-03\n1980-05-05\n"
                 "1980-09-15\n1980-09-23\n1980-10-10\n1980-11-03\n1980-11-24\n"},
        {"2021", "2021-01-01\n2021-01-11\n2021-02-11\n2021-02-23\n2021-03-20\n2021-04-29\n2021-05-03\n"
                 "2021-05-04\n2021-05-05\n2021-07-22\n2021-07-23\n2021-08-08\n2021-08-09\n2021-09-20\n"
                 "2021-09-23\n2021-11-03\n2021-11-23\n"},
        {"2079", "2079-01-01\n2079-01-02\n2079-01-09\n2079-02-11\n2079-02-23\n2079-03-20\n2079-04-29\n"
                 "2079-05-03\n2079-05-04\n2079-05-05\n2079-07-17\n2079-08-11\n2079-09-18\n2079-09-23\n"
                 "2079-10-09\n2079-11-03\n2079-11-23\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(std::string("holidays ") + c.year);
        EXPECT_EQ(r.exitCode, 0) << c.year;
        EXPECT_EQ(r.err, "") << c.year;
        EXPECT_EQ(r.out, c.out) << c.year;
    }
}

TEST(CliHolidays, RefusesYearsOutsideTheCalendar) {
    // Years outside 1980 to 2079, zero, non-digits, a sign, a leading zero, an empty argument, two
    // years, and no year. Each gives exit 64, nothing on standard output, and exactly the usage.
    for (const char* args : {"1979", "2080", "0", "20x1", "-2020", "02020", "''", "2020 2021", ""}) {
        const CliRun r = runCli(std::string("holidays ") + args);
        EXPECT_EQ(r.exitCode, 64) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(r.err, kUsage) << args;
    }
}

}  // namespace
