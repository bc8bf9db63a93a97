// What a posting session changes: the check-mark rules, the posting
// interval, and the texts the set-up screen and the session slots use.
#include <cmath>
#include <cstdio>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "frame/context.h"
#include "programs/qx0404/qx0404.h"

namespace qx::qx0404 {
namespace {

bool Has(const std::string& status, const char* code) {
  return status.find(code) != std::string::npos;
}

void Mark(Marks& m, int area, int segment) {
  m[static_cast<std::size_t>(area)][static_cast<std::size_t>(segment - 1)] = CHECK_MARK;
}

bool InWeek(const CalendarContext& c, double x) {
  return c.WEEK_START <= x && x <= c.WEEK_START + 6;
}
bool InPeriod(const CalendarContext& c, double x) {
  return c.PERIOD_START <= x && x <= c.PERIOD_END;
}

// A day segment: transfers and waste and the ending count, which also counts
// as the ending count of the week and period holding that day.
void DaySegment(Marks& m, const CalendarContext& c, int segment, double day) {
  for (int area = 2; area <= 5; ++area) Mark(m, area, segment);
  Mark(m, 0, segment);
  if (InWeek(c, day)) Mark(m, 2, 3);
  if (InPeriod(c, day)) Mark(m, 2, 5);
}

// A week or period segment: transfers and waste always; the ending count only
// on its last day; a previous one's last day opens the current one too.
void RangeSegment(Marks& m, int segment, bool last_day, int opens) {
  for (int area = 3; area <= 5; ++area) Mark(m, area, segment);
  if (last_day) {
    Mark(m, 2, segment);
    if (opens) Mark(m, 1, opens);
  }
  Mark(m, 0, segment);
}

}  // namespace

Orientation OrientationOf(const CalendarContext& cal) {
  return {cal.ORIENTATION == "W", cal.ORIENTATION == "D"};
}

Marks CheckMarks(const CalendarContext& c, Orientation o, double d, const std::string& status) {
  Marks m;
  m.fill(std::string(6, ' '));
  if (Has(status, "today") && !o.weekly && !o.daily) DaySegment(m, c, 1, c.TODAY_DAY);
  if (Has(status, "cd") && !o.weekly) DaySegment(m, c, 2, c.CURRENT_DAY);
  if (Has(status, "cw")) RangeSegment(m, 3, d == c.WEEK_START + 6, 0);
  if (Has(status, "pw")) RangeSegment(m, 4, d == c.WEEK_START - 1, 3);
  if (Has(status, "cp")) RangeSegment(m, 5, d == c.PERIOD_END, 0);
  if (Has(status, "pp")) RangeSegment(m, 6, d == c.PERIOD_START - 1, 5);
  return m;
}

bool MarksAnyFigure(const Marks& m) {
  for (std::size_t area = 1; area <= 5; ++area)
    for (std::size_t k = 1; k < 6; ++k)
      if (m[area][k] == CHECK_MARK) return true;
  return false;
}

std::string IntervalOf(const CalendarContext& c, double d) {
  if (d == c.PERIOD_END || d == c.PERIOD_START - 1) return "P";
  if (d == c.WEEK_START + 6 || d == c.WEEK_START - 1) return "W";
  return "D";
}

std::string DateText(double day) {
  if (DateOfDay(day).year == 1980) return "   off ";
  return SiteDateText(day);
}

std::string DayNumberText(double day) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::round(day));
  return day < 0 ? std::string(buf) : " " + std::string(buf);
}

}  // namespace qx::qx0404
