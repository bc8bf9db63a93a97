// A day number as the short date text of the close-out screens: two-digit
// month, day and year with leading zeros, "05-03-89".
#pragma once
#include <string>

namespace qx {

std::string MonthDayYearText(double day);

}  // namespace qx
