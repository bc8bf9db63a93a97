// The set-up from start to hand-off: the inventory check, the calendar, the
// date window with its checks, the check-mark window and its confirmation,
// then the session in the program context and the start of the posting
// screen.
#include <optional>

#include "calendar/calendar.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "posting/posting_session.h"
#include "posting/session_screens.h"
#include "programs/qx0404/qx0404.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::qx0404 {
namespace {

int InventoryCount() {
  const std::string path = DataFileName(InventoryLayout());
  if (!FileExists(path)) return 0;
  return RecordFile::OpenExistingReadOnly(path, InventoryLayout()).RecordCount();
}

[[noreturn]] void NotInitialized() {
  Screen& s = TheScreen();
  UseNormalColours();
  s.Cls();
  s.PrintAt(1, 1, "The inventory file has not been initialized...");
  Ctx().HelpTopic = help_topic::kPostingDate;
  INKEY("Press [ENTER] to continue...", PositionCode(5, 1), 1);
  s.Cls();
  Ctx().ReEntryFlag = 0;
  ExitToMenu();
}

PostdateOptions Options() {
  PostdateOptions o;
  o.today_then_ranges = true;
  return o;
}

void Classify(CalendarContext& cal, const TypedDate& t) {
  cal.DATE_STATUS = "ONLY";
  cal.CHECK_DAY = t.day;
  cal.CHECK_MONTH = t.month;
  cal.CHECK_YEAR = t.year;
  POSTDATE(Ctx().StoreNumber, cal, Options());
}

// The reason a classified date cannot be posted, or "".
std::string Refusal(const CalendarContext& cal, Orientation o) {
  const double d = cal.CHECK_DAYNUM;
  // A day up to today past the current period's end: the calendar is behind
  // the system date. Past the financial year's end too, where the day is
  // not classified at all, it waits for the closings, not for another date.
  const bool behind = d > cal.PERIOD_END && d <= cal.TODAY_DAY;
  const bool unclassified = cal.DATE_STATUS.find("error") != std::string::npos;
  if (unclassified && !behind) return "Date selected is out of range...";
  if (o.daily && d > cal.CURRENT_DAY) return "Date selected must fall on or before current day...";
  if (o.weekly) {
    const std::string t = DateText(d);
    const double ws = cal.WEEK_START;
    if (t != DateText(ws + 6) && t != DateText(ws - 1) && t != DateText(cal.PERIOD_END) &&
        t != DateText(cal.PERIOD_START - 1))
      return "Date selected must fall on end of week or period...";
  }
  // A date that would change no figure would post nothing at all. One past
  // the current period's end (the calendar is behind the system date; today
  // itself is then marked in the today column only) waits for the period to
  // be closed.
  if (unclassified || !MarksAnyFigure(CheckMarks(cal, o, d, cal.DATE_STATUS))) {
    if (behind) return "Date selected lies past the current period: close it first...";
    return "Date selected is out of range...";
  }
  return {};
}

CivilDate DefaultDate(const CalendarContext& cal, Orientation o) {
  if (o.weekly) return DateOfDay(cal.WEEK_START + 6);
  if (o.daily) return DateOfDay(cal.CURRENT_DAY);
  return DateOfDay(cal.TODAY_DAY);
}

// The date window until a date passes every check; false when left with F1.
bool ChooseDate(CalendarContext& cal, Orientation o) {
  Ctx().HelpTopic = help_topic::kPostingDate;
  WindowOpen(11, 20, 17, 62);
  for (;;) {
    TypedDate t;
    if (!EnterDate(DefaultDate(cal, o), t)) {
      WindowClose();
      return false;
    }
    Classify(cal, t);
    const std::string refusal = Refusal(cal, o);
    if (refusal.empty()) break;
    ERRBEEP(t.last_text, refusal);
  }
  WindowClose();
  Screen& s = TheScreen();
  s.Color(static_cast<int>(Ctx().TextFg) + 24, static_cast<int>(Ctx().TextBg));
  s.PrintAt(7, 2, DateText(cal.CHECK_DAYNUM));
  UseNormalColours();
  return true;
}

// The check-mark window; true when confirmed, false for F1 (another date).
bool Confirm(const Marks& marks) {
  WindowOpen(21, 18, 23, 72);
  WindowFill({std::string(" Check marks (\xFB) indicate areas to be affected by this"), " posting session.",
              std::string("        Press \x11\xD9 to continue or [F1] to exit.")});
  DrawMarks(marks);
  Ctx().HelpTopic = help_topic::kPostingMarks;
  const Key k = NextKey();
  WindowClose();
  return !IsExitKey(k);
}

[[noreturn]] void HandOff(const CalendarContext& cal, const Marks& marks, bool held) {
  ProgramContext& c = Ctx();
  const double d = cal.CHECK_DAYNUM;
  for (std::size_t r = 0; r < posting_arg::kMarkRows; ++r) c.PostingArgs[r] = marks[r];
  c.PostingArgs[posting_arg::kToday] = DayNumberText(cal.TODAY_DAY);
  c.PostingArgs[posting_arg::kPostingDate] = DayNumberText(d);
  c.PostingArgs[posting_arg::kRestore] = "N";
  c.PostingInterval() = IntervalOf(cal, d);
  const bool counts = marks[posting_arg::kEndRow].find(CHECK_MARK) != std::string::npos;
  c.TemplateName = counts ? "INVPST2" : "INVPST1";
  c.CallerMode = 1;
  // The posting screen opens on the items due, never on batch items or an
  // order review left in the context.
  c.Operation.clear();
  c.PostingStore = c.StoreNumber;
  if (held && d != cal.TODAY_DAY) {
    // The held figures go aside for the session; the save file must not
    // hold another store's figures of a session that is not over.
    std::optional<FileLock> owner;
    if (!ClaimPrePostSave(owner)) {
      LeavePostingSession();
      ExitToMenu();
    }
    c.PostingArgs[posting_arg::kRestore] = "restore";
    c.ViaRoute = "VIA02QX0404";
    SaveContext();
    SavePostingSession();  // a set-up still under way until the relocation is on disk
    RelocatePostingFields();
  }
  c.ViaRoute = "VIA02QX0405";
  // From here on the session is open: another terminal that finds it
  // without this one is offered to go on with it.
  SavePostingSession();
  StartProgram("QX0502");
}

}  // namespace

