/*
 * Lays out, reads back and advances the store's calendar of one record per day. LastWeekdayOf
 * gives the digit FinancialYearStart works from; LayOutCalendar turns a plan into records, and
 * ReadCalendarPlan recovers a plan from a file. CodesOf decides the status codes for both a new
 * layout and the daily advance, so the two agree. Offsets from first_day start at 0, while record
 * numbers start at 1.
 */
#include "calendar/financial_year.h"

#include <cstdlib>

#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"

namespace qx {

namespace {

using namespace calendar_f;

// Indexed by DAYOFWEEK, so the order must match its numbering, with 0 for Friday.
constexpr const char* kDayNames[7] = {"FRI", "SAT", "SUN", "MON", "TUE", "WED", "THU"};

struct DayCodes {
  char status, current_mark, period_flag;
};

// Codes of record i (0-based) with the current day at record c.
DayCodes CodesOf(int i, int c) {
  DayCodes d{};
  // The order of the tests matters: the current day wins over the year end, so offset 363 holds
  // 'A' rather than 'M' while it is current.
  if (i >= kFinancialYearDays) d.status = 'Z';
  else if (i == c) d.status = 'A';
  else if (i == kFinancialYearDays - 1) d.status = 'M';
  else d.status = i < c ? '*' : 'F';
  d.current_mark = i == c ? 'C' : ' ';
  // With c = 30 the current period is 30 / 28 + 1 = 2, so offsets 28 to 55 get 'C' and 0 to 27 get
  // 'P'. In period 1 no record gets 'P'.
  const int period = i / 28 + 1, current_period = c / 28 + 1;
  d.period_flag = ' ';
  if (i < kFinancialYearDays && period == current_period) d.period_flag = 'C';
  if (i < kFinancialYearDays && period == current_period - 1) d.period_flag = 'P';
  return d;
}

void SetCodes(Record& r, const DayCodes& d) {
  r.SetText(kStatus, std::string(1, d.status));
  r.SetText(kCurrentMark, std::string(1, d.current_mark));
  r.SetText(kPeriodFlag, std::string(1, d.period_flag));
}

double NearestWeekStart(double day, int last_weekday) {
  // DAYOFWEEK of the day after the last day of the week.
  const int start_dow = last_weekday % 7;
  // The days from day - 3 to day + 3 hold each weekday once, so the first match is the nearest and
  // no tie can arise.
  for (int k = 0; k <= 3; ++k) {
    if (DAYOFWEEK(day + k) == start_dow) return day + k;
    if (DAYOFWEEK(day - k) == start_dow) return day - k;
  }
  return day;
}

}  // namespace

double FinancialYearStart(double today, int last_weekday) {
  const int year = DateOfDay(today).year;
  // A year can start up to three days before or after 1 January, so today may belong to the start
  // of the year before or after its own calendar year.
  const double starts[3] = {NearestWeekStart(DAYNUM(year - 1, 1, 1), last_weekday),
                            NearestWeekStart(DAYNUM(year, 1, 1), last_weekday),
                            NearestWeekStart(DAYNUM(year + 1, 1, 1), last_weekday)};
  // k ends at the latest start not after today. If a 371-day year starts on day s, today = s + 366
  // lies past its 364 days and gives s + 371 - 364 = s + 7.
  int k = 0;
  while (k < 2 && starts[k + 1] <= today) ++k;
  // The 53rd week of a long year belongs to the year that ends where the
  // next one starts.
  if (today >= starts[k] + kFinancialYearDays && k < 2) return starts[k + 1] - kFinancialYearDays;
  return starts[k];
}

std::optional<char> StoreLastWeekdayDigit(const std::string& data_path, std::string_view store) {
  const std::string path = data_path + "QXDPCT";
  if (!FileExists(path)) return std::nullopt;
  const RecordFile pct = RecordFile::OpenExistingReadOnly(path, StoreCalendarLayout());
  for (int n = 1, count = pct.RecordCount(); n <= count; ++n) {
    const Record r = pct.Read(n);
    if (SameStoreNumber(r.Text(storecal_f::kStoreNumber), store)) return r.Text(storecal_f::kLastWeekday)[0];
  }
  return std::nullopt;
}

int LastWeekdayOf(const std::string& data_path, const std::string& store) {
  const std::optional<char> d = StoreLastWeekdayDigit(data_path, store);
  return d && *d >= '1' && *d <= '7' ? *d - '0' : 7;
}

std::vector<Record> LayOutCalendar(const CalendarPlan& plan) {
  int c = static_cast<int>(plan.current_day - plan.first_day);
  if (c < 0) c = 0;
  if (c >= kFinancialYearDays) c = kFinancialYearDays - 1;
  std::vector<Record> records;
  records.reserve(kCalendarRecords);
  for (int i = 0; i < kCalendarRecords; ++i) {
    const double day = plan.first_day + i;
    // Offset 364 becomes 0 again, so the records after the year end are numbered from period 1,
    // week 1.
    const int in_year = i % kFinancialYearDays;
    Record r(CalendarLayout());
    r.SetText(kDate, YmdText(DateOfDay(day)));
    r.SetInt(kPeriod, in_year / 28 + 1);
    r.SetInt(kWeek, in_year / 7 + 1);
    r.SetText(kDayName, kDayNames[static_cast<int>(DAYOFWEEK(day))]);
    SetCodes(r, CodesOf(i, c));
    if (i == 0) r.SetText(kMisc5, std::string(" ") + plan.orientation);
    records.push_back(std::move(r));
  }
  return records;
}

void WriteCalendar(const std::string& path, const std::vector<Record>& records) {
  RecordFile file = FreshRecordFile(path, CalendarLayout());
  for (std::size_t i = 0; i < records.size(); ++i) file.Write(static_cast<int>(i + 1), records[i]);
  file.Close();
}

CalendarPlan ReadCalendarPlan(const RecordFile& file) {
  CalendarPlan plan;
  const int count = file.RecordCount();
  if (count < 1) return plan;
  const Record first = file.Read(1);
  plan.first_day = DayFromYmd(first.Text(kDate));
  const std::string orient = first.Text(kMisc5);
  plan.orientation = orient.size() >= 2 ? orient[1] : ' ';
  int current = 1;
  for (int n = 1; n <= count; ++n) {
    const std::string code = file.Read(n).Text(kStatus);
    if (code == "A") {
      current = n;
      break;
    }
    // Codes rise along the file, so the scan can stop at the first one above "A"; without an "A",
    // the last lower record counts as current, or record 1 if there is none.
    if (code < "A") current = n;
    else break;
  }
  plan.current_day = plan.first_day + current - 1;
  return plan;
}

CalendarPlan ReadCalendarPlan(const std::string& path) {
  return ReadCalendarPlan(RecordFile::OpenExistingReadOnly(path, CalendarLayout()));
}

double AdvanceCalendar(const RecordFile& file, const RecordWriter& write) {
  CalendarPlan plan = ReadCalendarPlan(file);
  const int c = static_cast<int>(plan.current_day - plan.first_day);
  if (c + 1 >= kFinancialYearDays) {
    // The year is closed: the next financial year starts on the next day.
    plan.first_day += kFinancialYearDays;
    plan.current_day = plan.first_day;
    const std::vector<Record> year = LayOutCalendar(plan);
    for (std::size_t i = 0; i < year.size(); ++i) write(static_cast<int>(i + 1), year[i]);
    return plan.current_day;
  }
  const int count = file.RecordCount();
  for (int n = 1; n <= count; ++n) {
    Record r = file.Read(n);
    const std::string before = r.bytes();
    SetCodes(r, CodesOf(n - 1, c + 1));
    // An ordinary step changes just the old and the new current day. Entering a period changes
    // whole periods: moving to offset 56 clears 'P' on offsets 0 to 27, sets it on 28 to 55 and
    // puts 'C' on 56 to 83. SetCodes touches only the code fields, so the rest of each record is
    // kept.
    if (r.bytes() != before) write(n, r);
  }
  return plan.current_day + 1;
}

double AdvanceCalendar(const std::string& path) {
  RecordFile file = RecordFile::Open(path, CalendarLayout());
  const double current = AdvanceCalendar(file, [&file](int n, const Record& r) { file.Write(n, r); });
  file.Close();
  return current;
}

}  // namespace qx
