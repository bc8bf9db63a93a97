#include "outside/qx0close/closing.h"

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/closings.h"
#include "frame/context.h"
#include "calendar/date_text.h"
#include "calendar/financial_year.h"
#include "datafiles/layouts.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "datafiles/update_unit.h"
#include "outside/qx0int/return_program.h"
#include "platform/console.h"
#include "posting/posting_session.h"
#include "posting/session_screens.h"
#include "site/calendar_check.h"
#include "site/office_push.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::qx0close {

namespace {

// How long the closing's screen waits for the head office.
constexpr int kOfficePushWaitMs = 15000;

// A calendar that is missing, empty or damaged (not one current day and one
// year end, codes that do not rise, days that do not follow each other) is
// no ground for a closing: the calendar failure screen with the first fault
// under it, and nothing is rolled.
[[noreturn]] void RefuseCalendar(const std::string& fault) {
  ShowCalendarEmptyBox(Ctx().StoreNumber);
  std::string shown = fault;
  if (shown.compare(0, Ctx().DataPath.size(), Ctx().DataPath) == 0) shown.erase(0, Ctx().DataPath.size());
  TheScreen().PrintClipped(17, 1, CentreText(shown.substr(0, Screen::kCols)));
  EndAfterCalendarFailure();
}

}  // namespace

void Main() {
  ProgramContext& ctx = Ctx();
  Screen& s = TheScreen();
  ShowTitleScreen("Close-out for store #" + ctx.StoreNumber);
  ctx.HelpTopic = help_topic::kClosing;

  // A closing rolls the figures a posting session is about: none may be
  // open, and none can begin while the store is closed (its lock is held).
  if (!ClaimStoreForJob(ctx.StoreNumber)) StartProgram(NextProgram("QX0close"));
  const std::string calendar = DataFileName(CalendarLayout());
  std::string fault;
  Closings due;
  double current = 0;
  {
    // The unit first: the calendar is checked and what is due read under
    // the data directory's lock, so a second terminal cannot close the same
    // day in between. The figures and the calendar move on together or not
    // at all.
    UpdateUnit unit(ctx.DataPath);
    const std::vector<std::string> faults =
        CheckCalendar(calendar, LastWeekdayOf(ctx.DataPath, ctx.StoreNumber));
    if (!faults.empty()) {
      fault = faults.front();
    } else {
      due = DueClosings(calendar, DayOf(SystemDate()));
      if (due.day) {
        ShowWaitStatus();
        current = CloseDay(unit, calendar, DataFileName(InventoryLayout()), due);
        unit.Commit();
      }
    }
  }
  LeavePostingSession();
  if (!fault.empty()) RefuseCalendar(fault);

  int row = 4;
  if (!due.day) {
    s.PrintAt(row++, 1, "No close-out needs to occur at this time.");
  } else {
    const std::string closed = MonthDayYearText(due.closed_day);
    s.PrintAt(24, 1, "      ");
    s.PrintAt(row++, 1, "The day " + closed + " is closed.");
    if (due.week) s.PrintAt(row++, 1, "The week ending " + closed + " is closed.");
    if (due.period) s.PrintAt(row++, 1, "The period ending " + closed + " is closed.");
    if (due.year) s.PrintAt(row++, 1, "The financial year is closed; a new one begins.");
    s.PrintAt(row++, 1, "The current financial day is now " + MonthDayYearText(current) + ".");
  }
  if (ctx.PostingArgs[posting_arg::kCloseOutSync] == "SYNC") {
    // The day is closed whatever the network does: the push comes after,
    // is waited for a while, and goes on alone if the office is slow.
    ctx.PostingArgs[posting_arg::kCloseOutSync].clear();
    s.PrintAt(row, 1, "Sending the store's figures to the head office...");
    const OfficePush push = PushToOffice(ctx.ProgramPath, ctx.StoreNumber, kOfficePushWaitMs);
    s.PrintAt(row++, 1, std::string(Screen::kCols, ' '));
    s.PrintAt(row - 1, 1, OfficePushText(push));
    if (push.outcome == OfficePush::kFailed && !push.said.empty())
      s.PrintClipped(row++, 1, push.said.substr(0, Screen::kCols));
  }
  s.PrintAt(row + 1, 1, "Press any key to return to Main Menu...");
  NextKey();
  StartProgram(NextProgram("QX0close"));
}

}  // namespace qx::qx0close
