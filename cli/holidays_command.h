#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

extern const char* const kHolidaysUsage;

// pinzo-cli holidays YEAR: the days the calendar marks as holidays,
// "yyyy-mm-dd" one a line. Returns the exit code.
int holidaysCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
