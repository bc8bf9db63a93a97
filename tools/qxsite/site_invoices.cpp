// The demo store's invoice log: a few invoices posted in the days before
// today, and one deleted since, so that the invoice search has something to
// find.
#include <cstdio>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tools/qxsite/site_data.h"

namespace qx {

namespace {

struct LoggedInvoice {
  char status;
  int days_before;
  const char* number;
  const char* vendor;
  double amount;
  char category;  // the items' category; the rest of the amount is sales tax
  double tax;
  const char* terms;
};

const LoggedInvoice kInvoices[] = {
    {'U', 6, "104398", "SYS", 212.40, 'M', 0, "NET 30"},
    {'D', 5, "104398", "SYS", 212.40, 'M', 0, "NET 30"},
    {'U', 3, "7731", "PRO", 86.40, 'P', 0, "NET 10"},
    {'U', 2, "455", "DAI", 64.25, 'D', 4.25, "COD"},
    {'U', 1, "104412", "SYS", 245.60, 'G', 7.50, "NET 30"},
};

std::string Mmddyy(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", d.month % 100, d.day % 100, d.year % 100);
  return buf;
}

}  // namespace

void WriteInvoiceLog(const std::string& data_path, const SiteStore& store, const CivilDate& today) {
  RecordFile log = FreshRecordFile(StoreFileName(data_path, InvoiceLogLayout(), store.number), InvoiceLogLayout());
  int n = 0;
  for (const LoggedInvoice& inv : kInvoices) {
    using namespace invoice_f;
    Record r(InvoiceLogLayout());
    const double day = DayOf(today) - inv.days_before;
    const std::string number(inv.number);
    r.SetText(kStatus, std::string(1, inv.status));
    r.SetText(kDate, Mmddyy(DateOfDay(day)));
    r.SetText(kNumber, std::string(10 - number.size(), '0') + number);
    r.SetText(kVendorCode, inv.vendor);
    r.SetSingle(kAmount, inv.amount);
    r.SetSingle(kCategoryA + (inv.category - 'A'), inv.amount - inv.tax);
    r.SetSingle(kSalesTax, inv.tax);
    r.SetText(kTerms, inv.terms);
    r.SetText(kDueDate, Mmddyy(DateOfDay(day + 30)));
    log.Write(++n, r);
  }
}

}  // namespace qx