void Main() {
  ProgramContext& c = Ctx();
  if (InventoryCount() < 1) NotInitialized();
  DrawGrid();
  // The session is the store's from the start of its set-up: nothing of it
  // may change while another terminal runs one, and one left unfinished is
  // offered first.
  if (!ClaimStoreForJob(c.StoreNumber)) ExitToMenu();
  BeginPostingSession(c.StoreNumber);

  CalendarContext& cal = Calendar();
  const CivilDate today = SystemDate();
  TheConsole().Beep();
  cal.DATE_STATUS.clear();
  cal.CHECK_DAY = today.day;
  cal.CHECK_MONTH = today.month;
  cal.CHECK_YEAR = today.year;
  POSTDATE(c.StoreNumber, cal, Options());
  const Orientation o = OrientationOf(cal);
  if (cal.ORIENTATION == "A") c.OrientFlag = "A";
  const bool held = PostingHeld();
  DrawSegmentStates(cal, o, held);
  c.ReEntryFlag = 0;

  for (;;) {
    if (!ChooseDate(cal, o)) {
      LeavePostingSession();
      ExitToMenu();
    }
    const Marks marks = CheckMarks(cal, o, cal.CHECK_DAYNUM, cal.DATE_STATUS);
    if (Confirm(marks)) HandOff(cal, marks, held);
  }
}

}  // namespace qx::qx0404
