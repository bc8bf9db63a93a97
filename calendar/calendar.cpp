/*
 * Converts dates to serial day numbers and back, with every fourth year a leap year. The way back
 * is a chain: the year comes from the day number, the day of the year from both, then the month,
 * then the day of the month, so each step needs the results of the earlier ones for the same day.
 * The leap-day corrections in the two directions mirror each other and must change together. A
 * pinned date, held once for the whole process, takes the place of the clock.
 */
#include "calendar/calendar.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace qx {

namespace {

std::optional<CivilDate>& PinnedDate() {
  static std::optional<CivilDate> pinned;
  return pinned;
}

bool LeapYear(double y) { return std::fmod(std::round(y), 4.0) == 0.0; }

// A date part as a whole number: blanks are skipped anywhere, then an optional
// sign and digits; anything else (a point, an exponent) ends it.
int ValOf(std::string_view s) {
  int v = 0;
  bool negative = false, started = false;
  for (char c : s) {
    if (c == ' ') continue;
    if (!started && (c == '-' || c == '+')) {
      negative = c == '-';
      started = true;
    } else if (c >= '0' && c <= '9') {
      // "1 2" reads as 12. DateFromYmd passes at most four characters, so the value cannot
      // overflow.
      v = v * 10 + (c - '0');
      started = true;
    } else {
      break;
    }
  }
  return negative ? -v : v;
}

}  // namespace

int MonthTable(int month) {
  // Outside 1-12 the two characters are past the text and read as 0.
  if (month < 1 || month > 12) return 0;
  const auto pos = static_cast<std::size_t>(2 * month - 2);
  return (kMonthTable[pos] - '0') * 10 + (kMonthTable[pos + 1] - '0');
}

int YearOfTwoDigits(int yy) { return yy >= 86 ? 1900 + yy : 2000 + yy; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  // A month outside 1-12 has length 0, so no day passes.
  return day >= 1 && day <= DaysInMonth(year, month);
}

double DAYNUM(double year, int month, double day) {
  const float y = static_cast<float>(year);
  // The floor term counts the leap days of earlier years only; this year's is added below, once
  // February is past. For 1 January 1989: 725985 + 497 + 0, then + 0 + 1 = 726483.
  const float single_part = 365.0f * y + std::floor((y - 1.0f) / 4.0f) + 28.0f * static_cast<float>(month - 1);
  double x = static_cast<double>(single_part) + MonthTable(month) + day;
  if (month > 2 && LeapYear(year)) x += 1;
  return x;
}

double DAYOFWEEK(double x) { return x - 7 * std::floor(x / 7); }

double YEAROF(double x) {
  const float fx = static_cast<float>(x);
  // Takes out one day in 1461, the leap days, before dividing by 365: 726483 gives about 1989.002,
  // and the day before about 1988.999, so the year turns on 1 January.
  return std::floor((fx - fx / 1461.0f) / 365.0f);
}

double DAYOFYEAR(double x) {
  const double y = YEAROF(x);
  return x - std::floor((y - 1) / 4) - 365 * y;
}

int MONTHOF(double d, double y) {
  static constexpr int kLeap[11] = {31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  static constexpr int kPlain[11] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int* thresholds = LeapYear(y) ? kLeap : kPlain;
  int m = 1;
  // Each threshold is the last day of a month. Day 60 passes one in a leap year (29 February) and
  // two in a plain year (1 March).
  for (int i = 0; i < 11; ++i)
    if (d > thresholds[i]) ++m;
  return m;
}

double DAYOFMONTH(double d, int m, double y) {
  double v = d - MonthTable(m) - 28.0 * (m - 1);
  // Takes back the leap day that DAYNUM adds after February: day 61 of a leap year gives 61 - 3 -
  // 56 - 1 = 1 March.
  if (m > 2 && LeapYear(y)) v -= 1;
  return v;
}

CivilDate DateOfDay(double x) {
  const double y = YEAROF(x);
  const double d = DAYOFYEAR(x);
  const int m = MONTHOF(d, y);
  return {static_cast<int>(y), m, static_cast<int>(DAYOFMONTH(d, m, y))};
}

CivilDate DateFromYmd(std::string_view s) {
  auto part = [&](std::size_t pos, std::size_t len) {
    // A start past the end would make substr throw, so a missing part reads as 0: "1989" has month
    // and day 0.
    return pos < s.size() ? ValOf(s.substr(pos, len)) : 0;
  };
  return {part(0, 4), part(4, 2), part(6, 2)};
}

double DayFromYmd(std::string_view yyyymmdd) {
  const CivilDate d = DateFromYmd(yyyymmdd);
  if (d.year == 0 || d.month == 0 || d.day == 0) return 0;
  return DayOf(d);
}

std::string YmdText(const CivilDate& d) {
  char buf[16];
  // The remainders hold parts that are not negative to eight characters in all; year 12345 prints
  // as 2345.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year % 10000, d.month % 100, d.day % 100);
  return buf;
}

CivilDate SystemDate() {
  if (PinnedDate()) return *PinnedDate();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void PinSystemDate(std::optional<CivilDate> date) { PinnedDate() = date; }

}  // namespace qx
