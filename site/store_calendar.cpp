/*
 * Lays out financial calendars and fills the days before the current one with made-up net sales
 * and guest counts. RegenerateCalendars turns the site settings into a program context to learn
 * the data path, then has WriteStoreCalendar write store after store. It returns at the first bad
 * store number or orientation, so stores earlier in the list already have their new calendar by
 * then.
 */
#include "site/store_calendar.h"

#include "calendar/financial_year.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "site/settings.h"

namespace qx {

namespace {

// The daily totals of the financial file that the site fills in.
constexpr int kNetSales = 1, kGuests = 2;

// A small deterministic generator for believable daily totals.
unsigned Next(unsigned& state) {
  // Unsigned arithmetic wraps without harm here. The low bits of such a generator repeat quickly,
  // so the result drops the lowest eight and lies between 0 and 65535.
  state = state * 1103515245u + 12345u;
  return (state >> 8) & 0xFFFF;
}

}  // namespace

void WriteStoreCalendar(const std::string& data_path, const std::string& store, char orientation,
                        const CivilDate& today) {
  const double day = DayOf(today);
  CalendarPlan plan;
  plan.first_day = FinancialYearStart(day, LastWeekdayOf(data_path, store));
  plan.current_day = day;
  plan.orientation = orientation;
  std::vector<Record> records = LayOutCalendar(plan);
  // The seed depends on the store number alone (001 gives 7936), so a store draws the same
  // sequence on every run. std::stoi throws on text that is no number, hence the IsStoreNumber
  // check in RegenerateCalendars.
  unsigned state = static_cast<unsigned>(std::stoi(store)) * 7919u + 17u;
  // The current day itself stays without totals: three days after first_day, closed is 3 and
  // records 0 to 2 are filled.
  const int closed = static_cast<int>(plan.current_day - plan.first_day);
  for (int i = 0; i < closed && i < kFinancialYearDays - 1; ++i) {
    // Weekends sell more.
    const int dow = static_cast<int>(DAYOFWEEK(plan.first_day + i));
    const double base = dow <= 2 ? 5200 : 3600;
    Record& r = records[static_cast<std::size_t>(i)];
    r.SetDouble(kNetSales, base + (Next(state) % 150000) / 100.0);
    r.SetDouble(kGuests, 300 + Next(state) % 180);
  }
  WriteCalendar(StoreFileName(data_path, CalendarLayout(), store), records);
}

std::string RegenerateCalendars(const std::string& dir, const std::vector<std::string>& stores,
                                std::optional<char> orientation, std::optional<CivilDate> today) {
  std::string error;
  const auto settings = LoadSiteSettings(dir, &error);
  if (!settings) return error;
  ProgramContext ctx;
  if (!FillContext(*settings, ctx, &error)) return error;
  const std::vector<std::string> which = stores.empty() ? settings->stores : stores;
  for (const std::string& s : which) {
    if (!IsStoreNumber(s)) return "a store number has three digits: " + s;
    char orient = orientation.value_or('D');
    const std::string path = StoreFileName(ctx.DataPath, CalendarLayout(), s);
    // The old orientation must be read before the write below replaces the file; a missing file or
    // another letter leaves 'D'.
    if (!orientation && FileExists(path)) {
      const char kept = ReadCalendarPlan(path).orientation;
      if (kept == 'A' || kept == 'D' || kept == 'W') orient = kept;
    }
    // Only an orientation passed in by the caller can fail here.
    if (orient != 'A' && orient != 'D' && orient != 'W')
      return std::string("the orientation is A, D or W, not ") + orient;
    WriteStoreCalendar(ctx.DataPath, s, orient, today ? *today : SystemDate());
  }
  return {};
}

}  // namespace qx
