/*
 * Reads a store's calendar file from end to end and collects each broken rule as a line of text
 * instead of stopping at the first. Records first tests the file as such, for presence, whole
 * records and enough of them; CheckCalendar goes on when at least one record can be read. It then
 * tests record 1 alone, walks the records while comparing each with the one before, and at the end
 * judges the counts and positions it gathered on the way. The file is opened for reading alone,
 * and an empty list means that no fault was found.
 */
#include "site/calendar_check.h"

#include <filesystem>

#include "calendar/calendar.h"
#include "calendar/financial_year.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"

namespace qx {

namespace fs = std::filesystem;

// Adds its findings to the same list that the caller goes on filling. A fault does not by itself
// prevent a useful count: a file with too few records or a broken last one still returns how many
// whole records it has.
int SiteFaults::Records(const std::string& path, const Layout& layout, int at_least) {
  std::error_code ec;
  // The error_code form reports a path that cannot be examined as false instead of throwing. A
  // directory of that name counts as missing too.
  if (!fs::is_regular_file(path, ec)) {
    Add(path + ": missing");
    return -1;
  }
  const auto size = fs::file_size(path, ec);
  const auto len = static_cast<std::uintmax_t>(layout.record_length());
  // With records of 64 bytes, a file of 1000 bytes holds 15 records and 40 bytes more, so it is
  // reported, and the count below is 15.
  if (size % len != 0) Add(path + ": " + std::to_string(size) + " bytes is no whole number of " +
                           std::to_string(len) + "-byte records");
  const int count = static_cast<int>(size / len);
  if (count < at_least)
    Add(path + ": " + std::to_string(count) + " records, wanted at least " + std::to_string(at_least));
  return count;
}

std::vector<std::string> CheckCalendar(const std::string& path, int last_weekday) {
  SiteFaults f;
  const int count = f.Records(path, CalendarLayout(), kFinancialYearDays);
  // Covers both a missing file (-1) and one without a whole record (0), because record 1 is read
  // next.
  if (count < 1) return f.list();
  RecordFile file = RecordFile::OpenExistingReadOnly(path, CalendarLayout());
  const Record first = file.Read(1);
  const std::string orient = first.Text(calendar_f::kMisc5);
  // The orientation is the second character of the field and must be A, D or W. The length is
  // tested first, so the character is there when it is looked at.
  if (orient.size() < 2 || std::string("ADW").find(orient[1]) == std::string::npos)
    f.Add(path + ": no posting orientation in record 1");
  // The remainder turns a last day of 7 into 0 and leaves 1 to 6 as they are, to match the number
  // DAYOFWEEK gives for the first date of the file.
  if (DAYOFWEEK(DayFromYmd(first.Text(calendar_f::kDate))) != last_weekday % 7)
    f.Add(path + ": the year does not start on the day after the store's last day of the week");
  // These carry the state from one record to the next. Period and week start at 0, so the first
  // record passes with any number from 0 up to the limit.
  double previous_day = 0;
  std::string previous_code;
  int current = 0, current_at = 0, year_ends = 0, year_end = 0, previous_period = 0, previous_week = 0;
  // The year is walked by blocks of records, not a read per day.
  Record r(CalendarLayout());
  // One Record is used for the whole walk and its bytes are replaced at each step, so what is
  // needed later is copied into the variables outside.
  file.ForEachRecord([&](int n, std::string_view bytes) {
    r.bytes().assign(bytes);
    const std::string where = path + ": record " + std::to_string(n);
    const double day = DayFromYmd(r.Text(calendar_f::kDate));
    if (day == 0) f.Add(where + ": no date");
    // The first record has nothing before it and is left out of the comparison. Day numbers make
    // the step across a month or year end a plain + 1.
    if (n > 1 && day != previous_day + 1) f.Add(where + ": not the day after the record before");
    // Kept even when the record has no date, so one unreadable date is usually reported at two
    // records: its own and the one after it.
    previous_day = day;
    const std::string code = r.Text(calendar_f::kStatus);
    // Codes are compared as text and may repeat or rise: an "A" after an "M" is reported, a second
    // "M" is not reported here but counted below.
    if (n > 1 && code < previous_code) f.Add(where + ": day-status code falls");
    previous_code = code;
    if (code == "A") {
      ++current;
      // With more than one such record this holds the last of them; the count is reported
      // separately.
      current_at = n;
    }
    if (code == "M") {
      ++year_ends;
      year_end = n;
    }
    // The file may run on past the financial year. Dates and codes are still tested there, but
    // periods and weeks are not, so a new year's numbers may start again from the beginning.
    if (n <= kFinancialYearDays) {
      const int period = r.Int(calendar_f::kPeriod), week = r.Int(calendar_f::kWeek);
      // Both numbers may stay the same or grow from one record to the next, within 13 periods and
      // 52 weeks. The week runs through the year and must not start again with a new period.
      if (period < previous_period || period > 13 || week < previous_week || week > 52)
        f.Add(where + ": period or week out of order");
      previous_period = period;
      previous_week = week;
    }
  }, 1, count);
  if (current != 1) f.Add(path + ": " + std::to_string(current) + " records coded A, wanted one");
  // POSTDATE finds the year end by its code: one "M" on the last day of the
  // financial year, or none while that day is the current one ("A").
  if (year_ends > 1) f.Add(path + ": " + std::to_string(year_ends) + " records coded M, wanted one");
  // The last day of the year carries one code at a time: while it is the current day it is coded
  // "A", and no "M" is expected anywhere.
  if (year_ends == 0 && current_at != kFinancialYearDays) f.Add(path + ": no record coded M (year end)");
  // Asked when there is exactly one, since with several the position kept is that of the last.
  if (year_ends == 1 && year_end != kFinancialYearDays)
    f.Add(path + ": the year end is not the last day of the financial year");
  // The collected lines are copied out, because the collector itself ends with this function.
  return f.list();
}

}  // namespace qx
