/*
 * Decides what the current financial day closes by comparing its calendar record with the
 * following one, then moves the inventory and the calendar on. DueClosings only reads, and its
 * result steers the rolling of each item. CloseDay sends the writes for both files through the
 * caller's update unit, after the inventory file has passed its check.
 */
#include "calendar/closings.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "calendar/financial_year.h"
#include "datafiles/layouts.h"
#include "platform/qxerror.h"

namespace qx {

namespace {

using namespace inventory_f;

void Restart(Record& r, int first) {
  // The ending figure is read before the loop clears it. When it is 0 the beginning figure stays
  // as it was. The loop needs the fields from kEnding to kReceived to be consecutive.
  const float ending = r.Single(first + kEnding);
  if (ending != 0) r.SetSingle(first + kBeginning, ending);
  for (int f = kEnding; f <= kReceived; ++f) r.SetSingle(first + f, 0);
}

void CopySegment(Record& r, int from, int to) {
  for (int k = 0; k < kSegmentFields; ++k) r.SetSingle(to + k, r.Single(from + k));
}

}  // namespace

Closings DueClosings(const std::string& path, double today) {
  Closings c;
  const CalendarPlan plan = ReadCalendarPlan(path);
  if (plan.first_day == 0 || plan.current_day >= today) return c;
  // The day ends its week, period or year when the next record starts a new one.
  RecordFile file = RecordFile::OpenExistingReadOnly(path, CalendarLayout());
  // Record 1 is the plan's first day: first day 726483 and current day 726490 give record 8.
  const int n = static_cast<int>(plan.current_day - plan.first_day) + 1;
  const Record cur = file.Read(n);
  const bool last = n + 1 > file.RecordCount();
  const Record next = last ? Record(CalendarLayout()) : file.Read(n + 1);
  c.day = true;
  c.closed_day = plan.current_day;
  using namespace calendar_f;
  c.year = last || next.Text(kStatus) > "M";
  // Any difference counts, so a week number that falls back to 1 also ends the week.
  c.week = c.year || next.Int(kWeek) != cur.Int(kWeek);
  c.period = c.year || next.Int(kPeriod) != cur.Int(kPeriod);
  return c;
}

void RollItem(Record& r, const Closings& c) {
  if (!c.day) return;
  Restart(r, kCurDay);
  if (c.week) {
    // The copy must come before the restart, which clears the figures to be kept; the same holds
    // for the period below.
    CopySegment(r, kCurWeek, kPrevWeek);
    Restart(r, kCurWeek);
  }
  if (c.period) {
    CopySegment(r, kCurPeriod, kPrevPeriod);
    Restart(r, kCurPeriod);
  }
}

void RollInventory(const RecordFile& inventory, const Closings& c, const RecordWriter& write) {
  if (!c.day) return;
  // Each record is written after its block was read: the walk sees none of
  // the writes.
  inventory.ForEachRecord([&](int n, std::string_view bytes) {
    Record r(InventoryLayout(), std::string(bytes));
    RollItem(r, c);
    write(n, r);
  });
}

void CheckInventoryToRoll(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  auto refuse = [&](int number, int line, const std::string& what) {
    throw ShownError(number, line, "The inventory file " + name + " " + what + ": the day is not closed.");
  };
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) refuse(err::FileNotFound, __LINE__, "is missing");
    ThrowErrno(errno, __LINE__, path);
  }
  if (!S_ISREG(st.st_mode)) refuse(err::PathFileAccess, __LINE__, "is not a data file");
  const long long length = InventoryLayout().record_length();
  // An empty file leaves no remainder, so the test for a partial record would let it through; this
  // one catches it.
  if (st.st_size < length) refuse(err::InputPastEnd, __LINE__, "holds no item");
  if (st.st_size % length != 0) refuse(err::InputPastEnd, __LINE__, "is cut short");
}

double CloseDay(UpdateUnit& unit, const std::string& calendar_path, const std::string& inventory_path,
                const Closings& c) {
  // The check comes before either file is opened, so a refusal leaves the unit without any write
  // from here.
  CheckInventoryToRoll(inventory_path);
  RecordFile calendar = RecordFile::Open(calendar_path, CalendarLayout());
  RecordFile inventory = RecordFile::Open(inventory_path, InventoryLayout());
  RollInventory(inventory, c, [&](int n, const Record& r) { unit.Write(inventory, n, r); });
  return AdvanceCalendar(calendar, [&](int n, const Record& r) { unit.Write(calendar, n, r); });
}

}  // namespace qx
