// The visit of the posting run: its screen, the same-day holding path, the
// menu, and the end of the run.
#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/select.h"
#include "screen/window.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "posting/posting_session.h"
#include "posting/session_screens.h"
#include "screen/confirm.h"
#include "screen/data_files_busy.h"
#include "programs/qx0405/posting.h"
#include "programs/qx0405/qx0405.h"
#include "programs/qx0405/session.h"
#include "frame/help_topics.h"
#include "screen/help.h"
#include "calendar/date_text.h"
#include "report/destination.h"

namespace qx::qx0405 {
namespace {

constexpr std::string_view kRoute = "VIA02QX0405";

void ShowStartScreen() {
  Ctx().HelpTopic = help_topic::kPostingRun;
  Screen& s = TheScreen();
  ShowTitleScreen("Inventory posting - Store " + Ctx().StoreNumber);
  UseBrightColours();
  s.PrintAt(25, 1, "\xB3        \xB3");
  s.Color(static_cast<int>(Ctx().TextFg) + 24, static_cast<int>(Ctx().TextBg));
  s.PrintAt(25, 2, "\x11-WAIT-\x10");
  UseNormalColours();
  TheConsole().Flush();
}

}  // namespace

void ShowStatus(std::string_view status, std::string_view then) {
  Screen& s = TheScreen();
  s.Color(static_cast<int>(Ctx().TextFg) + 24, static_cast<int>(Ctx().TextBg));
  s.PrintAt(23, 1, std::string(79, ' '));
  s.PrintAt(23, 1, status);
  UseNormalColours();
  s.Print(then);
  TheConsole().Flush();
}

namespace {

void MessageAndKey(int bottom, const std::vector<std::string>& lines) {
  WindowOpen(11, 20, bottom, 68);
  WindowFill(lines);
  NextKey();
  WindowClose();
}

[[noreturn]] void NoSession() {
  MessageAndKey(15, {"  No posting session is open.  A session is", "  started with Inventory posting on the menu.",
                     "", "      Press any key to return to main menu."});
  Ctx().ViaRoute.clear();  // nothing for the menu to go on with
  StartProgram("QX0000");
}

// The next visit of the session's screens; the store's session file first
// says how far the session has come.
[[noreturn]] void GoToScreen() {
  SavePostingSession();
  StartProgram("QX0502");
}

[[noreturn]] void EndRun(bool posted) {
  ProgramContext& c = Ctx();
  EndPostingSession();
  EndSession(c);
  if (posted) {
    c.ReturnProgram = "QX0000";
    StartProgram("QX0int");
  }
  StartProgram("QX0000");
}

// A posting that became durable but whose run did not finish (printer left
// with F1, program ended): its reports are printed now. Returns when the
// pending reports belonged to an earlier session.
void FinishPendingPosting(const Session& s) {
  if (PrintPendingReports()) {
    // The destination has the second row to itself: "QXPRINT.TXT and PDF
    // files in reports/" after the reports' names would run past column 80.
    TellWhatHappened("Posted to inventory for " + SiteDateText(s.post_date) +
                     ": batch and inventory adjustment reports\nPrinted to " +
                     report::DestinationText(Ctx().PrinterDest));
    RestoreAndFinish(s, ShowStatus, false, /*end_session=*/true);
    EndRun(true);
  }
  Session none = s;
  none.restore = false;
  RestoreAndFinish(none, ShowStatus);  // removes the pending reports only
}

[[noreturn]] void HoldSameDayPosting(const Session& s) {
  ProgramContext& c = Ctx();
  if (c.BatchState != "BATCHDONE") {
    c.BatchState = "BATCHDONE";
    c.TemplateName = "BATCHPST";
    c.ViaRoute = kRoute;
    c.CallerMode = 1;
    c.Operation = "POST BATCHES";
    GoToScreen();
  }
  {
    RecordFile misc = RecordFile::Open(DataFileName(MiscLayout()), MiscLayout());
    Record first(MiscLayout(), misc.RecordCount() >= 1 ? misc.ReadBytes(1)
                                                       : std::string(MiscLayout().record_length(), ' '));
    first.SetText(misc_f::kPostedFlag, "P");
    misc.Write(1, first);
  }
  MessageAndKey(17, {"    The information that was just posted has", " been placed in a temporary holding area until",
                     " an end of day or polling procedure has been  ", " executed.", "",
                     "      Press any key to return to main menu."});
  RestoreAndFinish(s, ShowStatus, false, /*end_session=*/true);
  TellWhatHappened("The posting for " + SiteDateText(s.post_date) + " is held in the items until the day is closed");
  EndRun(false);
}

bool EndingMarked(const Session& s) {
  return s.marks[posting_arg::kEndRow].find(CHECK_MARK) != std::string::npos;
}

[[noreturn]] void Menu(const Session& s, bool has_recipes) {
  ProgramContext& c = Ctx();
  std::vector<std::string> items{" Go back to Inventory posting screen"};
  if (has_recipes) {
    items.push_back(c.BatchState == "0000" ? "  Go back to Batch posting screen"
                                           : "      Go to Batch posting screen");
    c.BatchState = "0000";
  }
  items.push_back("           Post to Inventory");
  items.push_back("      Abort this posting session");
  const int post = static_cast<int>(items.size()) - 1;
  // The data files kept busy past the wait by another terminal: the
  // session and its figures stay, and the menu comes again.
  const std::vector<std::string> kept = {"The posting session is kept: choose again when",
                                         "the other program has finished."};
  for (;;) {
    int choice = 0;
    // F1 picks the abort: it asks first, since it clears every figure typed.
    do choice = SELECT(items, 5);
    while (choice == post + 1 && !AskBeforeDestroying(kAbortSessionQuestion));
    c.TemplateName = EndingMarked(s) ? "INVPST2" : "INVPST1";
    c.ViaRoute = kRoute;
    c.CallerMode = 1;
    if (choice == 1) {
      c.Operation.clear();
      GoToScreen();
    }
    if (has_recipes && choice == 2) {
      c.TemplateName = EndingMarked(s) ? "BATCHADJ" : "BATCHPST";
      c.Operation = "POST BATCHES";
      GoToScreen();
    }
    if (choice == post) {
      if (!UpdateUnlessBusy([&] { PostToInventory(s, ShowStatus); }, kept)) continue;
      // The relocated fields go back at once, before the reports are printed:
      // a run then left unfinished at the printer owes only its reports, and
      // a later session can never find an earlier one's held figures still
      // aside.
      RestoreAndFinish(s, ShowStatus, /*keep_reports=*/true);
      FinishPendingPosting(s);
    }
    if (!UpdateUnlessBusy([&] { AbortPosting(s, ShowStatus); }, kept)) continue;
    RestoreAndFinish(s, ShowStatus, false, /*end_session=*/true);
    TellWhatHappened("Posting session for " + SiteDateText(s.post_date) + " aborted: its figures cleared, nothing posted");
    EndRun(false);
  }
}

bool HasRecipes() {
  const std::string path = DataFileName(RecipeLayout());
  return FileExists(path) && RecordFile::OpenExistingReadOnly(path, RecipeLayout()).RecordCount() > 0;
}

}  // namespace

void Main() {
  ProgramContext& c = Ctx();
  // The session runs on the store it was opened for, whatever store the
  // menu has logged on to since.
  if (!c.PostingStore.empty() && !SameStoreNumber(c.PostingStore, c.StoreNumber))
    c.StoreNumber = c.PostingStore;
  ShowStartScreen();
  if (!HasSession(c)) NoSession();
  // The session runs at one terminal at a time.
  if (!ClaimSessionOfContext()) {
    c.ViaRoute.clear();  // nothing for the menu to go on with here
    StartProgram("QX0000");
  }
  const Session s = SessionOf(Ctx());
  if (FileExists(PendingReportPath())) FinishPendingPosting(s);
  if (c.Operation == kAbortSessionOperation) {
    // The abort of a session left open, asked for where it was offered. The
    // data files kept busy by another terminal: the session stays as it is,
    // offered again at the next job for the store.
    c.Operation.clear();
    if (!UpdateUnlessBusy([&] { AbortPosting(s, ShowStatus); },
                          {"The posting session is kept: abort it again when",
                           "the other program has finished."})) {
      c.ViaRoute.clear();
      StartProgram("QX0000");
    }
    RestoreAndFinish(s, ShowStatus, false, /*end_session=*/true);
    EndRun(false);
  }
  const bool has_recipes = HasRecipes();
  UseNormalColours();
  TheScreen().PrintAt(25, 1, std::string(17, ' '));
  if (s.post_date == s.today && !s.orientation_a) HoldSameDayPosting(s);
  Menu(s, has_recipes);
}

}  // namespace qx::qx0405
