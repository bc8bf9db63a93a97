#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>

#include "calendar/calendar.h"
#include <sys/wait.h>
#include <unistd.h>

#include "frame/chain_lock.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "outside/qx0000/menu.h"
#include "posting/posting_session.h"
#include "site/terminal_context.h"
#include "support/temp_dir.h"
#include "outside/qx0000/run_command.h"
#include "platform/headless.h"
#include "platform/key.h"
#include "calendar/financial_year.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "site/settings.h"
#include "demo_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture, and so a new site, for each test: one may delete programs or
// rewrite the calendar without disturbing the next. Several Runs inside one test do share the
// site.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(site_.error(), "");
    settings_ = site_.settings();
    dir_ = settings_.dir;
  }

  // Runs the menu on the keys; the launch it ends with, if any.
  std::optional<TestLauncher::Launch> Run(std::initializer_list<Key> ks,
                                          const ProgramContext* arriving = nullptr) {
    HeadlessConsole& con = InstallHeadless();
    con.PushKeys(ks);
    // Must be made before the arriving context is copied in, or its reset would wipe that context.
    TestLauncher launcher;  // resets the context
    if (arriving) Ctx() = *arriving;
    try {
      menu::RunMenu(settings_);
    } catch (const HandOver&) {
      EXPECT_EQ(launcher.launches().size(), 1u);
      return launcher.last();
    }
    // RunMenu came back by itself: the user left and no program was started.
    return std::nullopt;
  }

  DemoSite site_;
  std::string dir_;
  SiteSettings settings_;
};

TEST_F(MenuTest, EveryJobStartsWithItsContext) {
  using namespace keys;
  struct Case {
    std::initializer_list<Key> keys;
    const char* program;
    float mode;
    const char* access;
  };
  // Some digits start their program at once, others open a pick list whose first line Enter takes.
  // The mode is not the place in the list: the third line under '1' gives 0. Up from the first
  // line wraps to the bottom, so four, three and two Ups under '3' reach modes 4, 5 and 6.
  const Case cases[] = {
      {{'1', Enter}, "QX0403", 1, ""},
      {{'1', Down, Enter}, "QX0403", 2, ""},
      {{'1', Down, Down, Enter}, "QX0403", 0, ""},
      {{'2', Enter}, "QX0402", 1, ""},
      {{'2', Down, Enter}, "QX0402", 3, "I"},
      {{'2', Down, Down, Enter}, "QX0402", 2, ""},
      {{'3', Enter}, "QX0500", 0, ""},
      {{'3', Down, Enter}, "QX0500", 1, ""},
      {{'3', Down, Down, Enter}, "QX0500", 3, ""},
      {{'3', Up, Up, Up, Up, Enter}, "QX0500", 4, ""},
      {{'3', Up, Up, Up, Enter}, "QX0500", 5, ""},
      {{'3', Up, Up, Enter}, "QX0500", 6, ""},
      {{'4'}, "QX0404", 0, ""},
      {{Down, Down, Down, Enter}, "QX0404", 0, ""},
      {{'5', Enter}, "QX0501", 0, ""},
      {{'5', Down, Enter}, "QX0501", 2, ""},
      {{'6'}, "QX0406", 0, ""},
      {{'7'}, "ACCTS", 1, ""},
      {{'8'}, "QX0204", 0, ""},
  };
  for (const auto& c : cases) {
    const auto launch = Run(c.keys);
    // Fatal on purpose, as the launch is dereferenced next.
    ASSERT_TRUE(launch) << c.program << " " << c.mode;
    const ProgramContext& ctx = launch->context;
    SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.mode));
    EXPECT_EQ(launch->program, c.program);
    EXPECT_EQ(ctx.CallerMode, c.mode);
    EXPECT_EQ(ctx.AccessMode, c.access);
    EXPECT_EQ(ctx.StartedFlag, 2);
    EXPECT_EQ(ctx.StoreNumber, "001");
    EXPECT_EQ(ctx.DataPath, settings_.dir + "data/");
    EXPECT_EQ(ctx.ProgramPath, settings_.dir + "programs/");
    EXPECT_EQ(ctx.PayrollPath, settings_.dir + "payroll/");
    EXPECT_EQ(ctx.ExitKey, KeyText(keys::F1));
    EXPECT_EQ(ctx.ReturnProgram, "QX0000");
    EXPECT_EQ(ctx.HighlightFg, 15);
    EXPECT_EQ(ctx.PrinterDest, "QXPRINT.TXT");
  }
}

