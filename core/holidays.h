#pragma once
// The days the calendar paints red besides Sundays. 1980–2010 come from the
// program's own table, kept as it always was; the table stops there, so later
// years follow the holiday law.

#include <vector>

#include "core/dates.h"

namespace pinzo {

inline constexpr int kFirstCalendarYear = 1980;
inline constexpr int kLastCalendarYear = 2079;
inline constexpr int kLastTableYear = 2010;

// Whether the calendar marks the date as a holiday; never outside 1980–2079.
bool isHoliday(Date d);

// The year's holidays as the calendar marks them, ascending; empty outside
// 1980–2079.
std::vector<Date> holidaysOfYear(int year);

// The year's days off under the holiday law (national holidays, days set by
// special laws, substitute holidays, citizen's holidays), ascending, for
// 1980–2079; empty outside. From 2011 on this is what the calendar marks.
std::vector<Date> lawHolidays(int year);

}  // namespace pinzo
