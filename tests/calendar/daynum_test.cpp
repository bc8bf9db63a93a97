/*
 * Checks the day-number arithmetic against known dates and against std::chrono. The fixed points
 * pin the absolute numbers, while the day-by-day sweep compares distances from its first day, so
 * neither can stand in for the other. The remaining cases cover two-digit years, date validity and
 * eight-character date texts.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "calendar/calendar.h"

namespace qx {
namespace {

namespace chr = std::chrono;

TEST(CalendarDaynum, FixedPoints) {
  EXPECT_EQ(DAYNUM(1980, 1, 1), 723195);
  EXPECT_EQ(DAYNUM(1989, 1, 1), 726483);
  EXPECT_EQ(DAYOFWEEK(DAYNUM(1980, 1, 1)), 4);  // a Tuesday
  EXPECT_EQ(DAYOFYEAR(DAYNUM(1980, 1, 1)), 1);
  EXPECT_EQ(DAYOFYEAR(DAYNUM(1980, 12, 31)), 366);
  EXPECT_EQ(MonthTable(1), 0);
  EXPECT_EQ(MonthTable(12), 26);
}

// Every day of 1901-2099 against the civil calendar: consecutive numbers, the
// weekday, and the inverse helpers giving the date back.
TEST(CalendarDaynum, EveryDayOf1901To2099) {
  const chr::sys_days first = chr::year(1901) / 1 / 1;
  const chr::sys_days last = chr::year(2099) / 12 / 31;
  const double base = DAYNUM(1901, 1, 1);
  for (chr::sys_days d = first; d <= last; d += chr::days(1)) {
    const chr::year_month_day ymd(d);
    const CivilDate date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
    const double x = DAYNUM(date.year, date.month, date.day);
    // The absolute value rests on the fixed points, as only the distance from 1 January 1901 is
    // compared. ASSERT ends the sweep at the first bad day; EXPECT could report all 72684.
    ASSERT_EQ(x - base, (d - first).count()) << date.year << "-" << date.month << "-" << date.day;
    // chrono: 0 is Sunday; the helpers: 2 is Sunday.
    ASSERT_EQ(DAYOFWEEK(x), (chr::weekday(d).c_encoding() + 2) % 7) << x;
    ASSERT_EQ(DateOfDay(x), date) << x;
  }
}

TEST(CalendarDaynum, TypedDates) {
  struct Case {
    int yy, year;
  } years[] = {{86, 1986}, {99, 1999}, {0, 2000}, {26, 2026}, {85, 2085}};
  // The century changes between 85 and 86: 86 gives 1986, 85 gives 2085.
  for (const Case& c : years) EXPECT_EQ(YearOfTwoDigits(c.yy), c.year) << c.yy;
  struct Day {
    int year, month, day;
    bool valid;
  } days[] = {{2026, 2, 28, true}, {2026, 2, 29, false}, {2028, 2, 29, true}, {2000, 2, 29, true},
              {2026, 2, 31, false}, {2026, 4, 31, false}, {2026, 12, 31, true}, {2026, 13, 1, false},
              {2026, 0, 1, false},  {2026, 1, 0, false}};
  for (const Day& d : days)
    EXPECT_EQ(IsValidDate(d.year, d.month, d.day), d.valid) << d.year << "-" << d.month << "-" << d.day;
}

TEST(CalendarDaynum, YmdTexts) {
  struct Case {
    const char* text;
    double day;
  };
  // A zero year, month or day makes the whole text day 0, as blanks do.
  const Case cases[] = {
      {"19800101", 723195}, {"19890101", 726483}, {"00000101", 0}, {"19800001", 0},
      {"19800100", 0},      {"        ", 0},      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DayFromYmd(c.text), c.day) << '"' << c.text << '"';
  EXPECT_EQ(YmdText({2026, 3, 7}), "20260307");
  // The fields are four, two and two characters wide, and a blank may stand for a leading zero.
  // Letters in the month give month 0, with year and day still read.
  EXPECT_EQ(DateFromYmd("2026 3 7"), (CivilDate{2026, 3, 7}));
  EXPECT_EQ(DateFromYmd("2026XX07"), (CivilDate{2026, 0, 7}));
}

}  // namespace
}  // namespace qx
