#include <gtest/gtest.h>

#include <filesystem>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real QX0402 on a demo site: a new vendor filled from the GP master
// through the lookup (found with the list's search), then the listing.
TEST(Qx0402OnADemoSite, AVendorFilledFromTheMasterIsInTheFileAndTheListing) {
  if (auto why = testkit::TerminalSite::Missing({"QX0402"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite demo;
  ASSERT_TRUE(demo.Create());
  const fs::path& site = demo.site;
  demo.Link("QX0402");
  demo.Probe("QX0000");

  ProgramContext ctx = demo.Context();
  ctx.CallerMode = 1;
  ctx.PayrollPath = (site / "payroll").string() + "/";
  ctx.PrinterDest = "QXPRINT.TXT";
  demo.WriteContext(ctx);
  {
    // The programs run in the site directory, where the GP path points.
    testkit::Tmux tmux = demo.Start("QX0402", site);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("[Vendor number   1]", 15000)) << tmux.Capture();
    tmux.Type("a");
    ASSERT_TRUE(tmux.WaitFor("[Vendor number   9]", 15000)) << tmux.Capture();
    tmux.SendKeys({"Enter", "Enter"});
    tmux.Type("?");
    ASSERT_TRUE(tmux.WaitFor("COC0120 COCA-COLA BOTTLING", 15000)) << tmux.Capture();
    tmux.Type("?");
    tmux.Type("SEAFOOD");
    tmux.SendKeys({"Enter"});
    // The search scrolls until SEA0190 stands on the bar (the middle line),
    // which is when SYS0001, five entries on, comes into the window.
    ASSERT_TRUE(tmux.WaitFor("Search active", 15000)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitFor("SYS0001 SYSCO FOOD SERVICES", 15000)) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("(312)421-2200", 15000)) << tmux.Capture();
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("[U]pdate", 15000)) << tmux.Capture();
    tmux.SendKeys({"F1"});
    EXPECT_EQ(tmux.WaitExit(15000), 0) << tmux.Capture();
  }
  RecordFile f = RecordFile::OpenExistingReadOnly((site / "data" / "QXDVEND").string(), VendorLayout());
  ASSERT_EQ(f.RecordCount(), 9);
  const Record v = f.Read(9);
  EXPECT_EQ(v.Trimmed(vendor_f::kName), "SEAFOOD SOURCE INC");
  EXPECT_EQ(v.Text(vendor_f::kCode), "SEA");
  EXPECT_EQ(v.Trimmed(vendor_f::kApCode), "SEA0190");
  EXPECT_EQ(v.Trimmed(vendor_f::kCityStateZip), "CHICAGO, IL  60607");

  ctx.CallerMode = 2;
  demo.WriteContext(ctx);
  {
    testkit::Tmux tmux = demo.Start("QX0402", site);
    ASSERT_TRUE(tmux.Started());
    EXPECT_EQ(tmux.WaitExit(15000), 0) << tmux.Capture();
  }
  const std::string printed = testkit::TempDir::Read((site / "QXPRINT.TXT").string());
  EXPECT_NE(printed.find("***VENDOR FILE LISTING***"), std::string::npos);
  EXPECT_NE(printed.find("VENDOR CODE....... SEA-SEA0190"), std::string::npos) << printed;
  EXPECT_EQ(printed.back(), '\f');
}

}  // namespace
}  // namespace qx
