// A day number as the short date text of the close-out screens: two-digit
// month, day and year with leading zeros, "05-03-89".
#pragma once
#include <string>

#include "calendar/calendar.h"

namespace qx {

std::string MonthDayYearText(double day);

// A date as the reports and the error log print it: "mm-dd-yyyy".
std::string MonthDayFullYearText(const CivilDate& d);

// Whether the site shows and takes dates day first: character 5 of the
// context's OptionsText is "I".
bool SiteDayFirst();

// The same text in the site's date order: day first ("03-05-89") when
// character 5 of the context's OptionsText is "I", as the posting and
// purchase screens show their dates.
std::string SiteDateText(double day);

}  // namespace qx
