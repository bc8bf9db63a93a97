#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/key.h"
#include "menu_steps.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A demo site with the real QX0403 in its program directory (the menu a
// probe), and the context that starts it in `mode`.
bool MakeSite(const testkit::TerminalSite& site, int mode) {
  if (!site.Create()) return false;
  site.Link("QX0403");
  site.Probe("QX0000");
  ProgramContext ctx = site.Context();
  ctx.CallerMode = static_cast<float>(mode);
  site.WriteContext(ctx);
  return true;
}

// The real QX0403 on a demo site: a two-line invoice for SYSCO (two cases of
// beef patties and the sales tax), balanced with F3, posted with F4; the
// inventory, the invoice log and the printout are checked on disk.
TEST(Qx0403OnADemoSite, ATwoLineInvoiceIsPostedLoggedAndPrinted) {
  if (auto why = testkit::TerminalSite::Missing({"QX0403"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite site;
  ASSERT_TRUE(MakeSite(site, 1));
  const fs::path& root = site.root;
  const std::string log_path = (root / "site" / "data" / "QXDINVO.001").string();
  const int logged_before =
      RecordFile::OpenExistingReadOnly(log_path, InvoiceLogLayout()).RecordCount();
  const std::string inv_path = (root / "site" / "data" / "QXDINVT.001").string();
  const Record before = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(2);

  {
    testkit::Tmux tmux = site.Start("QX0403");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Enter invoice")) << tmux.Capture();
    ASSERT_NO_FATAL_FAILURE(testkit::TypeSyscoInvoice(tmux));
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

  const std::string out = site.Printed();
  EXPECT_NE(out.find("Vendor : SYSCO FOOD SERVICES  SYS-SYS0001 Invoice Number  0000004711"), std::string::npos)
      << out;
  EXPECT_NE(out.find("  1   221340   BEEF PATTY 4OZ       38.95CS      2.00CS  $     77.90"), std::string::npos)
      << out;
  EXPECT_NE(out.find("SALES TAX              $      1.50"), std::string::npos) << out;
}


// A delivery day with a projected order: the SYSCO order received into an
// invoice, posted (the order file goes with the posting, its quantities come
// off order), then that invoice found by vendor and number and deleted.
TEST(Qx0403OnADemoSite, AReceivedOrderIsPostedAndItsInvoiceDeleted) {
  if (auto why = testkit::TerminalSite::Missing({"QX0403"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite site;
  ASSERT_TRUE(MakeSite(site, 0));
  // Only the SYSCO order of this store, so that it is number 1 in the list.
  fs::path order;
  for (const auto& e : fs::directory_iterator(site.data)) {
    const std::string name = e.path().filename().string();
    if (name.size() != 12 || name.substr(8) != ".p01") continue;
    if (name.substr(0, 4) == "PSYS") order = e.path();
    else fs::remove(e.path());
  }
  ASSERT_FALSE(order.empty());
  const std::string inv_path = (site.data / "QXDINVT.001").string();
  const Record before = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(2);
  ASSERT_GE(before.Single(inventory_f::kOnOrder), 4);  // the patties' four cases on order

  {
    testkit::Tmux tmux = site.Start("QX0403");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Backout ALL projected orders")) << tmux.Capture();
    tmux.SendKeys({"Down", "Down", "Enter"});  // Receive projected order
    ASSERT_TRUE(tmux.WaitFor(" 1 SYS-")) << tmux.Capture();
    tmux.Type("1");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("SYSCO FOOD SERVICES")) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitFor("Total so far... $     424.60")) << tmux.Capture();
    tmux.SendKeys({"Enter", "Enter", "Enter"});  // today's date
    tmux.Type("9001");
    tmux.SendKeys({"Enter", "Enter", "Enter", "Enter", "Enter"});  // no terms, due today
    tmux.Type("424.60");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("BEEF PATTY 4OZ")) << tmux.Capture();
    tmux.SendKeys({"F4"});
    ASSERT_TRUE(tmux.WaitFor("Are you sure you want to post at this time ?")) << tmux.Capture();
    tmux.Type("Y");
    ASSERT_TRUE(tmux.WaitFor("SYSCO FOOD SERVICES", 5000, false)) << tmux.Capture();
    // The next invoice left through the cancel menu: the menu again.
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("Continue data entry")) << tmux.Capture();
    tmux.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(tmux.WaitFor("Backout ALL projected orders")) << tmux.Capture();
    tmux.SendKeys({"Down", "Enter"});  // Delete an invoice
    ASSERT_TRUE(tmux.WaitFor("Enter vendor code :")) << tmux.Capture();
    tmux.Type("SYS");
    ASSERT_TRUE(tmux.WaitFor("Enter invoice number :")) << tmux.Capture();
    tmux.Type("9001");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Invoice number .....0000009001")) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitFor("Total ..............      $424.60")) << tmux.Capture();
    tmux.Type("D");
    ASSERT_TRUE(tmux.WaitFor("Enter vendor code :")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("Backout ALL projected orders")) << tmux.Capture();
  }

  EXPECT_FALSE(fs::exists(order)) << "the posting removed the received order";
  const Record item = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(2);
  EXPECT_FLOAT_EQ(item.Single(inventory_f::kOnOrder), before.Single(inventory_f::kOnOrder) - 4);
  EXPECT_FLOAT_EQ(item.Single(inventory_f::kCurDay + inventory_f::kReceived) -
                      before.Single(inventory_f::kCurDay + inventory_f::kReceived),
                  160);  // four cases of 40
  RecordFile log = RecordFile::OpenExistingReadOnly((site.data / "QXDINVO.001").string(), InvoiceLogLayout());
  const Record r = log.Read(log.RecordCount());
  EXPECT_EQ(r.Text(invoice_f::kStatus), "D");
  EXPECT_EQ(r.Text(invoice_f::kNumber), "0000009001");
  EXPECT_EQ(r.Text(invoice_f::kVendorCode), "SYS");
  EXPECT_FLOAT_EQ(r.Single(invoice_f::kAmount), 424.60f);
  const std::string out = site.Printed();
  EXPECT_NE(out.find("Vendor : SYSCO FOOD SERVICES  SYS-SYS0001 Invoice Number  0000009001"), std::string::npos)
      << out;
  EXPECT_NE(out.find("  1   221340   BEEF PATTY 4OZ       38.95CS      4.00CS  $    155.80"), std::string::npos)
      << out;
}

}  // namespace
}  // namespace qx
