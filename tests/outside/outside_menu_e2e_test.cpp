#include <gtest/gtest.h>

#include <filesystem>

#include "common/calendar.h"
#include "common/date_text.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real menu on a new site: into the template editor and back, then out
// of the suite, which leaves no hand-over file behind.
TEST(MenuInATerminal, RoundTripAndLeave) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  const fs::path bin(QX_BIN_DIR);
  for (const char* p : {"qxsite", "QX0000", "QX0501"})
    if (!fs::exists(bin / p)) GTEST_SKIP() << p << " not built";
  const testkit::TempDir tmp;
  const fs::path site = tmp.path() / "site";
  int status = -1;
  testkit::Tmux::Run({(bin / "qxsite").string(), "create", site.string()}, &status);
  ASSERT_EQ(status, 0);
  const std::string context = (site / ".qxcontext").string();
  {
    testkit::Tmux tmux({(bin / "QX0000").string()},
                       {"QX_SITE=" + site.string(), "QX_CONTEXT=" + context, "TERM=xterm"}, "/");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("Store #001"), std::string::npos);
    tmux.Type("5");
    ASSERT_TRUE(tmux.WaitFor("System templates")) << tmux.Capture();
    tmux.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(tmux.WaitFor("INVPST1")) << tmux.Capture();  // the system templates
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
  }
  EXPECT_FALSE(fs::exists(context));
  EXPECT_TRUE(fs::is_symlink(site / "programs" / "QX0501"));
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// The day closed from the menu in a real terminal: QX0406 shows it due, the
// close-out closes it, and the menu shows the next day as current.
TEST(MenuInATerminal, ClosingTheDayMakesTheNextOneCurrent) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  const fs::path bin(QX_BIN_DIR);
  for (const char* p : {"qxsite", "QX0000", "QX0406", "QX0close"})
    if (!fs::exists(bin / p)) GTEST_SKIP() << p << " not built";
  const testkit::TempDir tmp;
  const fs::path site = tmp.path() / "site";
  const double today = DayOf(SystemDate());
  const std::string yesterday = YmdText(DateOfDay(today - 1));
  int status = -1;
  testkit::Tmux::Run({(bin / "qxsite").string(), "create", site.string(), "--today",
                      yesterday.substr(0, 4) + "-" + yesterday.substr(4, 2) + "-" + yesterday.substr(6, 2)},
                     &status);
  ASSERT_EQ(status, 0);
  testkit::Tmux tmux({(bin / "QX0000").string()},
                     {"QX_SITE=" + site.string(), "QX_CONTEXT=" + (site / ".qxcontext").string(), "TERM=xterm"},
                     "/");
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("financial day " + MonthDayYearText(today - 1))) << tmux.Capture();
  tmux.Type("6");
  ASSERT_TRUE(tmux.WaitFor("The day " + MonthDayYearText(today - 1) + " will be closed...")) << tmux.Capture();
  tmux.SendKeys({"Down", "Enter"});  // "Close"
  ASSERT_TRUE(tmux.WaitFor("is closed.")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("The current financial day is now " + MonthDayYearText(today)), std::string::npos)
      << tmux.Capture();
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitFor("financial day " + MonthDayYearText(today))) << tmux.Capture();
  // Nothing more is due today.
  tmux.Type("6");
  ASSERT_TRUE(tmux.WaitFor("No close-out needs to occur at this time.")) << tmux.Capture();
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
  tmux.SendKeys({"F1"});
  EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// Ctrl+C in a program of the suite ends it as cleanly as leaving the menu:
// the terminal back as it was and no hand-over file left for the next start.
TEST(MenuInATerminal, CtrlCLeavesNoHandOverFile) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  const fs::path bin(QX_BIN_DIR);
  for (const char* p : {"qxsite", "QX0000", "ACCTS"})
    if (!fs::exists(bin / p)) GTEST_SKIP() << p << " not built";
  const testkit::TempDir tmp;
  const fs::path site = tmp.path() / "site";
  int status = -1;
  testkit::Tmux::Run({(bin / "qxsite").string(), "create", site.string()}, &status);
  ASSERT_EQ(status, 0);
  const fs::path context = site / ".qxcontext";
  testkit::Tmux tmux({(bin / "QX0000").string()},
                     {"QX_SITE=" + site.string(), "QX_CONTEXT=" + context.string(), "TERM=xterm"}, "/");
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("QXS Inventory Transfer Accounts")) << tmux.Capture();
  EXPECT_TRUE(fs::exists(context));  // the menu handed over
  tmux.SendKeys({"C-c"});
  tmux.WaitExit();
  EXPECT_TRUE(tmux.WaitFor("QXS Inventory Transfer Accounts", 5000, false)) << tmux.Capture();
  EXPECT_FALSE(fs::exists(context));
}

}  // namespace
}  // namespace qx
