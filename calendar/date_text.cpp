/*
 * Formats day numbers and civil dates as fixed-width, zero-padded text, with one shared formatter
 * for both short orders.
 */
#include "calendar/date_text.h"

#include <cstdio>

#include "calendar/calendar.h"
#include "frame/context.h"

namespace qx {

namespace {

std::string ShortDateText(double day, bool day_first) {
  const CivilDate d = DateOfDay(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", (day_first ? d.day : d.month) % 100,
                (day_first ? d.month : d.day) % 100, d.year % 100);
  return buf;
}

}  // namespace

std::string MonthDayYearText(double day) { return ShortDateText(day, false); }

std::string MonthDayFullYearText(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

// The size test guards the index, so options shorter than five characters mean month first. The
// context is read on each call, so a changed option applies at once.
bool SiteDayFirst() {
  const std::string& options = Ctx().OptionsText;
  return options.size() >= 5 && options[4] == 'I';
}

std::string SiteDateText(double day) { return ShortDateText(day, SiteDayFirst()); }

}  // namespace qx
