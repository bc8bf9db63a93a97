#include <gtest/gtest.h>

#include <filesystem>

#include "common/context_file.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/key.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real QX0402 on a demo site: a new vendor filled from the GP master
// through the lookup (found with the list's search), then the listing.
TEST(Qx0402OnADemoSite, AVendorFilledFromTheMasterIsInTheFileAndTheListing) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  const fs::path bin(QX_BIN_DIR);
  if (!fs::exists(bin / "QX0402") || !fs::exists(bin / "qxsite")) GTEST_SKIP() << "programs not built";

  const testkit::TempDir tmp;
  const fs::path& root = tmp.path();
  const fs::path site = root / "site";
  fs::create_directories(root / "prog");
  int status = -1;
  testkit::Tmux::Run({(bin / "qxsite").string(), "create", site.string(), "--store", "001"}, &status);
  ASSERT_EQ(status, 0);
  fs::create_symlink(bin / "QX0402", root / "prog" / "QX0402");
  fs::create_symlink(QX_PROBE, root / "prog" / "QX0000");

  ProgramContext ctx;
  ctx.StartedFlag = 2;
  ctx.CallerMode = 1;
  ctx.DataPath = (site / "data").string() + "/";
  ctx.ProgramPath = (root / "prog").string() + "/";
  ctx.PayrollPath = (site / "payroll").string() + "/";
  ctx.StoreNumber = "001";
  ctx.ExitKey = KeyText(keys::F1);
  ctx.PrinterDest = "QXPRINT.TXT";
  const std::string context = (root / "context").string();
  WriteContextFile(context, ctx, nullptr);
  {
    // The programs run in the site directory, where the GP path points.
    testkit::Tmux tmux({(root / "prog" / "QX0402").string()}, {"QX_CONTEXT=" + context}, site.string());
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
  WriteContextFile(context, ctx, nullptr);
  {
    testkit::Tmux tmux({(root / "prog" / "QX0402").string()}, {"QX_CONTEXT=" + context}, site.string());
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
