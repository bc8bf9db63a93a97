// The chain's reports, read from the office database: purchases by vendor
// and category for a period, per store and for the chain; the inventory's
// value per store and category (the period's ending figures at their
// average price); the period's usage and waste per store and category.
// Amounts are summed exactly (numeric) from the cents of each invoice's
// buckets, as the purchase log prints them.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "tools/qxsync/pg_connection.h"

namespace qx::qxsync {

struct ReportRequest {
  std::string kind;    // purchases, value, usage
  std::string period;  // current, previous or a period number 1-13 (purchases)
  std::vector<std::string> stores;  // none: every store
  bool csv = false;
};

// Why the request cannot be run, or "".
std::string ReportRequestRefusal(const ReportRequest& r);

// One line of a report: the store ("" for the chain), the words that name
// it (vendor, category ...; empty on a total line) and its amounts, as
// exact decimal texts to the cent.
struct ReportLine {
  std::string store;
  std::vector<std::string> names;
  std::vector<std::string> amounts;
  bool total = false;
};

struct ChainReport {
  std::string title;
  std::vector<std::string> name_columns, amount_columns;
  // Each store's lines and its total, in store order, then the chain's
  // lines (summed over the stores) and its total.
  std::vector<ReportLine> lines;
  std::vector<std::string> notes;  // each store's period
};

// Reads the report from the database. Throws PgError.
ChainReport ReadReport(PgConnection& db, const ReportRequest& r);

// Writes it as text (report lines with store totals and the chain's) or CSV.
void WriteReportText(const ChainReport& report, std::ostream& out);
void WriteReportCsv(const ChainReport& report, std::ostream& out);

// The report's text on the printer of `destination` (PrinterDest: "" the
// spool file QXPRINT.TXT, "|command", or another spool file): lines ended by
// CR LF and a form feed at the end. Throws QxError 24, 25 or 27.
void PrintReportText(const std::string& text, const std::string& destination);

// Reads and writes as the request asks; the exit status.
int RunReport(PgConnection& db, const ReportRequest& r, std::ostream& out, std::ostream& err);

}  // namespace qx::qxsync