TEST_F(MenuTest, VariantListAndLeavingStartNothing) {
  using namespace keys;
  EXPECT_FALSE(Run({'1', F1, F1}));       // F1 in the pick list: back to the menu
  EXPECT_FALSE(Run({'x'}));
  EXPECT_FALSE(Run({Up, Enter}));         // the last line leaves the suite
  // Leaving has blanked the screen: the row is 80 spaces.
  EXPECT_EQ(TheScreen().RowText(1), std::string(80, ' '));
}

TEST_F(MenuTest, MissingProgramIsReported) {
  fs::remove(dir_ + "programs/QX0406");
  HeadlessConsole& con = InstallHeadless();
  con.PushKeys({'6'});
  // The hook is not cleared, so every wait on an empty queue checks the message and answers F1
  // again until the menu returns.
  con.on_empty = [](HeadlessConsole& h) {
    EXPECT_NE(h.Dump().find("QX0406 is not part of the build yet"), std::string::npos);
    h.PushKey(keys::F1);
  };
  TestLauncher launcher;
  menu::RunMenu(settings_);
  EXPECT_TRUE(launcher.launches().empty());
}

TEST_F(MenuTest, LogOnToAnotherStore) {
  using namespace keys;
  struct Case {
    const char* name;
    std::initializer_list<Key> keys;
    const char* store;
    std::size_t tones;
  };
  // The closing '4' starts QX0404 only so that the store can be read from the context it gets. A
  // fourth character is dropped, so 0029 is taken as 002, and a lone 2 is found as 002. One error
  // pop-up sounds seven tones.
  const Case cases[] = {
      // The number ends with Enter; that Enter starts nothing.
      {"typed whole", {F3, '0', '0', '2', Enter, '4'}, "002", 0},
      {"by value", {F3, '2', Enter, '4'}, "002", 0},
      {"at most three characters", {F3, '0', '0', '2', '9', Enter, '4'}, "002", 0},
      {"from the list", {F3, '?', Down, Enter, '4'}, "002", 0},
      {"the list left without a store asks again", {F3, '?', F1, F1, '4'}, "001", 0},
      // Not in the store table: the pop-up, the question again, the store stays.
      {"not on file", {F3, '0', '0', '9', Enter, Esc, F1, '4'}, "001", 7},
      {"asked again after the pop-up", {F3, '9', Enter, Esc, '2', Enter, '4'}, "002", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto launch = Run(c.keys);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->program, "QX0404");
    EXPECT_EQ(launch->context.StoreNumber, c.store);
    // The cast holds because Run installed a headless console. Each Run starts a new one, so tones
    // do not add up from case to case.
    EXPECT_EQ(static_cast<HeadlessConsole&>(TheConsole()).tones().size(), c.tones);
  }
}

// A store table that holds a number as " 3" logs on to store 003, the
// number the store's files carry.
TEST_F(MenuTest, LogOnTakesTheStoreNumberAsItsFilesCarryIt) {
  RecordFile table = RecordFile::Open(site_.data() + "QXD050", StoreTableLayout());
  Record r(StoreTableLayout());
  r.SetText(store_f::kStoreNumber, " 3");
  table.Write(table.RecordCount() + 1, r);
  const auto launch = Run({keys::F3, '3', keys::Enter, '4'});
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->context.StoreNumber, "003");
}

// The store is kept, but what an earlier posting or order review left behind is cleared. No
// ViaRoute is set here; with one, as in the next test, the posting arguments survive.
TEST_F(MenuTest, ArrivingContextIsKeptAndASessionStartsClean) {
  ProgramContext arriving;
  arriving = site_.Context();
  arriving.StoreNumber = "002";
  arriving.PostingArgs[0] = "\xFB     ";
  arriving.BatchState = "BATCHDONE";
  arriving.OrientFlag = "A";
  arriving.Operation = "ORDER REVIEWED";
  const auto launch = Run({'4'}, &arriving);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->context.StoreNumber, "002");
  EXPECT_EQ(launch->context.PostingArgs[0], "");
  EXPECT_EQ(launch->context.BatchState, "");
  EXPECT_EQ(launch->context.OrientFlag, "");
  EXPECT_EQ(launch->context.Operation, "");
}

