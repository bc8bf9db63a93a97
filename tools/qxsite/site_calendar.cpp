/*
 * Builds, reads and moves on the day-by-day calendar of a store, one record per day from the first
 * day of its financial year. The current day is held only as the record with status A, and the
 * codes of the other records follow from their place relative to it. WriteCalendar lays down a
 * whole file, ReadCalendarPlan recovers the plan from the codes, and AdvanceCalendar uses that
 * plan either to recode the records or to write a new year.
 */
#include "tools/qxsite/site_calendar.h"

#include <cmath>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tools/qxsite/site_data.h"

namespace qx {

namespace {

using namespace calendar_f;
// The daily totals of the financial file that the site fills in.
constexpr int kNetSales = 1, kGuests = 2;

// Indexed by DAYOFWEEK, so 0 is Friday here and the values 0 to 2 that WriteCalendar tests are
// Friday to Sunday.
constexpr const char* kDayNames[7] = {"FRI", "SAT", "SUN", "MON", "TUE", "WED", "THU"};

struct DayCodes {
  char status, current_mark, period_flag;
};

// Codes of record i (0-based) with the current day at record c.
DayCodes CodesOf(int i, int c) {
  DayCodes d{};
  // The order of the tests matters: the current day takes A even when it is the last day of the
  // year.
  if (i >= kFinancialYearDays) d.status = 'Z';
  else if (i == c) d.status = 'A';
  else if (i == kFinancialYearDays - 1) d.status = 'M';
  else d.status = i < c ? '*' : 'F';
  d.current_mark = i == c ? 'C' : ' ';
  // Periods are 28 days long. With c = 30 the current period is 2, so records 28 to 55 get C and
  // records 0 to 27 get P.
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

// A small deterministic generator for believable daily totals.
unsigned Next(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 8) & 0xFFFF;
}

// The offsets -3 to +3 span seven days in a row, so one of them falls on the wanted weekday. A
// last_weekday of 7 asks for DAYOFWEEK 0, a Friday.
double NearestWeekStart(double day, int last_weekday) {
  // DAYOFWEEK of the day after the last day of the week.
  const int start_dow = last_weekday % 7;
  for (int k = 0; k <= 3; ++k) {
    if (DAYOFWEEK(day + k) == start_dow) return day + k;
    if (DAYOFWEEK(day - k) == start_dow) return day - k;
  }
  return day;
}

}  // namespace

// Next year's start is a candidate because it can fall up to three days before 1 January; last
// year's is one because today can come before this year's start.
double FinancialYearStart(double today, int last_weekday) {
  const int year = DateOfDay(today).year;
  const double starts[3] = {NearestWeekStart(DAYNUM(year - 1, 1, 1), last_weekday),
                            NearestWeekStart(DAYNUM(year, 1, 1), last_weekday),
                            NearestWeekStart(DAYNUM(year + 1, 1, 1), last_weekday)};
  int k = 0;
  while (k < 2 && starts[k + 1] <= today) ++k;
  // The 53rd week of a long year belongs to the year that ends where the
  // next one starts.
  if (today >= starts[k] + kFinancialYearDays && k < 2) return starts[k + 1] - kFinancialYearDays;
  return starts[k];
}

void WriteCalendar(const std::string& path, const CalendarPlan& plan) {
  RecordFile file = FreshRecordFile(path, CalendarLayout());
  int c = static_cast<int>(plan.current_day - plan.first_day);
  if (c < 0) c = 0;
  if (c >= kFinancialYearDays) c = kFinancialYearDays - 1;
  unsigned state = plan.seed;
  for (int i = 0; i < kCalendarRecords; ++i) {
    const double day = plan.first_day + i;
    const int in_year = i % kFinancialYearDays;
    Record r(CalendarLayout());
    r.SetText(kDate, YmdText(DateOfDay(day)));
    r.SetInt(kPeriod, in_year / 28 + 1);
    r.SetInt(kWeek, in_year / 7 + 1);
    r.SetText(kDayName, kDayNames[static_cast<int>(DAYOFWEEK(day))]);
    SetCodes(r, CodesOf(i, c));
    if (i < c) {
      // Weekends sell more.
      const int dow = static_cast<int>(DAYOFWEEK(day));
      const double base = dow <= 2 ? 5200 : 3600;
      r.SetDouble(kNetSales, base + (Next(state) % 150000) / 100.0);
      r.SetDouble(kGuests, 300 + Next(state) % 180);
    }
    // The leading blank puts the orientation in the second character, where ReadCalendarPlan looks
    // for it.
    if (i == 0) r.SetText(kMisc5, std::string(" ") + plan.orientation);
    file.Write(i + 1, r);
  }
  file.Close();
}

CalendarPlan ReadCalendarPlan(const std::string& path) {
  RecordFile file = RecordFile::OpenExistingReadOnly(path, CalendarLayout());
  CalendarPlan plan;
  const int count = file.RecordCount();
  if (count < 1) return plan;
  const Record first = file.Read(1);
  plan.first_day = DayFromYmd(first.Text(kDate));
  const std::string orient = first.Text(kMisc5);
  plan.orientation = orient.size() >= 2 ? orient[1] : ' ';
  int current = 1;
  // '*' sorts before A, while F, M and Z sort after it, so without an A the last past day counts
  // as current.
  for (int n = 1; n <= count; ++n) {
    const std::string code = file.Read(n).Text(kStatus);
    if (code == "A") {
      current = n;
      break;
    }
    if (code < "A") current = n;
    else break;
  }
  plan.current_day = plan.first_day + current - 1;
  return plan;
}

double AdvanceCalendar(const std::string& path) {
  CalendarPlan plan = ReadCalendarPlan(path);
  const int c = static_cast<int>(plan.current_day - plan.first_day);
  if (c + 1 >= kFinancialYearDays) {
    // The year is closed: the next financial year starts on the next day.
    plan.first_day += kFinancialYearDays;
    plan.current_day = plan.first_day;
    plan.seed = static_cast<unsigned>(plan.first_day);
    WriteCalendar(path, plan);
    return plan.current_day;
  }
  RecordFile file = RecordFile::Open(path, CalendarLayout());
  const int count = file.RecordCount();
  for (int n = 1; n <= count; ++n) {
    Record r = file.Read(n);
    // Only the codes change; the daily totals stay as they are. A step inside a period rewrites
    // two records, a step into a new period also those whose period flag changes.
    const std::string before = r.bytes();
    SetCodes(r, CodesOf(n - 1, c + 1));
    if (r.bytes() != before) file.Write(n, r);
  }
  file.Close();
  return plan.current_day + 1;
}

}  // namespace qx
