// Calendar helpers of the financial calendar: dates as serial day numbers.
// A day number is a whole number of days held in double precision; every
// fourth year is a leap year (no century rule), which is exact for 1901-2099.
// 1 January 1980 is day 723195, 1 January 1989 is day 726483.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The cumulative month table: per month the days before its first day in a
// non-leap year minus 28 x (month - 1); number m is at characters 2m-1, 2m.
inline constexpr std::string_view kMonthTable = "000303060811131619212426";

// Entry m (1-12) of the month table.
int MonthTable(int month);

// Day number of a date (four-digit year, month 1-12, day 1-31). The part up to
// 28 x (month - 1) is worked in single precision, the rest in double.
double DAYNUM(double year, int month, double day);

// 0-6: 2 is Sunday, 3 Monday ... 0 Friday, 1 Saturday.
double DAYOFWEEK(double x);
// The year of a day number (single precision, as the helpers always did).
double YEAROF(double x);
// 1 for 1 January.
double DAYOFYEAR(double x);
// The month (1-12) of day d of year y.
int MONTHOF(double d, double y);
// The day of the month of day d of year y in month m.
double DAYOFMONTH(double d, int m, double y);

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};

// The date of a day number, through YEAROF, DAYOFYEAR, MONTHOF, DAYOFMONTH.
CivilDate DateOfDay(double x);
// DAYNUM of a date.
inline double DayOf(const CivilDate& d) { return DAYNUM(d.year, d.month, d.day); }

// The date of a "YYYYMMDD" text (digits read as numbers, a non-digit ends a
// part, so a blank or garbled part reads as 0); and the day number of such a
// text: 0 when its year, month or day reads as 0.
CivilDate DateFromYmd(std::string_view yyyymmdd);
double DayFromYmd(std::string_view yyyymmdd);
// "YYYYMMDD" of a date.
std::string YmdText(const CivilDate& d);

// Dates typed by a user with a two-digit year are read in the window
// 1986-2085: 86-99 are 1986-1999, 00-85 are 2000-2085. Every program that
// takes a typed date goes through this one helper.
int YearOfTwoDigits(int yy);
// Days in a month (1-12) of a four-digit year; every fourth year is a leap
// year, as the day numbers count. 0 for a month outside 1-12.
int DaysInMonth(int year, int month);
// Whether a typed date exists: month 1-12, day 1 to the month's length.
bool IsValidDate(int year, int month, int day);

// The system date (local time). Tests may pin it.
CivilDate SystemDate();
void PinSystemDate(std::optional<CivilDate> date);

}  // namespace qx