TEST_F(MenuTest, PostingSessionContinues) {
  ProgramContext arriving;
  arriving = site_.Context();
  // The program to go on with is the end of the route: VIA02QX0405 starts QX0405 without a key
  // being pressed.
  arriving.ViaRoute = "VIA02QX0405";
  arriving.PostingArgs[7] = " 740000";
  auto launch = Run({}, &arriving);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->program, "QX0405");
  EXPECT_EQ(launch->context.PostingArgs[7], " 740000");
  EXPECT_EQ(launch->context.ViaRoute, "VIA02QX0405");

  // Back from the session's own program (an error, a calendar failure): the
  // user chooses, so a failure cannot repeat without end.
  arriving.Revision = "4.1:000";  // QX0405's
  launch = Run({keys::Enter}, &arriving);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->program, "QX0405");
  // The second choice gives the session up and F1 then leaves the menu, so the route is empty
  // afterwards.
  EXPECT_FALSE(Run({keys::Down, keys::Enter, keys::F1}, &arriving));
  EXPECT_EQ(Ctx().ViaRoute, "");
  {
    // The posting run offers to be finished (its reports, the end of the session).
    HeadlessConsole& con = InstallHeadless();
    std::string shown;
    con.on_empty = [&shown](HeadlessConsole& h) {
      // Only the first screen is kept and only one Enter is given.
      if (!shown.empty()) return;
      shown = h.Dump();
      h.PushKey(keys::Enter);
    };
    TestLauncher launcher;
    Ctx() = arriving;
    EXPECT_THROW(menu::RunMenu(settings_), HandOver);
    EXPECT_NE(shown.find("Posting run unfinished in QX0405"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" Finish the posting run"), std::string::npos);
  }
  arriving.Revision = "4.1:003";  // back from QX0502: the session goes on at once
  launch = Run({}, &arriving);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->program, "QX0405");

  // A program that is not there ends the session with a message.
  arriving.ViaRoute = "VIA02QX0999";
  HeadlessConsole& con = InstallHeadless();
  con.on_empty = [](HeadlessConsole& h) {
    EXPECT_NE(h.Dump().find("QX0999 is not part of the build yet"), std::string::npos);
    h.PushKey(keys::F1);
  };
  TestLauncher launcher;
  Ctx() = arriving;
  menu::RunMenu(settings_);
  EXPECT_TRUE(launcher.launches().empty());
  EXPECT_EQ(Ctx().ViaRoute, "");
}

TEST_F(MenuTest, TheStoresFinancialDayUnderTheTitle) {
  struct Case {
    const char* name;
    std::string options;
    bool calendar;
    std::string shown;  // row 3, trimmed
  };
  // The demo site's current day is Wednesday 10 June 2026.
  const Case cases[] = {
      {"month first", "", true, "Store #001, financial day 06-10-26"},
      {"day first, as the site's dates are", "    I", true, "Store #001, financial day 10-06-26"},
      {"no calendar", "", false, "Store #001, no financial calendar"},
  };
  // The case without a calendar has to stay last: it deletes the file from the site that all the
  // cases share.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.calendar) fs::remove(site_.data() + "QXDFIN.001");
    HeadlessConsole& con = InstallHeadless();
    TestLauncher launcher;
    Ctx() = site_.Context();
    Ctx().OptionsText = c.options;
    std::string row;
    con.on_empty = [&](HeadlessConsole& h) {
      row = h.Text(3);
      h.on_empty = nullptr;
      h.PushKey(keys::F1);
    };
    menu::RunMenu(settings_);
    // A blank row ends up empty rather than failing: npos erases the whole text, and npos + 1
    // wraps to 0 for the second erase.
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.shown);
  }
}

TEST_F(MenuTest, DefineFinancialPeriods) {
  using namespace keys;
  PinSystemDate(CivilDate{2026, 6, 10});  // the demo site's current day: no day open
  const std::string cal = settings_.dir + "data/QXDFIN.001";
  const CalendarPlan before = ReadCalendarPlan(cal);
  ASSERT_NE(before.orientation, 'W');
  // The rewrite is asked for first: "No" and F1 keep the calendar.
  EXPECT_FALSE(Run({'9', Down, Down, Enter, Down, Enter, F1}));
  EXPECT_FALSE(Run({'9', Down, Down, Enter, F1, F1}));
  EXPECT_EQ(ReadCalendarPlan(cal).orientation, before.orientation);
  EXPECT_FALSE(Run({'9', Down, Down, Enter, Enter, F1}));
  const CalendarPlan plan = ReadCalendarPlan(cal);
  EXPECT_EQ(plan.orientation, 'W');
  EXPECT_EQ(plan.current_day, DayOf(SystemDate()));
  EXPECT_FALSE(Run({'9', F1, F1}));  // "Return to main menu" changes nothing
  EXPECT_EQ(ReadCalendarPlan(cal).orientation, 'W');
  PinSystemDate(std::nullopt);
}

