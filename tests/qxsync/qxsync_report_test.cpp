// The chain's reports from the office database: the purchases of a period
// add up to the stores' own invoice logs, store by store and for the chain;
// on paper and in PDF they hold the text report's lines and the charts.
#include <algorithm>

#include "datafiles/money.h"
#include "support/pdf_check.h"
#include "qxsync/qxsync_fixture.h"
#include "tools/qxdata/csv.h"

namespace qx {
namespace {

using testkit::Office;
using testkit::OfficeSite;

// The store's invoices of its current period, not deleted, in cents, from
// the store's own files: the calendar's current period and the log.
long PurchaseLogCents(const std::string& data, const std::string& store) {
  RecordFile calendar = RecordFile::OpenExistingReadOnly(data + "QXDFIN." + store, CalendarLayout());
  int period = 0;
  std::vector<std::pair<std::string, int>> days;  // YYYYMMDD, period
  bool year_over = false;
  calendar.ForEachRecord([&](int, std::string_view bytes) {
    Record c(CalendarLayout(), std::string(bytes));
    if (year_over) return;
    if (c.Trimmed(calendar_f::kCurrentMark) == "C") period = c.Int(calendar_f::kPeriod);
    days.emplace_back(c.Trimmed(calendar_f::kDate), c.Int(calendar_f::kPeriod));
    year_over = c.Trimmed(calendar_f::kStatus) == "M";
  });
  long cents = 0;
  RecordFile log = RecordFile::OpenExistingReadOnly(data + "QXDINVO." + store, InvoiceLogLayout());
  log.ForEachRecord([&](int, std::string_view bytes) {
    Record inv(InvoiceLogLayout(), std::string(bytes));
    if (inv.Trimmed(invoice_f::kStatus) == "D") return;
    const std::string d = inv.Trimmed(invoice_f::kDate);  // MMDDYY
    const std::string ymd = std::to_string(YearOfTwoDigits(std::stoi(d.substr(4, 2)))) + d.substr(0, 4);
    for (const auto& [day, p] : days)
      if (day == ymd && p == period) cents += std::lround(RoundCents(inv.Single(invoice_f::kAmount)) * 100);
  });
  return cents;
}

long Cents(const std::string& amount) { return std::lround(std::stod(amount) * 100); }

TEST(QxsyncReport, ChainPurchasesAddUpToTheStoresPurchaseLogs) {
  Office office;
  QX_NEED_OFFICE(office);
  std::vector<std::unique_ptr<OfficeSite>> sites;
  std::mt19937 rng(77);
  for (const char* store : {"201", "203"}) {
    sites.push_back(std::make_unique<OfficeSite>(store, office.Conninfo()));
    for (const std::string& s : sites.back()->stores())
      for (int k = 0; k < 12; ++k) ASSERT_TRUE(testkit::RandomActivity(sites.back()->data(), s, rng));
    std::string said;
    ASSERT_EQ(sites.back()->Push(&said), 0) << said;
  }
  std::ostringstream out, err;
  ASSERT_EQ(qxsync::Run({"report", "purchases", "--csv", "--connect", office.Conninfo()}, out, err), 0) << err.str();
  std::map<std::string, long> totals;
  long lines = 0;
  const std::string report = out.str();
  qxdata::CsvReader csv(report);
  qxdata::CsvRow row;
  std::string why;
  ASSERT_TRUE(csv.Next(row, &why));
  EXPECT_EQ(qxdata::CsvLine(row), "store,Vendor,Category,Amount\n");
  while (csv.Next(row, &why)) {
    ASSERT_EQ(row.size(), 4u);
    if (row[1] == "total")
      totals[row[0]] = Cents(row[3]);
    else if (row[0] != "chain")
      lines += Cents(row[3]);
  }
  long chain = 0;
  for (const auto& site : sites)
    for (const std::string& s : site->stores()) {
      const long own = PurchaseLogCents(site->data(), s);
      EXPECT_GT(own, 0) << s;
      EXPECT_EQ(totals[s], own) << "store " << s;
      chain += own;
    }
  EXPECT_EQ(totals["chain"], chain);
  EXPECT_EQ(lines, chain) << "the stores' lines add up to the chain's total";

  // The text report says the same totals, the value and usage reports run.
  std::ostringstream text;
  ASSERT_EQ(qxsync::Run({"report", "purchases", "--connect", office.Conninfo()}, text, err), 0) << err.str();
  char chain_total[64];
  std::snprintf(chain_total, sizeof chain_total, "%.2f", chain / 100.0);
  EXPECT_NE(text.str().find("Chain total"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(chain_total), std::string::npos) << text.str();
  // --print: on the site's printer (its spool file), as the programs print.
  std::ostringstream said;
  ASSERT_EQ(qxsync::Run({"report", "purchases", "--print", "--site", sites[0]->dir(), "--connect", office.Conninfo()},
                        said, err),
            0)
      << err.str();
  const std::string paper = testkit::TempDir::Read(sites[0]->dir() + "/QXPRINT.TXT");
  EXPECT_NE(paper.find("  Chain total"), std::string::npos) << paper;
  EXPECT_NE(paper.find(std::string(chain_total) + "\r\n"), std::string::npos) << paper;
  EXPECT_EQ(paper.back(), '\f');
  for (const char* kind : {"value", "usage"}) {
    std::ostringstream o;
    EXPECT_EQ(qxsync::Run({"report", kind, "--store", "201", "--connect", office.Conninfo()}, o, err), 0) << err.str();
    EXPECT_NE(o.str().find("Store 201 total"), std::string::npos) << o.str();
    EXPECT_EQ(o.str().find("Store 202"), std::string::npos) << o.str();
  }
}

std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The purchases report in PDF (--pdf) and on the site's printer (--print),
// both through the report module: the pages hold the text report's lines
// under a heading with the page number, and a last page draws each store's
// purchases by category as a bar chart.
TEST(QxsyncReport, ChainPurchasesInPdfHoldTheReportsLinesAndABarChartPerStore) {
  if (auto why = testkit::PdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("211", office.Conninfo());
  std::mt19937 rng(211);
  for (const std::string& s : site.stores())
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(testkit::RandomActivity(site.data(), s, rng));
  std::string said;
  ASSERT_EQ(site.Push(&said), 0) << said;
  std::ostringstream text, out, err;
  ASSERT_EQ(qxsync::Run({"report", "purchases", "--connect", office.Conninfo()}, text, err), 0) << err.str();
  const std::string dir = site.dir() + "/pdf";
  ASSERT_EQ(qxsync::Run({"report", "purchases", "--pdf", dir, "--connect", office.Conninfo()}, out, err), 0)
      << err.str();
  const std::string prefix = "qxsync: the report is in ";
  ASSERT_EQ(out.str().rfind(prefix, 0), 0u) << out.str();
  const std::string pdf = out.str().substr(prefix.size(), out.str().find('\n') - prefix.size());
  EXPECT_EQ(pdf.rfind(dir + "/qxsync-chain-purchases-", 0), 0u) << pdf;

  const std::vector<testkit::TextPage> pages = testkit::PdfTextPages(pdf);
  ASSERT_GE(pages.size(), 3u) << "the lines take more than a page, the charts one more";
  // Every page is headed by the title and its number; under the headings,
  // the report's lines (the title's own line aside) in order.
  std::vector<std::string> want, got;
  std::istringstream in(text.str());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Chain purchases by vendor and category");
  while (std::getline(in, line))
    if (!Trimmed(line).empty()) want.push_back(Trimmed(line));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    ASSERT_FALSE(pages[p].empty());
    EXPECT_EQ(pages[p][0].rfind("Chain purchases by vendor and category", 0), 0u) << pages[p][0];
    EXPECT_EQ(pages[p][0].substr(pages[p][0].size() - 6), "Page " + std::to_string(p + 1));
    if (p + 1 < pages.size())
      for (std::size_t k = 1; k < pages[p].size(); ++k)
        if (!pages[p][k].empty()) got.push_back(pages[p][k]);
  }
  EXPECT_EQ(got, want);
  // The last page: a chart for each store, its bars grey between the labels
  // (columns 0-19, the titles up to 32) and the values (from column 67):
  // columns 33-66 hold no text there, only bars.
  const testkit::TextPage& charts = pages.back();
  for (const std::string& s : site.stores())
    EXPECT_NE(std::find(charts.begin(), charts.end(), "Purchases by category, store " + s), charts.end())
        << "store " << s;
  const int page = static_cast<int>(pages.size());
  const int ink = testkit::PdfInk(pdf, page, 42, 800, 18 + 33 * 7.2, 18 + 66 * 7.2);
  EXPECT_GT(ink, 60) << "no text among the bars";
  EXPECT_LT(ink, 200) << "the bars are drawn";

  // --print to a spool file: the same pages, the charts as their text form.
  {
    std::string cfg = testkit::TempDir::Read(site.dir() + "/qxsite.cfg");
    cfg.replace(cfg.find("PrinterDest=QXPRINT.TXT"), 23, "PrinterDest=report.txt");
    testkit::TempDir::Write(site.dir() + "/qxsite.cfg", cfg);
  }
  std::ostringstream printed;
  ASSERT_EQ(qxsync::Run({"report", "purchases", "--print", "--site", site.dir(), "--connect", office.Conninfo()},
                        printed, err),
            0)
      << err.str();
  const std::string spool = testkit::TempDir::Read(site.dir() + "/report.txt");  // UTF-8, as the spool keeps it
  const std::vector<testkit::TextPage> paper = testkit::TextPages(spool);
  ASSERT_EQ(paper.size(), pages.size());
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) EXPECT_EQ(paper[p], pages[p]) << "page " << p + 1;
  EXPECT_NE(paper.back().at(3).find("\u2588\u2588"), std::string::npos) << "the bars' blocks";
}

}  // namespace
}  // namespace qx
