#include "posting/session_screens.h"

#include <ctime>

#include "calendar/date_text.h"
#include "datafiles/number_text.h"
#include "datafiles/record_file.h"
#include "frame/colours.h"
#include "frame/frame.h"
#include "platform/console.h"
#include "frame/help_topics.h"
#include "screen/confirm.h"
#include "screen/help.h"
#include "screen/select.h"
#include "screen/window.h"

namespace qx {

namespace {

constexpr int kTop = 9, kLeft = 11, kRight = 70;

// "10:20 on 12-22-26", the date in the site's order.
std::string SinceText(std::time_t since) {
  std::tm tm{};
  localtime_r(&since, &tm);
  char text[32];
  std::strftime(text, sizeof text, SiteDayFirst() ? "%H:%M on %d-%m-%y" : "%H:%M on %m-%d-%y", &tm);
  return text;
}

std::string DateOf(const StoreSession& s) {
  return s.PostingDate() > 0 ? "posting date " + SiteDateText(s.PostingDate()) : "posting date not chosen yet";
}

// The help topic of the session screens while they are up; the screen
// beneath gets its own back.
class SessionHelp {
 public:
  SessionHelp() : saved_(Ctx().HelpTopic) { Ctx().HelpTopic = help_topic::kPostingSession; }
  ~SessionHelp() { Ctx().HelpTopic = saved_; }
  SessionHelp(const SessionHelp&) = delete;
  SessionHelp& operator=(const SessionHelp&) = delete;

 private:
  float saved_;
};

void ShowLines(const std::vector<std::string>& lines) {
  WindowOpen(kTop, kLeft, kTop + static_cast<int>(lines.size()) - 1, kRight);
  WindowFill(lines);
}

[[noreturn]] void StartRunOn(const StoreSession& s, bool abort) {
  ProgramContext& c = Ctx();
  CopySessionFields(s.fields, c);
  c.StoreNumber = s.store;
  c.PostingStore = s.store;
  c.ReturnProgram = "QX0000";
  c.ReEntryFlag = 0;
  c.CallerMode = 1;
  c.Operation = abort ? std::string(kAbortSessionOperation) : std::string();
  // The session runs at this terminal from now on, and its file says so.
  SavePostingSession();
  StartProgram("QX0405");
}

}  // namespace

std::vector<std::string> SessionElsewhereLines(const SessionCheck& c) {
  std::vector<std::string> lines;
  if (c.session) {
    const StoreSession& s = *c.session;
    lines.push_back(" A posting session for store " + c.store + " is open at another");
    std::string where = " terminal";
    if (!s.terminal.empty()) where += " (" + s.terminal + ")";
    lines.push_back(where + ": " + DateOf(s) + ",");
    lines.push_back(" open since " + SinceText(s.since) + ".");
  } else {
    lines.push_back(" Another terminal is changing the figures of store " + c.store + ".");
  }
  lines.push_back(" Nothing has been changed here.  Try again when it is over.");
  lines.push_back("");
  lines.push_back("              Press any key to go back.");
  return lines;
}

void TellSessionElsewhere(const SessionCheck& c) {
  const SessionHelp help;
  TheConsole().Beep();
  ShowLines(SessionElsewhereLines(c));
  NextKey();
  WindowClose();
  UseNormalColours();
}

void OfferLeftSession(const SessionCheck& c) {
  const StoreSession& s = *c.session;
  const SessionHelp help;
  for (;;) {
    WindowOpen(2, kLeft, 5, kRight);
    WindowFill({" A posting session for store " + s.store + " was left unfinished:",
                " " + DateOf(s) + ", opened at " + SinceText(s.since) + ".",
                " Its figures stay as they were typed until it is posted",
                " or aborted."});
    const int choice = SELECTS({" Continue that posting session", " Abort that posting session", " Return"}, 5,
                               "Posting session of store " + s.store);
    WindowClose();
    UseNormalColours();
    if (choice == 1) StartRunOn(s, false);
    if (choice == 2 && AskBeforeDestroying(kAbortSessionQuestion)) StartRunOn(s, true);
    if (choice == 3) break;
  }
  LeavePostingSession();
}

bool ClaimStoreForJob(const std::string& store) {
  const SessionCheck c = CheckStoreSession(store);
  switch (c.state) {
    case SessionState::kElsewhere:
      TellSessionElsewhere(c);
      return false;
    case SessionState::kLeft:
      OfferLeftSession(c);
      return false;
    case SessionState::kHere:
      // This chain's own session, left for the menu: the same as any other
      // terminal's left session.
      if (c.session && c.session->IsOpen()) {
        OfferLeftSession(c);
        return false;
      }
      return true;
    case SessionState::kNone:
      return true;
  }
  return false;
}

bool ClaimSessionOfContext() {
  const ProgramContext& ctx = Ctx();
  const bool has_session = Val(ctx.PostingArgs[posting_arg::kPostingDate]) > 0;
  // A store no terminal ever held has no session: nothing to claim (and no
  // lock file made) for screens outside a session.
  if (!has_session && !FileExists(PostingLockPath(SessionStore(ctx)))) return true;
  const SessionCheck c = CheckStoreSession(SessionStore(ctx));
  switch (c.state) {
    case SessionState::kElsewhere:
      TellSessionElsewhere(c);
      return false;
    case SessionState::kLeft:
      if (has_session && SameSession(ctx, *c.session)) return true;
      OfferLeftSession(c);
      return false;
    case SessionState::kHere:
      return true;
    case SessionState::kNone:
      // No session of the store: the context's becomes it; without one in
      // the context there is nothing to hold the store for.
      if (has_session) SavePostingSession();
      else LeavePostingSession();
      return true;
  }
  return false;
}

}  // namespace qx