// Three days after the current financial day, not yet closed: the rewrite
// says so, and only the explicit "Yes" (not the Enter that takes the first
// item, nor F1) rewrites the calendar, leaving them unrolled.
TEST_F(MenuTest, DefineFinancialPeriodsOverOpenDaysAsksForAnExplicitYes) {
  using namespace keys;
  PinSystemDate(CivilDate{2026, 6, 13});
  const std::string cal = settings_.dir + "data/QXDFIN.001";
  const CalendarPlan before = ReadCalendarPlan(cal);
  ASSERT_EQ(before.current_day, DayOf({2026, 6, 10}));
  for (std::initializer_list<Key> keys : {std::initializer_list<Key>{'9', Down, Down, Enter, Enter, F1},
                                          std::initializer_list<Key>{'9', Down, Down, Enter, F1, F1}}) {
    EXPECT_FALSE(Run(keys));
    const CalendarPlan now = ReadCalendarPlan(cal);
    EXPECT_EQ(now.current_day, before.current_day);
    EXPECT_EQ(now.orientation, before.orientation);
  }
  // What the question says, as shown before the answer.
  HeadlessConsole& h = InstallHeadless();
  bool seen = false;
  h.on_empty = [&](HeadlessConsole& c) {
    if (c.Dump().find("has 3 days not closed") == std::string::npos) return;
    seen = true;
    EXPECT_NE(c.Text(13).find("Store 001 has 3 days not closed, 06-10-26 to 06-12-26."), std::string::npos) << c.Dump();
    EXPECT_NE(c.Text(15).find("their figures will not be rolled"), std::string::npos);
    EXPECT_NE(c.Dump().find("Yes, rewrite it and leave the 3 days unrolled"), std::string::npos);
    c.on_empty = nullptr;
    c.PushKeys({Down, Enter, F1});
  };
  TestLauncher launcher;
  h.PushKeys({'9', Down, Down, Enter});
  menu::RunMenu(settings_);
  EXPECT_TRUE(seen);
  const CalendarPlan plan = ReadCalendarPlan(cal);
  EXPECT_EQ(plan.current_day, DayOf({2026, 6, 13}));
  EXPECT_EQ(plan.orientation, 'W');
  PinSystemDate(std::nullopt);
}

