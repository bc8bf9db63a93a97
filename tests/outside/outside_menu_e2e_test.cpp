#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A new site made by qxsite (with `create_options`) and the real menu on it
// in tmux. `skip` says why the run cannot be made here (no tmux, a program
// not built); a site or menu that fails to come up is a test failure.
class MenuOnASite {
 public:
  MenuOnASite(std::initializer_list<const char*> programs, std::vector<std::string> create_options = {}) {
    skip_ = testkit::TerminalSite::Missing(programs);
    if (!skip_.empty()) return;
    EXPECT_TRUE(demo_.Create(create_options)) << "qxsite create";
    tmux_ = std::make_unique<testkit::Tmux>(
        std::vector<std::string>{(fs::path(QX_BIN_DIR) / "QX0000").string()}, demo_.MenuEnvironment(), "/");
    started_ = tmux_->Started() && tmux_->WaitFor("Back-office main menu");
    EXPECT_TRUE(started_) << tmux_->Capture();
  }

  const std::string& skip() const { return skip_; }
  bool started() const { return started_; }
  const fs::path& site() const { return demo_.site; }
  fs::path context() const { return demo_.menu_context; }
  testkit::Tmux& tmux() { return *tmux_; }

 private:
  const testkit::TerminalSite demo_;
  std::unique_ptr<testkit::Tmux> tmux_;
  std::string skip_;
  bool started_ = false;
};

// The real menu on a new site: into the template editor and back, then out
// of the suite, which leaves no hand-over file behind.
TEST(MenuInATerminal, RoundTripAndLeave) {
  MenuOnASite run({"qxsite", "QX0000", "QX0501"});
  if (!run.skip().empty()) GTEST_SKIP() << run.skip();
  ASSERT_TRUE(run.started());
  testkit::Tmux& tmux = run.tmux();
  EXPECT_NE(tmux.Capture().find("Store #001"), std::string::npos);
  tmux.Type("5");
  ASSERT_TRUE(tmux.WaitFor("System templates")) << tmux.Capture();
  tmux.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("INVPST1")) << tmux.Capture();  // the system templates
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
  tmux.SendKeys({"F1"});
  EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
  EXPECT_FALSE(fs::exists(run.context()));
  EXPECT_TRUE(fs::is_symlink(run.site() / "programs" / "QX0501"));
}

// The day closed from the menu in a real terminal: QX0406 shows it due, the
// close-out closes it, and the menu shows the next day as current.
TEST(MenuInATerminal, ClosingTheDayMakesTheNextOneCurrent) {
  const double today = DayOf(SystemDate());
  const std::string yesterday = YmdText(DateOfDay(today - 1));
  MenuOnASite run({"qxsite", "QX0000", "QX0406", "QX0close"},
                  {"--today", yesterday.substr(0, 4) + "-" + yesterday.substr(4, 2) + "-" + yesterday.substr(6, 2)});
  if (!run.skip().empty()) GTEST_SKIP() << run.skip();
  ASSERT_TRUE(run.started());
  testkit::Tmux& tmux = run.tmux();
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

// Ctrl+C in a program of the suite ends it as cleanly as leaving the menu:
// the terminal back as it was and no hand-over file left for the next start.
TEST(MenuInATerminal, CtrlCLeavesNoHandOverFile) {
  MenuOnASite run({"qxsite", "QX0000", "ACCTS"});
  if (!run.skip().empty()) GTEST_SKIP() << run.skip();
  ASSERT_TRUE(run.started());
  testkit::Tmux& tmux = run.tmux();
  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("QXS Inventory Transfer Accounts")) << tmux.Capture();
  EXPECT_TRUE(fs::exists(run.context()));  // the menu handed over
  tmux.SendKeys({"C-c"});
  tmux.WaitExit();
  EXPECT_TRUE(tmux.WaitFor("QXS Inventory Transfer Accounts", 5000, false)) << tmux.Capture();
  EXPECT_FALSE(fs::exists(run.context()));
}

}  // namespace
}  // namespace qx
