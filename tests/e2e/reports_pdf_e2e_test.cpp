// Every report of the suite on a demo site whose printer destination is the
// spool file and a PDF of each report, printed by the real programs from the
// main menu: each PDF holds what the spool holds, line for line and page for
// page, with its font embedded and ink where its text is. A PDF directory
// that cannot be written holds the program on the printer-not-ready screen,
// which names it; F1 leaves, and the posting stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "calendar/calendar.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/pdf_check.h"
#include "menu_steps.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Pdfs(const fs::path& dir) {
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".pdf") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The PDF of the report named, waited for.
fs::path PdfOf(const fs::path& dir, const std::string& report, int timeout_ms = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    for (const fs::path& p : Pdfs(dir))
      if (p.filename().string().find("-" + report + "-2") != std::string::npos) return p;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < until);
  return {};
}

// The PDF holds what was printed: the same lines page for page, as many
// pages, its fonts in the file, and ink on the band of its first line.
void ExpectPdfAsPrinted(const fs::path& pdf, const std::string& printed) {
  ASSERT_FALSE(pdf.empty()) << "no PDF";
  const std::vector<testkit::TextPage> pages = testkit::TextPages(printed);
  ASSERT_FALSE(pages.empty()) << printed;
  EXPECT_EQ(testkit::PdfTextPages(pdf), pages) << pdf;
  EXPECT_EQ(testkit::PdfPageCount(pdf), static_cast<int>(pages.size())) << pdf;
  bool embedded = false;
  const std::string fonts = testkit::PdfFonts(pdf, &embedded);
  EXPECT_TRUE(embedded) << pdf << "\n" << fonts;
  const int first = testkit::FirstPrintedLine(printed);
  ASSERT_GE(first, 0);
  // A quarter-inch margin, then 12 points a line.
  EXPECT_LT(testkit::PdfInk(pdf, 1, 18 + 12 * first, 30 + 12 * first), 100) << pdf;
}

// A demo site whose programs print to the spool and to reports/*.pdf.
class ReportsOnADemoSite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = testkit::PdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    if (auto why = testkit::TerminalSite::Missing({"QX0000", "QX0402", "QX0403", "QX0500", "QX0404", "QX0502",
                                                   "QX0405", "QX0int"});
        !why.empty())
      GTEST_SKIP() << why;
  }
  // The site, its current day `today` (empty: today), the destination given.
  void Create(const std::string& destination = "QXPRINT.TXT;pdf:reports/", const std::string& today = {}) {
    std::vector<std::string> options = {"--store", "001", "--orientation", "D"};
    if (!today.empty()) options.insert(options.end(), {"--today", today});
    ASSERT_TRUE(demo.Create(options));
    const std::string cfg = (demo.site / "qxsite.cfg").string();
    std::string text = testkit::TempDir::Read(cfg);
    const std::size_t at = text.find("PrinterDest=");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find('\n', at) - at, "PrinterDest=" + destination);
    testkit::TempDir::Write(cfg, text);
  }
  // The menu's way into one program with these fields (or the menu itself).
  testkit::Tmux Run(const std::vector<std::string>& program = {}) const {
    std::vector<std::string> argv = {(fs::path(QX_BIN_DIR) / "QX0000").string()};
    if (!program.empty()) argv.push_back("--run");
    argv.insert(argv.end(), program.begin(), program.end());
    return testkit::Tmux(argv, demo.MenuEnvironment(), "/");
  }
  // What the spool holds, and an empty spool after it.
  std::string TakeSpool() const {
    const fs::path spool = demo.site / "QXPRINT.TXT";
    std::string text = testkit::TempDir::Read(spool.string());
    fs::remove(spool);
    return text;
  }
  fs::path Reports() const { return demo.site / "reports"; }

  const testkit::TerminalSite demo;
};

TEST_F(ReportsOnADemoSite, TheVendorListing) {
  Create();
  {
    testkit::Tmux tmux = Run({"QX0402", "CallerMode=2"});
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  }
  const fs::path pdf = PdfOf(Reports(), "vendor-listing");
  ExpectPdfAsPrinted(pdf, TakeSpool());
  EXPECT_EQ(testkit::PdfPageSize(pdf), "986.4 x 828") << "132 columns at 10 an inch";
}

TEST_F(ReportsOnADemoSite, TheScheduleFormAndThePayrollTransfersLines) {
  Create();
  {
    // An employee without a payroll number: the transfer prints a line.
    RecordFile pay = RecordFile::Open((demo.data / "QXDPAY.001").string(), EmployeeLayout());
    Record r = pay.Read(2);
    r.SetText(3, "");  // field 3: the payroll number
    pay.Write(2, r);
  }
  {
    testkit::Tmux tmux = Run({"QX0500", "CallerMode=6"});
    ASSERT_TRUE(tmux.WaitFor("Print in alphabetical order", 15000)) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  }
  ExpectPdfAsPrinted(PdfOf(Reports(), "schedule-form"), TakeSpool());
  {
    testkit::Tmux tmux = Run({"QX0500", "CallerMode=3"});
    ASSERT_TRUE(tmux.WaitFor("Current Store", 15000)) << tmux.Capture();
    tmux.SendKeys({"Down", "Enter"});  // all stores
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  }
  const std::string notes = TakeSpool();
  EXPECT_NE(notes.find("No payroll # for :  2 "), std::string::npos) << notes;
  ExpectPdfAsPrinted(PdfOf(Reports(), "transfer-notes"), notes);
}

