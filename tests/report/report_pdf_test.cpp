#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/qxerror.h"
#include "report/destination.h"
#include "report/picture.h"
#include "report/report.h"
#include "report/sink.h"
#include "support/in_fresh_dir.h"
#include "support/pdf_check.h"
#include "support/temp_dir.h"

namespace qx::report {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

std::vector<std::string> PdfsIn(const std::string& dir) {
  std::vector<std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".pdf") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A purchase-log-like report of 150 lines in pages of 40 (blanks leading,
// between and after the columns; box, block and check-mark characters).
void PrintSample(Sink& sink, const std::string& name = "sample") {
  Paging p;
  p.capacity = 40;
  p.heading_count = 3;
  Report r(sink, {"QXTEST", name, "001", 80, 66}, p, [](Report& rep) {
    rep.Plain("Processed : 01-03-2027  Corvane      Page " + std::to_string(rep.page()));
    rep.Plain("");
    rep.Plain("\xC9\xCD\xCD\xBB  ###   Stock#      Description  \xFB");
  });
  r.Heading();
  for (int i = 1; i <= 150; ++i)
    r.Line("  " + std::to_string(i) + "   221340   BEEF PATTY 4OZ       38.95CS      2.00CS  $     77.90 \xDB\xDB ");
  r.FormFeed();
  r.End();
}

class PdfReport : public testkit::InFreshDir {
 protected:
  void SetUp() override {
    if (auto why = testkit::PdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    InFreshDir::SetUp();
  }
};

TEST_F(PdfReport, ThePdfGivesBackThePrintedLinesPageForPageWithItsFontEmbedded) {
  {
    auto printer = OpenDestination("QXPRINT.TXT;pdf:reports/", {"QXTEST", "print", "001"});
    PrinterSink sink(*printer);
    PrintSample(sink);
    printer->Close();
  }
  const std::vector<std::string> pdfs = PdfsIn("reports");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_TRUE(std::regex_match(fs::path(pdfs[0]).filename().string(),
                               std::regex(R"(001-QXTEST-sample-\d{8}-\d{6}\.pdf)")))
      << pdfs[0];
  const std::string spool = TempDir::Read("QXPRINT.TXT");
  const std::vector<testkit::TextPage> pages = testkit::TextPages(spool);
  ASSERT_EQ(pages.size(), 5u) << "150 lines, 37 a page";
  EXPECT_EQ(testkit::PdfTextPages(pdfs[0]), pages);
  EXPECT_EQ(testkit::PdfPageCount(pdfs[0]), 5);
  // 80 columns at 10 an inch and 66 lines at 6, a quarter inch around.
  EXPECT_EQ(testkit::PdfPageSize(pdfs[0]), "612 x 828");
  bool embedded = false;
  const std::string fonts = testkit::PdfFonts(pdfs[0], &embedded);
  EXPECT_TRUE(embedded) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  // Ink on the first line (18 to 30 points from the top), none in the
  // margin above it.
  EXPECT_LT(testkit::PdfInk(pdfs[0], 1, 18, 30), 100);
  EXPECT_EQ(testkit::PdfInk(pdfs[0], 1, 0, 16), 255);
}

TEST_F(PdfReport, PrinterCodesPrintBoldAndUnderlinedAndCompressedNarrower) {
  {
    auto printer = OpenDestination("pdf:.", {"QXTEST", "print", "001"});
    PrinterSink sink(*printer);
    Report r(sink, {"QXTEST", "codes", "001", 132, 66});
    r.Codes("\x0F");  // compressed: 17 characters an inch
    r.Plain("plain \x1B" "Ebold\x1B" "F and \x1B-1underlined\x1B-0 text");
    r.Plain(std::string(132, '='));
    r.End();
  }
  const std::vector<std::string> pdfs = PdfsIn(".");
  ASSERT_EQ(pdfs.size(), 1u);
  bool embedded = false;
  const std::string fonts = testkit::PdfFonts(pdfs[0], &embedded);
  EXPECT_TRUE(embedded) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
  const std::vector<testkit::TextPage> text = testkit::PdfTextPages(pdfs[0]);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0], (testkit::TextPage{"plain bold and underlined text", std::string(132, '=')}));
  // 132 columns at 17.14 an inch fit a letter-wide page.
  EXPECT_EQ(testkit::PdfPageSize(pdfs[0]), "590.492 x 828");
  // The underline runs below the first line's baseline (27.2 points down)
  // under "underlined" (columns 15-24, 4.2 points each), not under "and".
  EXPECT_LT(testkit::PdfInk(pdfs[0], 1, 28, 30, 86, 118), 200);
  EXPECT_GT(testkit::PdfInk(pdfs[0], 1, 28, 30, 65, 75), 240);
}

// Every character of the code page a printer prints comes back as itself.
TEST_F(PdfReport, EveryCharacterOfTheCodePageIsKeptAsText) {
  {
    auto printer = OpenDestination("QXPRINT.TXT;pdf:.", {"QXTEST", "print", "001"});
    PrinterSink sink(*printer);
    Report r(sink, {"QXTEST", "cp437", "001"});
    for (int row = 0; row < 8; ++row) {
      std::string line;
      for (int code = 32 + row * 28; code < 32 + (row + 1) * 28 && code < 256; ++code)
        if (code != 127) line += static_cast<char>(code);
      r.Plain(line);
    }
    r.End();
    printer->Close();
  }
  const std::vector<std::string> pdfs = PdfsIn(".");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(testkit::PdfTextPages(pdfs[0]), testkit::TextPages(TempDir::Read("QXPRINT.TXT")));
}

TEST_F(PdfReport, EveryReportIsAFileOfItsOwnAndNothingIsWrittenOver) {
  auto printer = OpenDestination("pdf:reports", {"QXTEST", "print", "001"});
  PrinterSink sink(*printer);
  PrintSample(sink, "twice");
  PrintSample(sink, "twice");  // the same name within a second: "-2"
  { Report empty(sink, {"QXTEST", "empty", "001"}); empty.End(); }  // nothing printed: no file
  printer->Write("outside any report\r\n");
  printer->Close();
  const std::vector<std::string> pdfs = PdfsIn("reports");
  ASSERT_EQ(pdfs.size(), 3u);
  int print = 0, twice = 0;
  for (const std::string& f : pdfs) {
    const std::string name = fs::path(f).filename().string();
    print += name.rfind("001-QXTEST-print-", 0) == 0;
    twice += name.rfind("001-QXTEST-twice-", 0) == 0;
    EXPECT_EQ(name.find("empty"), std::string::npos) << name;
  }
  EXPECT_EQ(print, 1);
  EXPECT_EQ(twice, 2);
  EXPECT_EQ(std::count_if(fs::directory_iterator("reports"), fs::directory_iterator{},
                          [](const auto&) { return true; }),
            3)
      << "no temporary file is left";
}

// A report that printed nothing, then the printer closed as at a hand-over
// to the next program (no destructor runs then): the directory holds nothing,
// not even a temporary file.
TEST_F(PdfReport, AClosedPrinterLeavesNoTemporaryFile) {
  auto printer = OpenDestination("pdf:reports/", {"QXTEST", "print", "001"});
  PrinterSink sink(*printer);
  Report r(sink, {"QXTEST", "left", "001"});
  r.Codes("\x0F");
  r.End();
  printer->Close();
  ASSERT_TRUE(fs::is_directory("reports"));
  EXPECT_TRUE(fs::is_empty("reports"));
}

// A directory that cannot be made fails like a printer and names itself;
// once it can, the report goes on and every destination has each line once.
TEST_F(PdfReport, ADirectoryThatCannotBeWrittenFailsLikeAPrinterUntilItCan) {
  TempDir::Write("blocked", "a file where the directory's parent should be");
  auto printer = OpenDestination("QXPRINT.TXT;pdf:blocked/reports/", {"QXTEST", "print", "001"});
  PrinterSink sink(*printer);
  try {
    Report r(sink, {"QXTEST", "blocked", "001"});
    ADD_FAILURE() << "the report began";
  } catch (const QxError& e) {
    EXPECT_TRUE(e.IsPrinterError()) << e.number();
    EXPECT_EQ(std::string(e.what()), "directory blocked/reports/: Not a directory");
  }
  fs::remove("blocked");
  fs::create_directory("blocked");
  PrintSample(sink, "blocked");
  printer->Close();
  const std::vector<std::string> pdfs = PdfsIn("blocked/reports");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(testkit::PdfTextPages(pdfs[0]), testkit::TextPages(TempDir::Read("QXPRINT.TXT")));
}

// The directory goes away while a report prints (a share remounted, the
// folder moved): the report's end fails naming it; once it is back, the end
// run again writes the file there, and no temporary file is left.
TEST_F(PdfReport, AReportWhoseDirectoryWentAwayIsWrittenOnceItIsBack) {
  auto printer = OpenDestination("QXPRINT.TXT;pdf:reports/", {"QXTEST", "print", "001"});
  PrinterSink sink(*printer);
  Paging p;
  p.capacity = 40;
  Report r(sink, {"QXTEST", "moved", "001"}, p);
  for (int i = 1; i <= 50; ++i) r.Line("line " + std::to_string(i));
  fs::remove_all("reports");
  TempDir::Write("reports", "a file where the directory was");
  try {
    r.End();
    ADD_FAILURE() << "the report ended";
  } catch (const QxError& e) {
    EXPECT_TRUE(e.IsPrinterError()) << e.number();
    EXPECT_EQ(std::string(e.what()), "directory reports/: Not a directory");
  }
  fs::remove("reports");
  fs::create_directory("reports");
  r.End();
  printer->Close();
  const std::vector<std::string> pdfs = PdfsIn("reports");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(testkit::PdfTextPages(pdfs[0]), testkit::TextPages(TempDir::Read("QXPRINT.TXT")));
  EXPECT_EQ(std::distance(fs::directory_iterator("reports"), fs::directory_iterator{}), 1) << "no temporary file";
}

// The parts of a file name are the report's, whatever the store table holds:
// a store numbered "../" keeps its report in the directory.
TEST_F(PdfReport, AStoreNumberCannotLeadTheFileOutOfTheDirectory) {
  fs::create_directory("site");
  fs::current_path("site");
  {
    auto printer = OpenDestination("pdf:reports/", {"QXTEST", "print", "../"});
    PrinterSink sink(*printer);
    Report r(sink, {"QXTEST", "listing", "../"});
    r.Plain("one line");
    r.End();
    printer->Close();
  }
  fs::current_path("..");
  EXPECT_TRUE(PdfsIn(".").empty());
  EXPECT_TRUE(PdfsIn("site").empty());
  const std::vector<std::string> pdfs = PdfsIn("site/reports");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(fs::path(pdfs[0]).filename().string().rfind("___-QXTEST-listing-", 0), 0u) << pdfs[0];
}

TEST_F(PdfReport, ABarChartIsDrawnInThePdfAndPrintedAsBlocksOnTheSpool) {
  {
    auto printer = OpenDestination("QXPRINT.TXT;pdf:.", {"QXTEST", "print", "001"});
    PrinterSink sink(*printer);
    Report r(sink, {"QXTEST", "chart", "001"});
    r.Plain("Purchases by category");
    r.Draw(BarChart("Store 001", {{"MEAT", 1000}, {"PRODUCE", 250}, {"DAIRY", -5}}));
    r.Plain("end");
    r.End();
    printer->Close();
  }
  const std::string spool = TempDir::Read("QXPRINT.TXT");
  const std::string block = Cp437ToUtf8("\xDB");
  std::string full, quarter;
  for (int i = 0; i < 46; ++i) full += block;
  for (int i = 0; i < 12; ++i) quarter += block;
  EXPECT_NE(spool.find("MEAT                 " + full + "      1000.00\r\n"), std::string::npos) << spool;
  EXPECT_NE(spool.find("PRODUCE              " + quarter + std::string(34, ' ') + "       250.00\r\n"),
            std::string::npos)
      << spool;
  const std::vector<std::string> pdfs = PdfsIn(".");
  ASSERT_EQ(pdfs.size(), 1u);
  const std::vector<testkit::TextPage> text = testkit::PdfTextPages(pdfs[0]);
  ASSERT_EQ(text.size(), 1u);
  ASSERT_EQ(text[0].size(), 7u);
  EXPECT_EQ(text[0][0], "Purchases by category");
  EXPECT_EQ(text[0][1], "Store 001");
  EXPECT_EQ(text[0][6], "end");
  // The bar of MEAT (third line, 42 to 54 points down, from column 21) is
  // grey.
  const int ink = testkit::PdfInk(pdfs[0], 1, 45, 51, 180, 300);
  EXPECT_GT(ink, 60);
  EXPECT_LT(ink, 200);
}

}  // namespace
}  // namespace qx::report
