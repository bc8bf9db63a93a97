// The one screen of the manual close-out: title, the due closings, and the
// confirmation list.
#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "calendar/date_text.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "screen/select.h"
#include "platform/console.h"
#include "posting/posting_session.h"
#include "posting/session_screens.h"
#include "programs/qx0406/qx0406.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::qx0406 {
namespace {

constexpr int kFirstLine = 4;  // two empty lines under the title

enum Choice { kBlank = 1, kClose, kCloseAndSync, kExit };

// One line per closing that CLOSE_DUE names, in the order day, week, period, year.
std::vector<std::string> DueLines(const CalendarContext& cal) {
  std::vector<std::string> lines;
  const std::string& due = cal.CLOSE_DUE;
  const auto names = [&](const char* what) { return due.find(what) != std::string::npos; };
  if (names("DAY")) lines.push_back("The day " + MonthDayYearText(cal.CURRENT_DAY) + " will be closed...");
  if (names("WEEK"))
    lines.push_back("The week beginning " + MonthDayYearText(cal.WEEK_START) + " and ending " +
                    MonthDayYearText(cal.WEEK_START + 6) + " will be closed...");
  if (names("PERIOD"))
    lines.push_back("The period beginning " + MonthDayYearText(cal.PERIOD_START) + " and ending " +
                    MonthDayYearText(cal.PERIOD_END) + " will be closed...");
  if (names("YEAR")) lines.push_back("The year will be close....");
  return lines;
}

[[noreturn]] void NothingDue() {
  Screen& s = TheScreen();
  const std::string stars(45, '*');
  s.PrintAt(kFirstLine, 1, stars);
  s.PrintAt(kFirstLine + 1, 1, "* No close-out needs to occur at this time. *");
  s.PrintAt(kFirstLine + 2, 1, stars);
  s.PrintAt(kFirstLine + 4, 1, "Press any key to return to Main Menu...");
  NextKey();
  ExitToMenu();
}

}  // namespace

void Main() {
  ProgramContext& ctx = Ctx();
  ShowTitleScreen("Manual close-out for store #" + ctx.StoreNumber);
  ctx.HelpTopic = help_topic::kCloseOut;
  // No day is closed under a posting session that is not over.
  if (!ClaimStoreForJob(ctx.StoreNumber)) ExitToMenu();
  LeavePostingSession();  // the close-out program claims the store again when it closes
  // The title line ends with a new line: a calendar message starts below it.
  TheScreen().Locate(2, 1);

  CalendarContext& cal = Calendar();
  cal.DATE_STATUS.clear();
  cal.CHECK_DAY = cal.CHECK_MONTH = cal.CHECK_YEAR = 0;
  PostdateOptions options;
  options.today_then_ranges = true;
  POSTDATE(ctx.StoreNumber, cal, options);

  const std::vector<std::string> lines = DueLines(cal);
  if (lines.empty()) NothingDue();
  UseNormalColours();
  for (std::size_t i = 0; i < lines.size(); ++i)
    TheScreen().PrintAt(kFirstLine + static_cast<int>(i), 1, lines[i]);

  const std::vector<std::string> items = {" ", "       Close", " Close and Syncronize", "  Exit to main menu"};
  for (;;) {
    switch (SELECT(items, 5)) {
      case kBlank:
        TheConsole().Beep();
        continue;
      case kExit:
        ExitToMenu();
      case kCloseAndSync:
        ctx.PostingArgs[posting_arg::kCloseOutSync] = "SYNC";
        break;
      case kClose:
      default:
        // A plain closing: a "SYNC" left from an earlier closing must not run
        // the synchronizer again.
        ctx.PostingArgs[posting_arg::kCloseOutSync].clear();
        break;
    }
    ctx.ReturnProgram = "QX0000";
    StartProgram("QX0close");
  }
}

}  // namespace qx::qx0406
