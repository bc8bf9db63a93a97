#include <gtest/gtest.h>

#include <filesystem>

#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real programs on a new site: an employee added from the menu, a
// fixed-record transfer of all stores, hours adjusted, a comma-separated
// transfer, and out of the suite.
TEST(PayrollInATerminal, AddAnEmployeeAndTransfer) {
  if (auto why = testkit::TerminalSite::Missing({"QX0000", "QX0500"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite demo;
  const fs::path& site = demo.site;
  ASSERT_TRUE(demo.Create({}));
  // The demo employees' time-clock numbers stand right-aligned, as the
  // employee screen stores them.
  EXPECT_EQ(testkit::TempDir::Read((site / "data" / "QXDPAY.001").string()).substr(26, 10), "      1011");
  const fs::path seven = site / "payroll" / "PADQXS.017";
  {
    testkit::Tmux tmux = demo.StartMenu();
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
    tmux.Type("3");
    ASSERT_TRUE(tmux.WaitFor("Payroll menu")) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("ENTER SELECTION")) << tmux.Capture();
    tmux.Type("A");
    ASSERT_TRUE(tmux.WaitFor("Employee file update store : 001")) << tmux.Capture();
    tmux.Type("a");
    ASSERT_TRUE(tmux.WaitFor("[Employee number    9]")) << tmux.Capture();
    tmux.Type("555");
    tmux.SendKeys({"Enter", "Enter"});
    tmux.Type("ZIMMER, KARL");
    tmux.SendKeys({"Enter"});
    tmux.Type("900-00-0109");  // a full field ends by itself
    tmux.Type("H");
    ASSERT_TRUE(tmux.WaitFor("Pay type (H,S,C). H")) << tmux.Capture();
    for (int i = 0; i < 11; ++i) tmux.SendKeys({"Enter"});  // to the pay rate
    ASSERT_TRUE(tmux.WaitFor("Pay Rate..")) << tmux.Capture();
    tmux.Type("11.50");
    tmux.SendKeys({"Enter", "Enter", "Enter"});
    tmux.Type("40");
    tmux.SendKeys({"Enter", "F1"});
    ASSERT_TRUE(tmux.WaitFor(" 40.00")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("ENTER SELECTION")) << tmux.Capture();
    tmux.Type("T");
    ASSERT_TRUE(tmux.WaitFor("All Stores")) << tmux.Capture();
    tmux.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(tmux.WaitFor("ENTER SELECTION")) << tmux.Capture();
    {
      const std::string file = testkit::TempDir::Read(seven.string());
      ASSERT_EQ(file.size(), 9u * 256);
      EXPECT_EQ(file.substr(8 * 256, 22), "000555ZIMMER, KARL   H");
      EXPECT_EQ(file.substr(8 * 256 + 53, 10), " 000001150");  // pay rate 1
      EXPECT_EQ(file.substr(8 * 256 + 83, 10), " 000004000");  // 40 regular hours
    }
    // Hours adjust on the first employee (current again after the transfer):
    // 2 hours 30 minutes more on her 40 regular hours, then F1.
    tmux.Type("H");
    ASSERT_TRUE(tmux.WaitFor("Hours adjust   001")) << tmux.Capture();
    tmux.Type("U");
    ASSERT_TRUE(tmux.WaitFor("REG. 1 HOURS   :")) << tmux.Capture();
    tmux.Type("2");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("REG. 1 MINUTES :")) << tmux.Capture();
    tmux.Type("30");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("OVER 1 HOURS   :")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("Reg.hours..  42.50")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("ENTER SELECTION")) << tmux.Capture();
    // The comma-separated format, which leaves for the main menu.
    testkit::TempDir::Write((site / "data" / "PAYTRANS").string(), "CSV\r\n");
    tmux.Type("T");
    ASSERT_TRUE(tmux.WaitFor("All Stores")) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
  }
  const std::string lines = testkit::TempDir::Read(seven.string());
  EXPECT_EQ(lines.substr(0, 53), "  1,  1,   101.00,  1011.00,   101.00,\"900-00-0101\",\"");
  EXPECT_NE(lines.find("\"HARRIS, MARGARET  \",\"S\", 650.00,   0.00,   0.00,  42.50,"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("\r\n  9,  1,   101.00,     0.00,   555.00,"), std::string::npos) << lines;
  EXPECT_FALSE(fs::exists(site / "QXDELOG"));
}

}  // namespace
}  // namespace qx