TEST_F(MenuTest, RunCommandFields) {
  std::string error;
  auto r = menu::ParseRun({"--run", "QX0501", "CallerMode=2", "TemplateName=INVPST1"}, settings_, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->program, "QX0501");
  EXPECT_EQ(r->context.CallerMode, 2);
  EXPECT_EQ(r->context.TemplateName, "INVPST1");
  EXPECT_EQ(r->context.StartedFlag, 2);
  const std::vector<std::vector<std::string>> bad = {
      {"--run"},
      {"--run", "../QX0501"},
      {"--run", "QX0501", "Bogus=1"},
      {"--run", "QX0501", "CallerMode"},
      {"--run", "QX0501", "CallerMode=two"},
      {"--walk", "QX0501"},
  };
  for (const auto& args : bad) EXPECT_FALSE(menu::ParseRun(args, settings_, &error)) << args.back();
  // The store number names the store's files: three digits, nothing else.
  for (const std::string& store : {std::string(50, 'A'), std::string("../001"), std::string("1"), std::string("0001"),
                                  std::string(""), std::string("00\\x2F")}) {
    EXPECT_FALSE(menu::ParseRun({"--run", "ACCTS", "StoreNumber=" + store}, settings_, &error)) << store;
    EXPECT_NE(error.find("StoreNumber is a store number of three digits (001)"), std::string::npos) << error;
  }
  auto other = menu::ParseRun({"--run", "ACCTS", "StoreNumber=002"}, settings_, &error);
  ASSERT_TRUE(other) << error;
  EXPECT_EQ(other->context.StoreNumber, "002");
  // Mode 1 of the editor and the batch posting opens one template: without
  // its name the start says what is missing.
  for (const char* program : {"qx0501", "QX0502"}) {
    EXPECT_FALSE(menu::ParseRun({"--run", program, "CallerMode=1"}, settings_, &error)) << program;
    EXPECT_NE(error.find("TemplateName=NAME"), std::string::npos) << error;
    EXPECT_TRUE(menu::ParseRun({"--run", program, "CallerMode=1", "TemplateName=INVPST1"}, settings_, &error));
  }
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// The calendar of a store whose posting session is not over stays as it is:
// open at another terminal, the menu says so; left open, it is offered (and
// F1 there goes back). A session this terminal no longer goes on with is not
// held by it.
TEST_F(MenuTest, TheCalendarWaitsForThePostingSessionOfItsStore) {
  using namespace keys;
  const std::string data = settings_.dir + "data/";
  const std::string cal = data + "QXDFIN.001";
  const std::string before = testkit::TempDir::Read(cal);
  StoreSession open;
  open.store = "001";
  open.fields.PostingStore = "001";
  open.fields.PostingArgs[posting_arg::kPostingDate] = " 740000";
  open.fields.ViaRoute = "VIA02QX0405";
  testkit::TempDir::Write(data + "QXDPSES.001", StoreSessionText(open));

  std::string shown;
  const auto run = [&](std::vector<Key> ks) {
    HeadlessConsole& con = InstallHeadless();
    shown.clear();
    con.on_empty = [&shown, ks, next = std::size_t{0}](HeadlessConsole& h) mutable {
      shown += h.Dump();
      if (next < ks.size()) h.PushKey(ks[next++]);
    };
    TestLauncher launcher;
    Ctx() = site_.Context();
    menu::RunMenu(settings_);
    return launcher.launches().size();
  };
  {
    std::optional<FileLock> elsewhere = FileLock::TryTake(data + "QXDPLCK.001");
    ASSERT_TRUE(elsewhere.has_value());
    EXPECT_EQ(run({'9', Enter, F1}), 0u);
    EXPECT_NE(shown.find("is open at another"), std::string::npos) << shown;
    EXPECT_NE(shown.find("The calendar of store 001 is unchanged"), std::string::npos) << shown;
  }
  EXPECT_EQ(run({'9', F1, F1}), 0u);
  EXPECT_NE(shown.find("was left unfinished"), std::string::npos) << shown;
  EXPECT_EQ(testkit::TempDir::Read(cal), before);
  EXPECT_TRUE(FileLock::TryTake(data + "QXDPLCK.001").has_value());

  // Arriving with the lock and nothing to go on with: the menu lets go.
  HeadlessConsole& con = InstallHeadless();
  con.PushKey(F1);
  TestLauncher launcher;
  Ctx() = site_.Context();
  ASSERT_EQ(TakeChainLock(PostingLockPath("001")), LockTry::kTaken);
  menu::RunMenu(settings_);
  EXPECT_EQ(ChainLockPath(), "");
  EXPECT_TRUE(FileLock::TryTake(data + "QXDPLCK.001").has_value());
  EXPECT_TRUE(fs::exists(data + "QXDPSES.001")) << "left for the next terminal";
}

// Each terminal's context file is its own; those of terminals that ended
// without removing theirs (killed, crashed) go when a menu starts.
TEST(TerminalContext, FilesOfEndedTerminalsAreRemoved) {
  const testkit::TempDir site;
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string mine = TerminalContextPath(site.path().string(), getpid());
  EXPECT_EQ(mine, site / (".qxcontext." + std::to_string(getpid())));
  const std::string gone = TerminalContextPath(site.path().string(), ended);
  for (const std::string& f : {mine, gone, gone + ".tmp", site / ".qxcontext", site / ".qxcontext.x1",
                               site / "QXDELOG"})
    testkit::TempDir::Write(f, "QXCONTEXT 1\n");
  EXPECT_EQ(RemoveContextsOfEndedTerminals(site.path().string()), 2);
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(fs::exists(gone + ".tmp"));
  for (const char* kept : {".qxcontext", ".qxcontext.x1", "QXDELOG"}) EXPECT_TRUE(fs::exists(site / kept)) << kept;
}

}  // namespace
}  // namespace qx
