#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// F2 on a screen of the real programs, and Esc after it: the help's title
// shows in the terminal, then the screen's text exactly as before (the cells'
// colours are checked on the headless console; a terminal may show a blank
// with either foreground).
void ExpectHelpAndBack(const testkit::Tmux& tmux, const std::string& title) {
  const std::string before = tmux.Capture();
  tmux.SendKeys({"F2"});
  ASSERT_TRUE(tmux.WaitFor(" " + title + " ", 15000)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor(" " + title + " ", 15000, false)) << tmux.Capture();
  // The terminal may get the screen back in more than one piece.
  for (int i = 0; i < 100 && tmux.Capture() != before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(tmux.Capture(), before) << title;
}

// The suite as a user meets it, through the real menu in a terminal: the
// help key on the menu, in the transfer accounts and in the purchase log,
// Esc out of the purchase log's boxes and lists, and the menu saying what
// the accounts program saved.
TEST(HelpInATerminal, TheHelpKeyOnTheRealScreensAndWhatAJobDidUnderTheMenu) {
  if (auto why = testkit::TerminalSite::Missing({"QX0000", "ACCTS", "QX0403"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite demo;
  ASSERT_TRUE(demo.Create());
  ASSERT_TRUE(fs::exists(demo.site / "programs" / "QXHELP.TXT"));
  testkit::Tmux tmux = demo.StartMenu();
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  ExpectHelpAndBack(tmux, "Main menu");

  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("Press [F1] when update complete", 15000)) << tmux.Capture();
  tmux.Type("1");
  ExpectHelpAndBack(tmux, "Inventory transfer accounts");
  tmux.Type("2");
  tmux.SendKeys({"Enter", "F1"});
  ASSERT_TRUE(tmux.WaitFor("Transfer accounts of store 001 saved in QXDAPACC.001 (1 account entered)", 15000))
      << tmux.Capture();
  EXPECT_EQ(testkit::TempDir::Read((demo.data / "QXDAPACC.001").string()).substr(0, 8), "000012\r\n");

  tmux.Type("1");
  ASSERT_TRUE(tmux.WaitFor("Enter or receive invoices", 15000)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Receive projected order", 15000)) << tmux.Capture();
  ExpectHelpAndBack(tmux, "Purchase log: the menu");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Vendor Code....", 15000)) << tmux.Capture();
  tmux.Type("S");
  ExpectHelpAndBack(tmux, "Purchase log: the invoice header");
  // F1, then Esc in the box: the invoice is dropped, the purchase log's menu
  // comes back, and Esc there leaves for the main menu.
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitFor("Continue data entry", 15000)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Receive projected order", 15000)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  tmux.Type("x");
  EXPECT_EQ(tmux.WaitExit(15000), 0) << tmux.Capture();
}

}  // namespace
}  // namespace qx
