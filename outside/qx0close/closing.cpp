#include "outside/qx0close/closing.h"

#include "common/calendar.h"
#include "common/context.h"
#include "common/frame.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "outside/qx0int/return_program.h"
#include "platform/console.h"
#include "tools/qxsite/site_calendar.h"

namespace qx::qx0close {

namespace {

using namespace inventory_f;

// The ending figure becomes the beginning one; the movements up to the
// received quantity start again from 0; the average price stays.
void Restart(Record& r, int first) {
  const float ending = r.Single(first + kEnding);
  if (ending != 0) r.SetSingle(first + kBeginning, ending);
  for (int f = kEnding; f <= kReceived; ++f) r.SetSingle(first + f, 0);
}

void CopySegment(Record& r, int from, int to) {
  for (int k = 0; k < kSegmentFields; ++k) r.SetSingle(to + k, r.Single(from + k));
}

std::string DateText(double day) {
  const CivilDate d = DateOfDay(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month, d.day, d.year % 100);
  return buf;
}

}  // namespace

Closings DueClosings(const std::string& path, double today) {
  Closings c;
  const CalendarPlan plan = ReadCalendarPlan(path);
  if (plan.first_day == 0 || plan.current_day >= today) return c;
  // The day ends its week, period or year when the next record starts a new one.
  RecordFile file = RecordFile::OpenExistingReadOnly(path, CalendarLayout());
  const int n = static_cast<int>(plan.current_day - plan.first_day) + 1;
  const Record cur = file.Read(n);
  const bool last = n + 1 > file.RecordCount();
  const Record next = last ? Record(CalendarLayout()) : file.Read(n + 1);
  c.day = true;
  c.closed_day = plan.current_day;
  using namespace calendar_f;
  c.year = last || next.Text(kStatus) > "M";
  c.week = c.year || next.Int(kWeek) != cur.Int(kWeek);
  c.period = c.year || next.Int(kPeriod) != cur.Int(kPeriod);
  return c;
}

void RollInventory(const std::string& path, const Closings& c) {
  if (!c.day || !FileExists(path)) return;
  RecordFile inv = RecordFile::Open(path, InventoryLayout());
  for (int n = 1; n <= inv.RecordCount(); ++n) {
    Record r = inv.Read(n);
    Restart(r, kCurDay);
    if (c.week) {
      CopySegment(r, kCurWeek, kPrevWeek);
      Restart(r, kCurWeek);
    }
    if (c.period) {
      CopySegment(r, kCurPeriod, kPrevPeriod);
      Restart(r, kCurPeriod);
    }
    inv.Write(n, r);
  }
  inv.Close();
}

void Main() {
  ProgramContext& ctx = Ctx();
  Screen& s = TheScreen();
  ShowTitleScreen("Close-out for store #" + ctx.StoreNumber);

  const std::string calendar = DataFileName("QXDFIN");
  const Closings due = FileExists(calendar) ? DueClosings(calendar, DayOf(SystemDate())) : Closings{};
  int row = 4;
  if (!due.day) {
    s.PrintAt(row++, 1, "No close-out needs to occur at this time.");
  } else {
    const double closed = due.closed_day;
    ShowWaitStatus();
    RollInventory(DataFileName("QXDINVT"), due);
    const double current = AdvanceCalendar(calendar);
    s.PrintAt(24, 1, "      ");
    s.PrintAt(row++, 1, "The day " + DateText(closed) + " is closed.");
    if (due.week) s.PrintAt(row++, 1, "The week ending " + DateText(closed) + " is closed.");
    if (due.period) s.PrintAt(row++, 1, "The period ending " + DateText(closed) + " is closed.");
    if (due.year) s.PrintAt(row++, 1, "The financial year is closed; a new one begins.");
    s.PrintAt(row++, 1, "The current financial day is now " + DateText(current) + ".");
  }
  if (ctx.PostingArgs[posting_arg::kCloseOutSync] == "SYNC") {
    s.PrintAt(row++, 1, "No synchronizer is attached to this site.");
    ctx.PostingArgs[posting_arg::kCloseOutSync].clear();
  }
  s.PrintAt(row + 1, 1, "Press any key to return to Main Menu...");
  TheConsole().ReadKey(true);
  StartProgram(NextProgram("QX0close"));
}

}  // namespace qx::qx0close
