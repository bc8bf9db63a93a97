#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/context_file.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/key.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real QX0403 on a demo site: a two-line invoice for SYSCO (two cases of
// beef patties and the sales tax), balanced with F3, posted with F4; the
// inventory, the invoice log and the printout are checked on disk.
TEST(Qx0403OnADemoSite, ATwoLineInvoiceIsPostedLoggedAndPrinted) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  const fs::path bin(QX_BIN_DIR);
  if (!fs::exists(bin / "QX0403") || !fs::exists(bin / "qxsite")) GTEST_SKIP() << "programs not built";

  const testkit::TempDir tmp;
  const fs::path& root = tmp.path();
  fs::create_directories(root / "prog");
  int status = -1;
  testkit::Tmux::Run({(bin / "qxsite").string(), "create", (root / "site").string(), "--store", "001"},
                     &status);
  ASSERT_EQ(status, 0);
  fs::create_symlink(bin / "QX0403", root / "prog" / "QX0403");
  fs::create_symlink(QX_PROBE, root / "prog" / "QX0000");

  ProgramContext ctx;
  ctx.StartedFlag = 2;
  ctx.CallerMode = 1;
  ctx.DataPath = (root / "site" / "data").string() + "/";
  ctx.ProgramPath = (root / "prog").string() + "/";
  ctx.StoreNumber = "001";
  ctx.ExitKey = KeyText(keys::F1);
  const std::string context = (root / "context").string();
  WriteContextFile(context, ctx, nullptr);
  const std::string log_path = (root / "site" / "data" / "QXDINVO.001").string();
  const int logged_before =
      RecordFile::OpenExistingReadOnly(log_path, InvoiceLogLayout()).RecordCount();
  const std::string inv_path = (root / "site" / "data" / "QXDINVT.001").string();
  const Record before = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(2);

  {
    testkit::Tmux tmux({(root / "prog" / "QX0403").string()}, {"QX_CONTEXT=" + context}, root.string());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Enter invoice")) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Vendor Code....")) << tmux.Capture();
    tmux.Type("SYS");  // three characters end the field
    ASSERT_TRUE(tmux.WaitFor("SYSCO FOOD SERVICES")) << tmux.Capture();
    tmux.SendKeys({"Enter", "Enter", "Enter"});  // today's date
    tmux.Type("4711");
    tmux.SendKeys({"Enter"});
    tmux.Type("NET 30");
    tmux.SendKeys({"Enter", "Enter", "Enter", "Enter"});  // due the same day
    tmux.Type("0");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("F4.post")) << tmux.Capture();
    tmux.Type("221340");  // BEEF PATTY 4OZ, 38.95 a case of 40
    ASSERT_TRUE(tmux.WaitFor("BEEF PATTY 4OZ")) << tmux.Capture();
    tmux.Type("2");
    tmux.SendKeys({"Enter", "Enter"});
    tmux.Type("TAX");
    tmux.SendKeys({"Enter"});
    tmux.Type("1.50");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("      79.40")) << tmux.Capture();
    tmux.SendKeys({"F3"});
    ASSERT_TRUE(tmux.WaitFor("Invoice Amt.... $      79.40")) << tmux.Capture();
    tmux.SendKeys({"F4"});
    ASSERT_TRUE(tmux.WaitFor("Are you sure you want to post at this time ?")) << tmux.Capture();
    tmux.Type("Y");
    // Posted, the program starts itself again on an empty invoice.
    ASSERT_TRUE(tmux.WaitFor("SYSCO FOOD SERVICES", 5000, false)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitFor("Vendor Code....")) << tmux.Capture();
  }

  RecordFile log = RecordFile::OpenExistingReadOnly(log_path, InvoiceLogLayout());
  ASSERT_EQ(log.RecordCount(), logged_before + 1);
  const Record r = log.Read(log.RecordCount());
  EXPECT_EQ(r.Text(invoice_f::kStatus), "U");
  EXPECT_EQ(r.Text(invoice_f::kNumber), "0000004711");
  EXPECT_FLOAT_EQ(r.Single(invoice_f::kAmount), 79.40f);
  EXPECT_FLOAT_EQ(r.Single(invoice_f::kCategoryA + ('M' - 'A')), 77.90f);
  EXPECT_FLOAT_EQ(r.Single(invoice_f::kSalesTax), 1.50f);

  // Item 2 is the beef patty: 80 patties received into the current day,
  // week and period (the demo calendar's current day is today).
  const Record item = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(2);
  using namespace inventory_f;
  for (int seg : {kCurDay, kCurWeek, kCurPeriod, kPrevWeek, kPrevPeriod}) {
    const bool hit = seg == kCurDay || seg == kCurWeek || seg == kCurPeriod;
    EXPECT_FLOAT_EQ(item.Single(seg + kReceived) - before.Single(seg + kReceived), hit ? 80 : 0) << seg;
  }
  EXPECT_FLOAT_EQ(item.Single(kVendorPrice1), 38.95f);

  std::ifstream in(root / "QXPRINT.TXT", std::ios::binary);
  std::stringstream printed;
  printed << in.rdbuf();
  const std::string out = printed.str();
  EXPECT_NE(out.find("Vendor : SYSCO FOOD SERVICES  SYS-SYS0001 Invoice Number  0000004711"), std::string::npos)
      << out;
  EXPECT_NE(out.find("  1   221340   BEEF PATTY 4OZ       38.95CS      2.00CS  $     77.90"), std::string::npos)
      << out;
  EXPECT_NE(out.find("SALES TAX              $      1.50"), std::string::npos) << out;
}

}  // namespace
}  // namespace qx
