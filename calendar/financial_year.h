// The financial calendar of a store: one financial year of 13 periods of
// four 7-day weeks (364 days), each week ending on the store's last day of
// the week, in QXDFIN.<store> with one record per day. The file holds 450
// records: the year, then the first days of the next one, so that the
// bisection of POSTDATE always finds records after the year end.
//
// Day-status codes (field 96), rising along the file as POSTDATE needs them:
//   "*"  a closed day, before the current financial day
//   "A"  the current financial day (also on the year end's own day)
//   "F"  a future day of the financial year
//   "M"  the last day of the financial year
//   "Z"  a day after the year end
// Field 95 holds "C" on the current day; field 98 "C" on the days of the
// current period and "P" on those of the previous one; field 94 the day's
// name ("FRI"); field 90 of record 1 the posting orientation as its second
// character.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "datafiles/record.h"
#include "datafiles/record_file.h"

namespace qx {

inline constexpr int kFinancialYearDays = 364;
inline constexpr int kCalendarRecords = 450;

// The first day of the financial year that holds `today`. Years start on the
// day after the store's last day of the week (the store calendar's digit 1-7
// counted from Friday: 1 Friday ... 7 Thursday) nearest to 1 January; the
// 53rd week of a long year goes to the year that ends where the next starts.
double FinancialYearStart(double today, int last_weekday);

// The store calendar's entry for a store (QXDPCT in `data_path`, the store
// matched by its number's value, so "1  " is store 001): the last-day-of-the-
// week character as the file holds it; nothing when the file or the store is
// not there. The one reader of the store calendar.
std::optional<char> StoreLastWeekdayDigit(const std::string& data_path, std::string_view store);
// That day as a digit 1-7 (7 when the store is not listed or the digit is not
// one of 1-7).
int LastWeekdayOf(const std::string& data_path, const std::string& store);

struct CalendarPlan {
  double first_day = 0;    // day number of record 1
  double current_day = 0;  // the current financial day (within the year)
  char orientation = 'D';  // 'A', 'D' or 'W'
};

// The records of a calendar laid out by the plan (kCalendarRecords of them,
// through the calendar layout; the daily totals left at 0).
std::vector<Record> LayOutCalendar(const CalendarPlan& plan);
// Writes the calendar's records as the whole file at `path` (replacing it).
void WriteCalendar(const std::string& path, const std::vector<Record>& records);
inline void WriteCalendar(const std::string& path, const CalendarPlan& plan) {
  WriteCalendar(path, LayOutCalendar(plan));
}

// The plan of the file as it stands: record 1's date and orientation and
// the day coded "A" (the last day below "A" when none is).
CalendarPlan ReadCalendarPlan(const RecordFile& file);
CalendarPlan ReadCalendarPlan(const std::string& path);

// The closing of the current financial day: the next day becomes the current
// one; after the year end a new financial year starts (every record of its
// layout is written). Each changed record of the open calendar goes to
// `write` (the file's own Write, or an update unit's). Returns the new
// current day.
double AdvanceCalendar(const RecordFile& file, const RecordWriter& write);
// The same written straight into the file at `path`.
double AdvanceCalendar(const std::string& path);

}  // namespace qx
