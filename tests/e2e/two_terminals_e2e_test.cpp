// Two real terminals on one demo site, each started as ./qx starts the menu
// (no context file named: each terminal gets its own). A posting session
// opened at one holds its store across the hand-overs of its programs; the
// other terminal starts at the main menu, is told and changes nothing; once
// the first terminal is killed, the other is offered the session and posts
// the figures typed at the first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "calendar/calendar.h"
#include "datafiles/layouts.h"
#include "frame/chain_lock.h"
#include "datafiles/record_file.h"
#include "menu_steps.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using namespace inventory_f;

// Fields 35-85 of an item (its accumulators and posting fields) as text.
std::string Figures(const Record& item) {
  std::string out;
  for (int f = kCurDay; f < kEndingPost + kPostingFields; ++f) out += std::to_string(f) + "=" + std::to_string(item.Single(f)) + " ";
  return out;
}

TEST(TwoTerminalsOnADemoSite, ASessionHeldAcrossHandOversIsTakenUpAfterAKill) {
  if (auto why = testkit::TerminalSite::Missing({"QX0000", "QX0404", "QX0502", "QX0405", "QX0int"}); !why.empty())
    GTEST_SKIP() << why;
  const testkit::TerminalSite demo;
  const CivilDate yesterday = DateOfDay(DayOf(SystemDate()) - 1);
  ASSERT_TRUE(demo.Create({"--orientation", "D", "--today",
                           testkit::IsoDate(yesterday)}));
  const std::vector<std::string> env = {"QX_SITE=" + demo.site.string(), "TERM=xterm"};
  const std::vector<std::string> menu = {(fs::path(QX_BIN_DIR) / "QX0000").string()};
  const std::string date = testkit::DateKeys(yesterday);

  // A: the set-up and a count on the posting screen (two hand-overs on).
  std::optional<testkit::Tmux> a(std::in_place, menu, env, "/");
  ASSERT_TRUE(a->WaitFor("Back-office main menu")) << a->Capture();
  ASSERT_NO_FATAL_FAILURE(testkit::OpenPostingScreen(*a, yesterday));
  a->Type("12");
  a->SendKeys({"Enter"});
  ASSERT_TRUE(a->WaitFor("12.00")) << a->Capture();

  // B starts at its own main menu, and the set-up is told.
  testkit::Tmux b(menu, env, "/");
  ASSERT_TRUE(b.WaitFor("Back-office main menu")) << b.Capture();
  const fs::path inventory = demo.data / "QXDINVT.001";
  const std::string typed = testkit::TempDir::Read(inventory.string());
  b.Type("4");
  ASSERT_TRUE(b.WaitFor("is open at another")) << b.Capture();
  EXPECT_NE(b.Capture().find("posting date " + date.substr(0, 2) + "-" + date.substr(2, 2)), std::string::npos)
      << b.Capture();
  b.SendKeys({"Enter"});
  ASSERT_TRUE(b.WaitFor("Back-office main menu")) << b.Capture();
  EXPECT_EQ(testkit::TempDir::Read(inventory.string()), typed);

  // A's terminal goes: its programs end on the hang-up, a moment later on a
  // loaded machine, and B tries once they have. Then the store's lock is
  // free at once (the hang-up left no lock), B is offered the session and
  // finds the count.
  const testkit::ProcessWatch a_programs(a->PanePid());
  ASSERT_TRUE(a_programs.Watching());
  a.reset();
  ASSERT_TRUE(a_programs.WaitEnded(60000)) << "the hung-up terminal's programs did not end";
  EXPECT_TRUE(FileLock::TryTake((demo.data / "QXDPLCK.001").string()).has_value())
      << "the hung-up terminal left the store locked";
  b.Type("4");
  ASSERT_TRUE(b.WaitFor("was left unfinished")) << b.Capture();
  b.SendKeys({"Enter"});  // Continue that posting session
  ASSERT_TRUE(b.WaitFor("Post to Inventory")) << b.Capture();
  // The session runs at B now: another terminal is told it is open there.
  const std::string session_text = testkit::TempDir::Read((demo.data / "QXDPSES.001").string());
  EXPECT_NE(session_text.find("\nTerminal=" + b.PaneTty() + "\n"), std::string::npos) << session_text;
  b.SendKeys({"Enter"});  // back to the posting screen
  ASSERT_TRUE(b.WaitFor("12.00")) << b.Capture();
  b.SendKeys({"F1"});
  ASSERT_TRUE(b.WaitFor("Post to Inventory")) << b.Capture();
  b.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(b.WaitFor("Back-office main menu", 10000)) << b.Capture();
  b.SendKeys({"F1"});
  EXPECT_EQ(b.WaitExit(), 0) << b.Capture();

  const std::string report = testkit::TempDir::Read((demo.site / "QXPRINT.TXT").string());
  EXPECT_NE(report.find("12.00       0.00        0.00        0.00"), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(demo.data / "QXDPSES.001")) << "the session is over";
  for (const auto& e : fs::directory_iterator(demo.site))
    EXPECT_NE(e.path().filename().string().rfind(".qxcontext", 0), 0u) << e.path() << " left behind";
}

