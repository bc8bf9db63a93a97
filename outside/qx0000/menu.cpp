// The main menu screen and its keys.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "browse/browse_list.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/context_file.h"
#include "calendar/date_text.h"
#include "screen/errbeep.h"
#include "calendar/financial_year.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "screen/select.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "outside/qx0000/menu.h"
#include "site/office_push.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "platform/qxerror.h"
#include "platform/text.h"
#include "posting/posting_session.h"
#include "posting/session_screens.h"
#include "site/store_calendar.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::menu {

namespace {

constexpr int kFirstRow = 5;
constexpr int kItemCol = 18;
constexpr int kItemWidth = 46;
constexpr int kMessageRow = 22;
constexpr std::string_view kMenuTitle = "Back-office main menu";

struct MenuState {
  const SiteSettings& settings;
  int current = 0;  // index into the menu lines (jobs, then leaving)
  std::string message;
  std::string detail;  // a second line under the message
};

int LineCount() { return static_cast<int>(Jobs().size()) + 1; }

std::string LineText(int i) {
  const bool leave = i == static_cast<int>(Jobs().size());
  // Job 10 is chosen with 0, as on the keyboard's row of digits.
  std::string text = leave ? "  X  Leave the suite" : "  " + std::to_string((i + 1) % 10) + "  " + Jobs()[static_cast<std::size_t>(i)].title;
  text.resize(kItemWidth, ' ');
  return text;
}

void DrawLine(int i, bool current) {
  if (current) UseHighlightColours();
  else UseNormalColours();
  TheScreen().PrintAt(kFirstRow + i, kItemCol, LineText(i));
  UseNormalColours();
}

// The store's current financial day, shown under the title, so that a
// closing is seen to have moved it on; in the site's date order, as the
// posting and purchase screens show dates.
std::string FinancialDayText() {
  const std::string path = DataFileName(CalendarLayout());
  try {
    const CalendarPlan plan = FileExists(path) ? ReadCalendarPlan(path) : CalendarPlan{};
    if (plan.first_day != 0) return "financial day " + SiteDateText(plan.current_day);
  } catch (const QxError&) {
    // An unreadable calendar shows as none; the programs that need it say more.
  }
  return "no financial calendar";
}

void Draw(const MenuState& m) {
  Screen& s = TheScreen();
  ShowTitleScreen(kMenuTitle);
  s.PrintAt(3, 1, CentreText("Store #" + Ctx().StoreNumber + ", " + FinancialDayText()));
  for (int i = 0; i < LineCount(); ++i) DrawLine(i, i == m.current);
  UseBrightColours();
  if (!m.message.empty()) s.PrintAt(kMessageRow, 1, CentreText(m.message));
  if (!m.detail.empty()) s.PrintAt(kMessageRow + 1, 1, CentreText(m.detail));
  s.PrintAt(25, 1, " [Enter] Start  [0-9] Choose  [F3] Log on to another store  [F1] Leave the suite");
  UseNormalColours();
  s.Locate(kFirstRow + m.current, kItemCol + 2);
}

// The stores one may log on to: the store table, else the site's list.
std::vector<std::string> KnownStores(const SiteSettings& settings) {
  std::vector<std::string> stores;
  const std::string path = SystemFileName("QXD050");
  if (FileExists(path)) {
    RecordFile table = RecordFile::OpenExistingReadOnly(path, StoreTableLayout());
    for (int n = 1, count = table.RecordCount(); n <= count; ++n) {
      std::string s = table.Read(n).Trimmed(store_f::kStoreNumber);
      if (!s.empty()) stores.push_back(s);
    }
  }
  return stores.empty() ? settings.stores : stores;
}

// The store numbers in a browse list; the one pasted, or "" when the list
// is left without one.
std::string PickStore(const std::vector<std::string>& stores) {
  BrowseArgs args;
  args.height = std::clamp(static_cast<int>(stores.size()), 3, 10);
  args.width = 10;
  args.row = kMessageRow - args.height - 2;
  args.col = 35;
  const std::vector<std::string> list = PadBrowseList(stores, args.height);
  // The list's key line takes row 25: none of the menu's is left beside it.
  TheScreen().PrintAt(25, 1, std::string(Screen::kCols, ' '));
  BROWS4(list, args);
  return args.selected > 0 ? args.result : std::string();
}

void LogOn(MenuState& m) {
  Screen& s = TheScreen();
  InkeyOptions o;
  // The number ends with Enter, so the Enter typed after it does not start
  // the job under the bar.
  o.wait_for_enter = true;
  for (;;) {
    UseNormalColours();
    // The prompt takes the message rows: the second line of what the last
    // job did goes with the first.
    s.PrintAt(kMessageRow, 1, std::string(80, ' '));
    s.PrintAt(kMessageRow + 1, 1, std::string(80, ' '));
    const InkeyResult r = INKEY("Log on to store number ([?] the list): ", PositionCode(kMessageRow, 1), 3, o);
    if (r.exit_key != keys::None || r.back || r.text.empty()) return;
    const std::vector<std::string> stores = KnownStores(m.settings);
    const std::string typed = r.text == "?" ? PickStore(stores) : r.text;
    if (typed.empty()) continue;
    for (const std::string& store : stores) {
      if (SameStoreNumber(store, typed)) {
        // As the store's files carry it: a table's " 2" is store 002.
        Ctx().StoreNumber = StoreNumberText(store).value_or(store);
        Ctx().OrientFlag.clear();  // the orientation is the new store's
        m.message = "Logged on to store " + store;
        return;
      }
    }
    ERRBEEP(typed, "Store not on file");
  }
}

// What the menu says of a program it does not find among the programs.
std::string NotBuiltText(const std::string& program) {
  return program + " is not part of the build yet";
}

[[noreturn]] void Start(const Variant& v, const SiteSettings& settings) {
  PrepareContext(v, settings, Ctx());
  ShowWaitStatus();
  StartProgram(v.program);
}

// The days of the store's calendar from its current financial day up to
// the day before today: open, their figures not yet rolled by a closing.
int OpenDays() {
  const std::string path = DataFileName(CalendarLayout());
  if (!FileExists(path)) return 0;
  const CalendarPlan plan = ReadCalendarPlan(path);
  if (plan.first_day == 0) return 0;
  return std::max(0, static_cast<int>(DayOf(SystemDate()) - plan.current_day));
}

// A rewrite from today marks the open days closed without closing them:
// said, with a "No" that Enter takes and a last item that F1 takes; true
// only for the explicit "Yes" between them.
bool OpenDaysMayBeDropped(const std::string& store, int open) {
  Screen& s = TheScreen();
  const double today = DayOf(SystemDate());
  const std::string days = open == 1 ? "1 day" : std::to_string(open) + " days";
  UseBrightColours();
  s.PrintAt(13, 1, CentreText("Store " + store + " has " + days + " not closed, " + SiteDateText(today - open) +
                              (open > 1 ? " to " + SiteDateText(today - 1) : std::string()) + "."));
  s.PrintAt(14, 1, CentreText("Rewriting the calendar from today marks them closed without a closing:"));
  s.PrintAt(15, 1, CentreText("their figures will not be rolled into the week and the period."));
  UseNormalColours();
  return SELECTS({" No, keep the calendar as it is", " Yes, rewrite it and leave the " + days + " unrolled",
                  " Return to main menu"},
                 5, "Rewrite the calendar of store " + store + " from today?") == 2;
}

void DefinePeriods(MenuState& m) {
  const std::string store = Ctx().StoreNumber;
  const std::string unchanged = "The calendar of store " + store + " is unchanged";
  // A new calendar moves the days a posting session of the store is about.
  if (!ClaimStoreForJob(store)) {
    m.message = unchanged;
    return;
  }
  LeavePostingSession();  // not held while the questions wait for the user
  const int choice = SELECTS({" A  any date up to today", " D  daily", " W  weekly", " Return to main menu"}, 5,
                             "Posting orientation for store " + store);
  if (choice == 4) return;
  const char orientation = "ADW"[choice - 1];
  // Laying the calendar out again forgets where the store stands in its year.
  ShowTitleScreen(kMenuTitle);
  const int open = OpenDays();
  const bool rewrite =
      open > 0 ? OpenDaysMayBeDropped(store, open)
               : SELECTS({" Yes, lay out the financial periods again", " No, keep the calendar as it is"}, 5,
                         "Rewrite the calendar of store " + store + " from today?") == 1;
  if (!rewrite) {
    m.message = unchanged;
    return;
  }
  // Claimed again for the rewrite itself: no set-up begins in between.
  if (!ClaimStoreForJob(store)) {
    m.message = unchanged;
    return;
  }
  const std::string error = RegenerateCalendars(m.settings.dir, {store}, orientation, std::nullopt);
  LeavePostingSession();
  m.message = error.empty() ? "Financial periods defined for store " + store : error;
}

// The store's push to the head office, waited for a while; a push still
// going then goes on in the background.
void PushStore(MenuState& m) {
  ShowWaitStatus();
  const OfficePush push = PushToOffice(Ctx().ProgramPath, Ctx().StoreNumber, 15000);
  m.message = OfficePushText(push);
  if (push.outcome == OfficePush::kFailed) m.detail = push.said.substr(0, Screen::kCols);
}

// Starts job i (or asks for its variant). Returns when nothing was started.
void Choose(MenuState& m, int i) {
  if (i == static_cast<int>(Jobs().size())) return;
  const Job& job = Jobs()[static_cast<std::size_t>(i)];
  if (job.own == MenuJob::kDefinePeriods) return DefinePeriods(m);
  if (job.own == MenuJob::kOfficePush) return PushStore(m);
  const Variant* v = &job.variants.front();
  if (job.variants.size() > 1) {
    std::vector<std::string> items;
    for (const Variant& x : job.variants) items.push_back(" " + x.title);
    items.push_back(" Return to main menu");
    const int choice = SELECTS(items, 5, job.title);
    if (choice > static_cast<int>(job.variants.size())) return;
    v = &job.variants[static_cast<std::size_t>(choice - 1)];
  }
  if (!IsProgramInstalled(Ctx().ProgramPath, v->program)) {
    TheConsole().Beep();
    m.message = NotBuiltText(v->program);
    return;
  }
  Start(*v, m.settings);
}

// The program that goes on with the session left for the menu itself (its
// own revision is in the context): after an error or a calendar failure.
// Starting it again at once could repeat the failure without end, and the
// calendar messages send the user to the menu, so the user decides.
bool CameBackItself(const std::string& program, const ProgramContext& ctx) {
  const ProgramTraits* spec = FindProgramTraits(program);
  return spec && !spec->revision.empty() && ctx.Revision == spec->revision;
}

bool GoOnWithSession(const std::string& program) {
  ShowTitleScreen(kMenuTitle);
  // The posting run that came back (its printer left with F1, an error) has
  // not finished: going on lets it print its reports and end the session.
  const bool run = SameIgnoringCase(program, "QX0405");
  return SELECTS({run ? " Finish the posting run" : " Go on with the posting session",
                  " Return to main menu"},
                 5, (run ? "Posting run unfinished in " : "Posting session in ") + program) == 1;
}

void Leave() {
  UseNormalColours();
  TheScreen().Cls();
  // No program follows: the hand-over file has served.
  if (const char* path = std::getenv(kContextEnv); path && *path && !InstalledLauncher()) ::unlink(path);
}

}  // namespace

