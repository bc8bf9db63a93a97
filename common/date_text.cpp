/*
 * Turns a day number into MM-DD-YY text; the remainders hold each part to two digits, so the
 * century is lost.
 */
#include "common/date_text.h"

#include <cstdio>

#include "common/calendar.h"

namespace qx {

std::string MonthDayYearText(double day) {
  const CivilDate d = DateOfDay(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month % 100, d.day % 100, d.year % 100);
  return buf;
}

}  // namespace qx
