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

#include "platform/printer.h"
#include "report/sink.h"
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
  std::string kind;  // as asked: purchases, value, usage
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

// The report's job on a printer: program qxsync, report "chain-" + kind,
// 80 columns, 66 lines a page, no store (a PDF of it is named
// qxsync-chain-purchases-<date>-<time>.pdf).
PrintJob ReportJob(const ChainReport& report);

// The report through the report module onto `sink`: pages of 66 lines,
// each headed by the title and its page number; the notes, then the lines
// of the text report. The purchases report ends with a page of bar charts,
// one per store, of its purchases by category (drawn in a PDF, printed as
// their text form on a text printer). `printer_codes` (PrinterCodes) set
// the printer up before and reset it after. Throws QxError 24, 25 or 27.
void PrintReport(const ChainReport& report, report::Sink& sink, const std::string& printer_codes = "");

// Reads and writes as the request asks; the exit status.
int RunReport(PgConnection& db, const ReportRequest& r, std::ostream& out, std::ostream& err);

}  // namespace qx::qxsync