// Two terminals started with ./qx itself (its quick start: a build
// directory whose stamp is newer than every source it lists): the second
// starts at its own main menu while the first is in its posting session,
// each with a context file of its own.
TEST(TwoTerminalsOnADemoSite, TwoQxStartsHaveAContextEach) {
  if (auto why = testkit::TerminalSite::Missing({"QX0000", "QX0404", "QX0502", "qxlaunch"}); !why.empty())
    GTEST_SKIP() << why;
  const testkit::TerminalSite demo;
  const CivilDate yesterday = DateOfDay(DayOf(SystemDate()) - 1);
  ASSERT_TRUE(demo.Create({"--orientation", "D", "--today",
                           testkit::IsoDate(yesterday)}));
  const fs::path build = demo.root / "build";
  fs::create_directories(build / "bin");
  for (const char* p : {"QX0000", "qxlaunch"}) fs::create_symlink(fs::path(QX_BIN_DIR) / p, build / "bin" / p);
  testkit::TempDir::Write((build / "source").string(), "");
  testkit::TempDir::Write((build / "qx-sources").string(), (build / "source").string() + "\n");
  testkit::TempDir::Write((build / "qx-up-to-date").string(), "");
  fs::last_write_time(build / "qx-up-to-date", fs::last_write_time(build / "source") + std::chrono::seconds(10));
  // Should the script not take its quick start, its build fails at once
  // instead of building the suite in the test's directory.
  fs::create_directories(demo.root / "no-build");
  testkit::TempDir::Write((demo.root / "no-build" / "cmake").string(), "#!/bin/sh\nexit 1\n");
  fs::permissions(demo.root / "no-build" / "cmake", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::vector<std::string> env = {"QX_SITE=" + demo.site.string(), "QX_BUILD=" + build.string(),
                                        "QX_CONTEXT=" + (demo.root / "context of the shell").string(), "TERM=xterm"};
  const std::vector<std::string> qx = {"/usr/bin/env",
                                       "PATH=" + (demo.root / "no-build").string() + ":" + (path ? path : "/usr/bin:/bin"),
                                       std::string(QX_SOURCE_DIR) + "/qx"};

  testkit::Tmux a(qx, env, "/");
  ASSERT_TRUE(a.WaitFor("Back-office main menu")) << a.Capture();
  ASSERT_NO_FATAL_FAILURE(testkit::OpenPostingScreen(a, yesterday));

  testkit::Tmux b(qx, env, "/");
  EXPECT_EQ(b.WaitForOneOf({"Back-office main menu", "is open at another"}), 0)
      << "the second terminal took up the first one's hand-over\n" << b.Capture();
  // The hand-overs of A went to A's own file; B, at its menu, has handed
  // nothing over yet.
  std::vector<std::string> contexts;
  for (const auto& e : fs::directory_iterator(demo.site))
    if (e.path().filename().string().rfind(".qxcontext", 0) == 0) contexts.push_back(e.path().filename().string());
  EXPECT_EQ(contexts, std::vector<std::string>{".qxcontext." + std::to_string(a.PanePid())});
  EXPECT_FALSE(fs::exists(demo.root / "context of the shell"));
}

// A posting run killed as it ends its session, after its posting or abort
// and the held figures' restore: a kill -9 at the moment it removes the
// store's session file (strace kills the terminal's chain there). The next
// terminal that takes the session up goes on from a state in which the held
// figures are either still aside or back and the session over: they are
// never posted as figures of the session's date, nor cleared, and A's count
// is posted once.
TEST(TwoTerminalsOnADemoSite, ARunKilledAsItEndsItsSessionLeavesTheHeldFiguresAsTheyWere) {
  if (auto why = testkit::TerminalSite::Missing({"QX0000", "QX0404", "QX0502", "QX0405", "QX0int"}); !why.empty())
    GTEST_SKIP() << why;
  int traced = -1;
  testkit::Tmux::Run({"strace", "-qq", "-o", "/dev/null", "true"}, &traced);
  if (traced != 0) GTEST_SKIP() << "strace not installed (or not allowed here)";

  for (const bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "abort" : "post");
    const testkit::TerminalSite demo;
    const CivilDate yesterday = DateOfDay(DayOf(SystemDate()) - 1);
    ASSERT_TRUE(demo.Create({"--orientation", "D", "--today",
                             testkit::IsoDate(yesterday)}));
    // A same-day posting held in the records of item 1 (its count and a
    // transfer in): the set-up for yesterday moves it aside.
    const std::string inventory = (demo.data / "QXDINVT.001").string();
    {
      RecordFile inv = RecordFile::Open(inventory, InventoryLayout());
      Record held = inv.Read(1);
      held.SetSingle(kEndingPost, 5);
      held.SetSingle(kTransInPost, 7);
      inv.Write(1, held);
      RecordFile misc = RecordFile::Open((demo.data / "QXDMISC.001").string(), MiscLayout());
      Record first = misc.Read(1);
      first.SetText(misc_f::kPostedFlag, "P");
      misc.Write(1, first);
    }
    const auto item = [&](int n) { return RecordFile::OpenExistingReadOnly(inventory, InventoryLayout()).Read(n); };
    const std::string held_item = Figures(item(1));
    const Record counted_before = item(32);  // the first item of the posting screen

    const std::string session = (demo.data / "QXDPSES.001").string();
    const std::vector<std::string> env = {"QX_SITE=" + demo.site.string(), "TERM=xterm"};
    const std::string menu = (fs::path(QX_BIN_DIR) / "QX0000").string();
    {
      testkit::Tmux a({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=unlink,unlinkat", "-e",
                       "inject=unlink,unlinkat:signal=KILL", "-P", session, menu},
                      env, "/");
      ASSERT_TRUE(a.WaitFor("Back-office main menu")) << a.Capture();
      ASSERT_NO_FATAL_FAILURE(testkit::OpenPostingScreen(a, yesterday));
      a.Type("12");
      a.SendKeys({"Tab"});
      a.Type("3");
      a.SendKeys({"Enter"});
      ASSERT_TRUE(a.WaitFor("3.00")) << a.Capture();
      a.SendKeys({"F1"});
      ASSERT_TRUE(a.WaitFor("Post to Inventory")) << a.Capture();
      if (abort) {
        a.SendKeys({"Up", "Enter"});
        ASSERT_TRUE(a.WaitFor("[Y] Yes")) << a.Capture();
        a.Type("Y");
      } else {
        a.SendKeys({"Down", "Down", "Enter"});
      }
      ASSERT_NE(a.WaitExit(30000), -1) << "not killed as it ended its session\n" << a.Capture();
    }

    // B takes the session up and, shown the posting run's menu, posts.
    testkit::Tmux b({menu}, env, "/");
    ASSERT_TRUE(b.WaitFor("Back-office main menu")) << b.Capture();
    b.Type("4");
    ASSERT_TRUE(b.WaitFor("was left unfinished")) << b.Capture();
    b.SendKeys({"Enter"});  // Continue that posting session
    const int shown = b.WaitForOneOf({"Post to Inventory", "Back-office main menu"}, 10000);
    ASSERT_NE(shown, -1) << b.Capture();
    if (shown == 0) {
      b.SendKeys({"Down", "Down", "Enter"});
      ASSERT_TRUE(b.WaitFor("Back-office main menu", 10000)) << b.Capture();
    }
    b.SendKeys({"F1"});
    EXPECT_EQ(b.WaitExit(), 0) << b.Capture();

    EXPECT_EQ(Figures(item(1)), held_item) << "the held figures are back as they were, nothing of them posted";
    const Record counted = item(32);
    EXPECT_EQ(counted.Single(kEndingPost), NOT_ENTERED);
    EXPECT_EQ(counted.Single(kTransInPost), 0.0f);
    EXPECT_EQ(counted.Single(kCurDay + kEnding), abort ? counted_before.Single(kCurDay + kEnding) : 12.0f);
    EXPECT_EQ(counted.Single(kCurDay + kTransIn), counted_before.Single(kCurDay + kTransIn) + (abort ? 0 : 3))
        << "posted once";
    EXPECT_FALSE(fs::exists(session)) << "the session is over";
    EXPECT_EQ(testkit::TempDir::Read((demo.data / "QXDINVT.$$$").string()), "");
  }
}

}  // namespace
}  // namespace qx
