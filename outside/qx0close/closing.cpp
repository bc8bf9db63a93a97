#include "outside/qx0close/closing.h"

#include "common/calendar.h"
#include "common/closings.h"
#include "common/context.h"
#include "common/financial_year.h"
#include "common/frame.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "outside/qx0int/return_program.h"
#include "platform/console.h"

namespace qx::qx0close {

namespace {

std::string DateText(double day) {
  const CivilDate d = DateOfDay(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month, d.day, d.year % 100);
  return buf;
}

}  // namespace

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
    const std::string inv_path = DataFileName("QXDINVT");
    if (FileExists(inv_path)) {
      RecordFile inv = RecordFile::Open(inv_path, InventoryLayout());
      RollInventory(inv, due, [&inv](int n, const Record& r) { inv.Write(n, r); });
      inv.Close();
    }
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