TEST_F(ReportsOnADemoSite, ThePurchaseLogReviewedAndPosted) {
  Create();
  {
    testkit::Tmux tmux = Run({"QX0403", "CallerMode=1"});
    ASSERT_TRUE(tmux.WaitFor("Enter invoice", 15000)) << tmux.Capture();
    ASSERT_NO_FATAL_FAILURE(testkit::TypeSyscoInvoice(tmux));
    tmux.SendKeys({"F5"});
    const fs::path review = PdfOf(Reports(), "purchase-log-review");
    ExpectPdfAsPrinted(review, TakeSpool());
    tmux.SendKeys({"F4"});
    ASSERT_TRUE(tmux.WaitFor("Are you sure you want to post at this time ?")) << tmux.Capture();
    tmux.Type("Y");
    ASSERT_TRUE(tmux.WaitFor("SYSCO FOOD SERVICES", 5000, false)) << tmux.Capture();
  }
  const std::string posted = TakeSpool();
  EXPECT_NE(posted.find("  1   221340   BEEF PATTY 4OZ       38.95CS      2.00CS  $     77.90"), std::string::npos)
      << posted;
  ExpectPdfAsPrinted(PdfOf(Reports(), "purchase-log"), posted);
}

// The posting session from the menu (as the posting session scenario runs
// it): one PDF of the posting's two reports.
TEST_F(ReportsOnADemoSite, TheAdjustmentReportsOfAPosting) {
  const CivilDate yesterday = DateOfDay(DayOf(SystemDate()) - 1);
  Create("QXPRINT.TXT;pdf:reports/", testkit::IsoDate(yesterday));
  {
    testkit::Tmux tmux = Run();
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
    ASSERT_NO_FATAL_FAILURE(testkit::OpenPostingScreen(tmux, yesterday));
    ASSERT_NO_FATAL_FAILURE(testkit::CountAndGoToBatches(tmux));
    ASSERT_NO_FATAL_FAILURE(testkit::PostTwoChiliBatches(tmux, 15000));
  }
  const std::string printed = TakeSpool();
  EXPECT_NE(printed.find("Batch adjustment report     Store 001"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Inventory adjustment report     Store 001"), std::string::npos) << printed;
  const fs::path pdf = PdfOf(Reports(), "adjustment-reports");
  ExpectPdfAsPrinted(pdf, printed);
  EXPECT_EQ(testkit::PdfPageCount(pdf), 2) << "a page for each report";
}

// The PDF directory's parent is a file: the printer-not-ready screen names
// the directory; F1 leaves, and the invoice is posted and logged all the
// same. Made writable, the next report goes through.
TEST_F(ReportsOnADemoSite, AnUnwritablePdfDirectoryIsNamedAndThePostingStands) {
  Create("QXPRINT.TXT;pdf:blocked/reports/");
  testkit::TempDir::Write((demo.site / "blocked").string(), "not a directory");
  const std::string log_path = (demo.data / "QXDINVO.001").string();
  const int logged = RecordFile::OpenExistingReadOnly(log_path, InvoiceLogLayout()).RecordCount();
  {
    testkit::Tmux tmux = Run({"QX0403", "CallerMode=1"});
    ASSERT_TRUE(tmux.WaitFor("Enter invoice", 15000)) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Vendor Code....")) << tmux.Capture();
    tmux.Type("SYS");
    ASSERT_TRUE(tmux.WaitFor("SYSCO FOOD SERVICES")) << tmux.Capture();
    tmux.SendKeys({"Enter", "Enter", "Enter"});
    tmux.Type("4712");
    tmux.SendKeys({"Enter", "Enter", "Enter", "Enter", "Enter"});
    tmux.Type("0");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("F4.post")) << tmux.Capture();
    tmux.Type("221340");
    ASSERT_TRUE(tmux.WaitFor("BEEF PATTY 4OZ")) << tmux.Capture();
    tmux.Type("1");
    tmux.SendKeys({"Enter", "Enter"});
    ASSERT_TRUE(tmux.WaitFor("      38.95")) << tmux.Capture();
    tmux.SendKeys({"F3"});
    tmux.SendKeys({"F4"});
    ASSERT_TRUE(tmux.WaitFor("Are you sure you want to post at this time ?")) << tmux.Capture();
    tmux.Type("Y");
    ASSERT_TRUE(tmux.WaitFor("P R I N T E R   N O T   R E A D Y")) << tmux.Capture();
    EXPECT_TRUE(tmux.WaitFor("directory blocked/reports/: Not a directory")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("The invoice has been posted and logged.")) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  }
  EXPECT_EQ(RecordFile::OpenExistingReadOnly(log_path, InvoiceLogLayout()).RecordCount(), logged + 1);
  fs::remove(demo.site / "blocked");
  fs::create_directory(demo.site / "blocked");
  TakeSpool();
  {
    testkit::Tmux tmux = Run({"QX0402", "CallerMode=2"});
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu", 15000)) << tmux.Capture();
  }
  ExpectPdfAsPrinted(PdfOf(demo.site / "blocked" / "reports", "vendor-listing"), TakeSpool());
}

}  // namespace
}  // namespace qx
