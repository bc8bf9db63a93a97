// The chain's reports from the office database: the purchases of a period
// add up to the stores' own invoice logs, store by store and for the chain.
#include "datafiles/money.h"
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

}  // namespace
}  // namespace qx