std::string SiteDir() {
  const char* site = std::getenv("QX_SITE");
  if (site && *site) return site;
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

void RunMenu(const SiteSettings& settings) {
  ProgramName() = "QX0000";
  ProgramContext& c = Ctx();
  if (c.StartedFlag != 2) {
    std::string error;
    if (!FillContext(settings, c, &error)) throw QxError(err::BadFileName, __LINE__, error);
  }
  MenuState m{settings, 0, {}, {}};
  c.HelpTopic = help_topic::kMainMenu;  // the questions before the menu are the menu's too
  // A unit cut short is rolled back before anything reads data. One that
  // cannot be is said here; every program would refuse to start on it.
  try {
    RecoverUpdates(c.DataPath, ProgramName(), {c.PayrollPath});
  } catch (const QxError& e) {
    m.message = "An interrupted update cannot be rolled back (error " + std::to_string(e.number()) + ")";
  }
  const std::string next = ContinuationProgram(c);
  if (!next.empty()) {
    if (!IsProgramInstalled(Ctx().ProgramPath, next)) {
      m.message = "The posting session cannot go on: " + NotBuiltText(next);
      c.ViaRoute.clear();
    } else if (!CameBackItself(next, c) || GoOnWithSession(next)) {
      StartProgram(next);
    } else {
      m.message = "The posting session in " + next + " was left";
      c.ViaRoute.clear();
    }
  }
  // A posting session this terminal no longer goes on with is left to the
  // store: the next terminal that posts for it is offered it.
  LeavePostingSession();
  // What the job that came back did, under the menu.
  if (!c.StatusText.empty()) {
    const std::string& said = c.StatusText;
    const std::size_t cut = said.find('\n');
    if (!m.message.empty()) {
      m.detail = said.substr(0, std::min<std::size_t>(cut, Screen::kCols));
    } else {
      m.message = said.substr(0, std::min<std::size_t>(cut, Screen::kCols));
      if (cut != std::string::npos) m.detail = said.substr(cut + 1, Screen::kCols);
    }
    c.StatusText.clear();
  }
  for (;;) {
    Draw(m);
    m.message.clear();
    m.detail.clear();
    Ctx().HelpTopic = help_topic::kMainMenu;
    const Key k = NextKey();
    const int n = LineCount();
    if (k == keys::Up || k == keys::Down) {
      m.current = (m.current + (k == keys::Up ? n - 1 : 1)) % n;
    } else if (k >= '0' && k <= '9' && (k - '0' + 9) % 10 < n - 1) {
      m.current = (k - '0' + 9) % 10;
      Choose(m, m.current);
    } else if (k == keys::Enter) {
      if (m.current == n - 1) break;
      Choose(m, m.current);
    } else if (k == keys::F3) {
      LogOn(m);
    } else if (k == keys::F1 || k == 'X' || k == 'x') {
      break;
    }
  }
  Leave();
}

}  // namespace qx::menu
