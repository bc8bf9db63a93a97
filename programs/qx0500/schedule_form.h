// The weekly schedule form: the store's employees, one line each with seven
// days of "from TO until" blanks, pages filled with numbered blank lines.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace qx::qx0500 {

// The names to print, in file order: names beginning with "!" or with a
// character at or below the blank are left out.
std::vector<std::string> ScheduleNames();
// Exchange sort by character codes, letter case significant.
void SortNames(std::vector<std::string>& names);

// The day line of the page heading for the store's last-day digit (1 Friday
// ... 7 Thursday); the week starts the day after it, any other digit (0, a
// blank) on Friday.
std::string DayLine(char last_day_digit);
// The last-day digit of the store in the store calendar file, nothing when
// the store is not there.
std::optional<char> StoreLastDay(std::string_view store);

// The printed form for the names in order, from its first heading to its
// closing form feed, on a report whose heading is the form's.
void PrintScheduleForm(report::Report& r, const std::vector<std::string>& names);

}  // namespace qx::qx0500
