/*
 * Turns a report request into one ChainReport and writes that as text, CSV or printed pages.
 * ReadReport picks the query by kind; the queries use grouping sets, so the server returns detail
 * lines, store totals and chain lines in one result, which ReadLines sorts into stores first and
 * chain last. LayOut then walks the lines once for both the text and the printed form, starting a
 * section whenever the store changes, so lines of one store must stay together. Amounts remain
 * decimal texts throughout, except for the bar charts, which use doubles.
 */
#include "tools/qxsync/chain_reports.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "platform/cp437.h"
#include "platform/text.h"
#include "report/picture.h"
#include "report/printer_codes.h"
#include "report/report.h"
#include "tools/qxdata/csv.h"
#include "tools/qxsync/store_snapshot.h"

namespace qx::qxsync {

namespace {

// The length is tested before stoi, so a long run of digits cannot overflow it. "07" passes as 7;
// "0" and "14" do not.
bool IsPeriodNumber(const std::string& p) {
  if (p.size() > 2 || !IsDigits(p)) return false;
  const int n = std::stoi(p);
  return n >= 1 && n <= 13;
}

// The stores asked for, as a smallint[] literal, or NULL for all.
std::optional<std::string> StoreFilter(const ReportRequest& r) {
  // No value is sent as SQL NULL, which the queries test with IS NULL to let every store through.
  // An empty array would match no store instead.
  if (r.stores.empty()) return std::nullopt;
  std::string s = "{";
  for (std::size_t i = 0; i < r.stores.size(); ++i) s += (i ? "," : "") + StoreKey(r.stores[i]);
  return s + "}";
}

// Each store's days of the period asked for, within its financial year.
constexpr const char* kSpan =
    "WITH span AS (SELECT c.store, min(d.day) AS first_day, max(d.day) AS last_day, "
    "  min(d.period) AS period "
    "  FROM qx.store_calendar c JOIN qx.calendar_day d ON d.store = c.store "
    "   AND d.day BETWEEN c.year_start AND c.year_end "
    "   AND d.period = CASE $1 WHEN 'current' THEN c.period WHEN 'previous' THEN c.period - 1 ELSE $2::int END "
    "  WHERE ($3::smallint[] IS NULL OR c.store = ANY ($3::smallint[])) "
    "  GROUP BY c.store) ";

// Turns the 32 amount columns of an invoice into rows of (bucket, amount): f6 to f31 become A to
// Z, f32 TAX and f33 to f37 MISC1 to MISC5. The text refers to the invoice as i, so the query must
// use that alias and join it LATERAL.
std::string Buckets() {
  std::string v = "(VALUES ";
  for (int c = 0; c < 26; ++c)
    v += std::string(c ? ", " : "") + "('" + static_cast<char>('A' + c) + "', i.f" + std::to_string(6 + c) + ")";
  v += ", ('TAX', i.f32)";
  for (int m = 1; m <= 5; ++m) v += ", ('MISC" + std::to_string(m) + "', i.f" + std::to_string(32 + m) + ")";
  return v + ") AS b(bucket, amount)";
}

// Pads to three digits, so 7 becomes 007; a longer number keeps its digits. Empty stays empty, the
// mark of the chain.
std::string StoreText(const std::string& key) {
  if (key.empty()) return "";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", std::stoi(key));
  return buf;
}

// Rows of (store, name..., amounts..., grouping) with grouping sets: the
// store's lines, its total, the chain's lines, the chain's total.
void ReadLines(PgConnection& db, const std::string& sql, const PgParams& params, int names, int amounts,
               ChainReport& rep) {
  // The columns are read by position: the store, then `names` words, then `amounts` figures. The
  // counts passed in must match the SELECT list.
  PgResult r = db.Exec(sql, params);
  std::vector<ReportLine> stores, chain;
  for (int i = 0; i < r.rows(); ++i) {
    ReportLine l;
    l.store = r.IsNull(i, 0) ? "" : StoreText(r.Get(i, 0));
    for (int k = 0; k < names; ++k) l.names.push_back(r.Get(i, 1 + k));
    // A sum is NULL when it had nothing to add. The empty grouping set returns a row even if no
    // record matched, so such a report still has a chain total of 0.00.
    for (int k = 0; k < amounts; ++k) l.amounts.push_back(r.IsNull(i, 1 + names + k) ? "0.00" : r.Get(i, 1 + names + k));
    // A NULL first name marks a total, so detail rows need a name there; the inventory queries
    // replace a missing category by '-' for this. Total lines still carry their name entries, as
    // empty strings.
    l.total = r.IsNull(i, 1);
    (l.store.empty() ? chain : stores).push_back(std::move(l));
  }
  rep.lines = std::move(stores);
  rep.lines.insert(rep.lines.end(), chain.begin(), chain.end());
}

// For two names the sets are (store, n1, n2), (store), (n1, n2) and (). Sorting on "store IS NULL"
// puts the chain after the stores, and "n1 IS NULL" puts each total after its lines; substr(0, 2)
// cuts that "n1" from the list. The queries must name their columns store, n1, n2 to fit.
std::string GroupOrder(int names) {
  std::string detail = "store", by_chain;
  for (int k = 1; k <= names; ++k) {
    detail += ", n" + std::to_string(k);
    by_chain += std::string(k > 1 ? ", " : "") + "n" + std::to_string(k);
  }
  return " GROUP BY GROUPING SETS ((" + detail + "), (store), (" + by_chain + "), ()) "
         "ORDER BY store IS NULL, store, " + by_chain.substr(0, 2) + " IS NULL, " + by_chain;
}

// The LEFT JOIN keeps stores that have no days in the period asked for. They drop out of the
// figures, and the note is what tells the reader so.
void ReadNotes(PgConnection& db, const ReportRequest& req, const PgParams& params, ChainReport& rep) {
  PgResult r = db.Exec(std::string(kSpan) +
                           "SELECT c.store, s.period, to_char(s.first_day, 'MM-DD-YY'), to_char(s.last_day, 'MM-DD-YY') "
                           "FROM qx.store_calendar c LEFT JOIN span s ON s.store = c.store "
                           "WHERE ($3::smallint[] IS NULL OR c.store = ANY ($3::smallint[])) ORDER BY c.store",
                       params);
  for (int i = 0; i < r.rows(); ++i) {
    const std::string store = StoreText(r.Get(i, 0));
    if (r.IsNull(i, 1))
      rep.notes.push_back("Store " + store + ": no period " + req.period + " in its financial year");
    else
      rep.notes.push_back("Store " + store + ": period " + r.Get(i, 1) + ", " + r.Get(i, 2) + " to " + r.Get(i, 3));
  }
}

}  // namespace

// ReadReport does not repeat these checks, and takes any kind other than purchases and value as
// usage, so a request has to pass here first.
std::string ReportRequestRefusal(const ReportRequest& r) {
  if (r.kind != "purchases" && r.kind != "value" && r.kind != "usage")
    return "the reports are purchases, value and usage";
  if (r.period != "current" && r.period != "previous" && !IsPeriodNumber(r.period))
    return "--period is current, previous or a period number 1-13";
  if (r.kind == "value" && r.period != "current")
    return "the inventory's value is as it stands now: --period does not apply";
  if (r.kind == "usage" && r.period != "current" && r.period != "previous")
    return "the items keep the current and the previous period's usage: --period current or previous";
  return "";
}

ChainReport ReadReport(PgConnection& db, const ReportRequest& req) {
  ChainReport rep;
  rep.kind = req.kind;
  // $1 is the period as given, $2 its number and $3 the stores. For "7" neither WHEN of the span
  // query matches and $2 gives 7. For a word $2 is not used, but it is still typed as int, so it
  // needs a number: "0". With "previous" a store in period 1 looks for period 0.
  const PgParams params = {req.period, IsPeriodNumber(req.period) ? req.period : "0", StoreFilter(req)};
  if (req.kind == "purchases") {
    rep.title = "Chain purchases by vendor and category";
    rep.name_columns = {"Vendor", "Category"};
    rep.amount_columns = {"Amount"};
    ReadNotes(db, req, params, rep);
    // Each bucket is rounded to the cent before summing, so the lines add up to their totals:
    // 10.004 twice gives 20.00, not 20.01. IS DISTINCT FROM keeps invoices whose f1 is NULL, which
    // a plain <> would drop, and "amount <> 0" leaves out NULL buckets as well as zero ones.
    ReadLines(db,
              std::string(kSpan) +
                  "SELECT store, n1, n2, sum(amount) FROM ("
                  " SELECT i.store, i.f4 AS n1, b.bucket AS n2, round(b.amount, 2) AS amount"
                  " FROM qx.invoice i JOIN span s ON s.store = i.store"
                  "  AND i.invoice_date BETWEEN s.first_day AND s.last_day"
                  " CROSS JOIN LATERAL " + Buckets() +
                  " WHERE i.f1 IS DISTINCT FROM 'D' AND b.amount <> 0) x" + GroupOrder(2),
              params, 2, 1, rep);
    return rep;
  }
  // The inventory queries use one parameter only, and the server refuses a statement given more
  // than it uses, so `params` cannot serve here.
  const PgParams stores = {StoreFilter(req)};
  const bool previous = req.period == "previous";
  // The period's figures: current period f53-f61, previous period f71-f79.
  auto f = [&](int offset) { return "f" + std::to_string((previous ? 71 : 53) + offset); };
  if (req.kind == "value") {
    rep.title = "Chain inventory value by category";
    rep.name_columns = {"Category"};
    rep.amount_columns = {"Value"};
    // A NULL f54 also falls to f53, since the comparison is then not true. Rounding comes after
    // the sum, separately for lines and totals: two categories of 1.004 print as 1.00 each, with a
    // total of 2.01.
    ReadLines(db,
              "SELECT store, n1, round(sum(v), 2) FROM (SELECT store, coalesce(nullif(f25, ''), '-') AS n1, "
              "CASE WHEN f54 <> 0 THEN f54 ELSE f53 END * f61 AS v FROM qx.inventory_item WHERE ($1::smallint[] IS NULL OR store = ANY ($1::smallint[]))) x" +
                  GroupOrder(1),
              stores, 1, 1, rep);
    rep.notes.push_back("Each item's ending figure of the current period at its average price (an item");
    rep.notes.push_back("not counted yet in the period at its beginning figure).");
    return rep;
  }
  rep.title = std::string("Chain usage and waste by category, ") + (previous ? "previous" : "current") + " period";
  rep.name_columns = {"Category"};
  rep.amount_columns = {"Usage", "Waste"};
  // The offsets give f55 * f61 for usage and (f58 + f59) * f61 for waste in the current period,
  // and f73 * f79 and (f76 + f77) * f79 in the previous one.
  ReadLines(db,
            "SELECT store, n1, round(sum(u), 2), round(sum(w), 2) FROM (SELECT store, "
            "coalesce(nullif(f25, ''), '-') AS n1, " + f(2) + " * " + f(8) + " AS u, (" + f(5) + " + " + f(6) +
                ") * " + f(8) + " AS w FROM qx.inventory_item "
                "WHERE ($1::smallint[] IS NULL OR store = ANY ($1::smallint[]))) x" + GroupOrder(1),
            stores, 1, 2, rep);
  rep.notes.push_back("Usage and raw and finished waste of the period at the items' average price.");
  return rep;
}

namespace {

// The report's text after its title, line by line: the notes, then each
// store's section (heading, column names, lines, total) and the chain's.
// `section` is told where a section begins (a heading and the names under
// it, kept together on paper).
void LayOut(const ChainReport& rep, const std::function<void(const std::string&)>& line,
            const std::function<void(const std::vector<std::string>&)>& section) {
  for (const std::string& n : rep.notes) line("  " + n);
  if (!rep.notes.empty()) line("");
  // A value that is neither a store number nor the chain's empty string, so the first line opens a
  // section whichever it belongs to.
  std::string last_store = "?";
  char buf[256];
  auto amounts = [&](const std::string& label, const ReportLine& l) {
    std::string text = "  " + label;
    // Pads but does not cut: a label over 30 characters pushes its amounts to the right.
    if (text.size() < 30) text.resize(30, ' ');
    for (const std::string& a : l.amounts) {
      std::snprintf(buf, sizeof buf, "%14s", a.c_str());
      text += buf;
    }
    line(text);
  };
  for (const ReportLine& l : rep.lines) {
    if (l.store != last_store) {
      // The blank line separates sections, so the first has none before it.
      if (last_store != "?") line("");
      std::string head = l.store.empty() ? "Chain" : "Store " + l.store;
      // The same 30 and 14 character widths as in `amounts`, which keeps the column names above
      // their figures.
      head.resize(30, ' ');
      for (const std::string& a : rep.amount_columns) {
        std::snprintf(buf, sizeof buf, "%14s", a.c_str());
        head += buf;
      }
      std::string names = "  ";
      // Names fill nine characters, or take one blank after them if they are longer. The lines'
      // labels below use the same rule; change both together.
      for (const std::string& n : rep.name_columns) names += n + std::string(n.size() < 9 ? 9 - n.size() : 1, ' ');
      section({head, names});
      last_store = l.store;
    }
    if (l.total) {
      amounts(l.store.empty() ? "Chain total" : "Store " + l.store + " total", l);
    } else {
      std::string label;
      for (const std::string& n : l.names) label += n + std::string(n.size() < 9 ? 9 - n.size() : 1, ' ');
      amounts(label, l);
    }
  }
  if (rep.lines.empty()) line("  Nothing to report.");
}

// Each store's purchases by category (A-Z, TAX, MISC1-5, in that order),
// summed over its vendors: the bars of its chart.
std::vector<std::pair<std::string, std::vector<report::BarChart::Bar>>> CategoryBars(const ChainReport& rep) {
  // The map below sorts by text, which would put MISC1 between M and N, so the bars follow this
  // list instead.
  std::vector<std::string> order;
  for (int c = 0; c < 26; ++c) order.emplace_back(1, static_cast<char>('A' + c));
  order.emplace_back("TAX");
  for (int m = 1; m <= 5; ++m) order.push_back("MISC" + std::to_string(m));
  std::vector<std::pair<std::string, std::map<std::string, double>>> stores;
  for (const ReportLine& l : rep.lines) {
    // Chain lines and totals would count the same purchases again. The size tests guard the [1]
    // and [0] below.
    if (l.store.empty() || l.total || l.names.size() < 2 || l.amounts.empty()) continue;
    if (stores.empty() || stores.back().first != l.store) stores.push_back({l.store, {}});
    // Adds up the vendors of one category. Doubles are precise enough for the length of a bar.
    stores.back().second[l.names[1]] += std::strtod(l.amounts[0].c_str(), nullptr);
  }
  std::vector<std::pair<std::string, std::vector<report::BarChart::Bar>>> out;
  for (const auto& [store, sums] : stores) {
    std::vector<report::BarChart::Bar> bars;
    for (const std::string& category : order)
      if (const auto it = sums.find(category); it != sums.end()) bars.push_back({"Category " + category, it->second});
    out.emplace_back(store, std::move(bars));
  }
  return out;
}

}  // namespace

void WriteReportText(const ChainReport& rep, std::ostream& out) {
  out << rep.title << "\n\n";
  auto line = [&](const std::string& text) { out << text << "\n"; };
  // Plain text has no pages, so a section is simply its lines in turn.
  LayOut(rep, line, [&](const std::vector<std::string>& lines) {
    for (const std::string& l : lines) line(l);
  });
}

PrintJob ReportJob(const ChainReport& rep) { return {"qxsync", "chain-" + rep.kind, "", 80, 66}; }

void PrintReport(const ChainReport& rep, report::Sink& sink, const std::string& printer_codes) {
  report::Paging paging;
  paging.capacity = 60;
  // Matches the two lines the heading callback writes, the title and a blank.
  paging.heading_count = 2;
  // Converted before any padding, because size() counts bytes: in CP437 a character is one byte,
  // in UTF-8 it may be several.
  const std::string title = Utf8ToCp437(rep.title);
  report::Report r(sink, ReportJob(rep), paging, [&](report::Report& page) {
    std::string head = title;
    const std::string number = "Page " + std::to_string(page.page());
    // Ends the page number at column 80: "Page 1" has six characters, so the title is padded to
    // 74. A long title still gets two blanks before it.
    head.resize(std::max<std::size_t>(head.size() + 2, 80 - number.size()), ' ');
    page.Plain(head + number);
    page.Plain("");
  });
  // The setup codes must reach the printer before the first heading, and the reset codes come
  // after the last form feed.
  r.Codes(report::SetupCodes(printer_codes));
  r.Heading();
  LayOut(
      rep, [&](const std::string& text) { r.Line(Utf8ToCp437(text)); },
      [&](const std::vector<std::string>& lines) {
        std::vector<std::string> block;
        for (const std::string& l : lines) block.push_back(Utf8ToCp437(l));
        r.Block(block);
      });
  if (rep.kind == "purchases") {
    const auto charts = CategoryBars(rep);
    // Without store lines there are no charts, and then no page is started for them.
    if (!charts.empty()) r.NewPage();
    for (const auto& [store, bars] : charts)
      r.Draw(report::BarChart("Purchases by category, store " + store, bars));
  }
  r.FormFeed();
  r.Codes(report::ResetCodes(printer_codes));
  r.End();
}

void WriteReportCsv(const ChainReport& rep, std::ostream& out) {
  qxdata::CsvRow header = {"store"};
  for (const auto& n : rep.name_columns) header.push_back(n);
  for (const auto& a : rep.amount_columns) header.push_back(a);
  out << qxdata::CsvLine(header);
  for (const ReportLine& l : rep.lines) {
    qxdata::CsvRow row = {l.store.empty() ? "chain" : l.store};
    // Every name column of a total line says "total", so each row has as many fields as the
    // header.
    for (const auto& n : l.names) row.push_back(l.total ? "total" : n);
    for (const auto& a : l.amounts) row.push_back(a);
    out << qxdata::CsvLine(row);
  }
}

// The status is 0 once the report is written; a database failure leaves as the exception from
// ReadReport.
int RunReport(PgConnection& db, const ReportRequest& r, std::ostream& out, std::ostream&) {
  const ChainReport rep = ReadReport(db, r);
  if (r.csv)
    WriteReportCsv(rep, out);
  else
    WriteReportText(rep, out);
  return 0;
}

}  // namespace qx::qxsync
