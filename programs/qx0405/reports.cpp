/*
 * Lays out two paged text reports by filling fixed-column masks. Each report object owns a paging
 * object that writes into the caller's spool and draws page headers through a callback into
 * PrintHeader. Construction prints the first header, the line methods fill one reused buffer and
 * send it through the paging check, and Finish has to come last because it ends the report.
 * Whether anything was posted is remembered between lines, since Finish words its closing from it.
 */
#include "programs/qx0405/reports.h"

#include <cmath>
#include <cstdio>

#include "calendar/date_text.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "report/printer_codes.h"

namespace qx::qx0405 {
namespace {

// PrintHeader prints three lines yet four are counted. A line added there has to be added here as
// well, because both page ends are measured from this starting count.
constexpr int kHeaderLines = 4;
constexpr int kBatchPageEnd = 60;      // a line taking the counter past this breaks first
constexpr int kInventoryPageEnd = 62;  // a line taking the counter past this breaks after

// Two adjoining backslashes form a two-character text field, so the count unit sits directly
// against its figure and a longer unit is cut to two characters.
const UsingMask kBatchMask(
    " ###    \\                \\       ####.##       #####.##\\\\   #####.##\\\\  #####.##\\\\");
const UsingMask kPriceKeptMask(
    " ###    \\                \\       Cost out of range: price not changed");
const UsingMask kCountedMask(
    " ###     \\                \\     ####.##    ####.##     ####.##     ####.##     ####.##  ");
// The text field in the ending column is seven characters wide, the same as ####.##, so the
// columns after it line up with those of kCountedMask.
const UsingMask kNotCountedMask(
    " ###     \\                \\     \\     \\    ####.##     ####.##     ####.##     ####.##  ");

void PrintHeader(report::Report& r, std::string_view title, const ReportHeading& h,
                 std::string_view columns, std::string_view rule) {
  const std::string processed = MonthDayFullYearText(h.processed);
  const CivilDate post = DateOfDay(h.post_date);
  std::string first(title);
  first += h.store;
  first += " Processed ";
  first += processed;
  first += " Post date ";
  // The underscores make the dashes literal; a bare dash after ## would be a place for a minus
  // sign. Numbers are padded with spaces, so March 7, 2024 gives " 3- 7-2024".
  first += FormatUsing("##_-##_-####", {post.month, post.day, post.year});
  r.Plain(first);
  r.Plain(columns);
  r.Plain(rule);
}

// Both reports: a form feed is a line of its own, the header counts 4.
report::Paging PagingOf(int capacity, report::Paging::Check check) {
  report::Paging p;
  p.capacity = capacity;
  p.heading_count = kHeaderLines;
  p.check = check;
  p.form_feed_line = true;
  return p;
}

// The batch report checks the page before a line, and the line that broke
// the page is not counted on the new one: 56 lines on the first page, 57 on
// the others.
report::Paging BatchPaging() {
  report::Paging p = PagingOf(kBatchPageEnd, report::Paging::Check::Before);
  p.count_breaking_line = false;
  return p;
}

// A single as the report shows it; one past the range of a single (a yield
// times batches too large) is shown from the exact product instead.
UsingValue Figure(float single, double exact) {
  if (std::isfinite(single)) return single;
  return exact;
}

}  // namespace

void Spool::Line(std::string_view text) {
  bytes += text;
  bytes += "\r\n";
}

// The header callback holds this object's address and reads heading_, so the report must stay
// where it was built: a copy would still print headers from the original.
BatchReport::BatchReport(Spool& spool, const ReportHeading& heading)
    : heading_(heading),
      report_(spool, report::JobOf("batch-adjustments", 132), BatchPaging(), [this](report::Report& r) {
        PrintHeader(r, "Batch adjustment report     Store ", heading_,
                    "Rec#    Description            Number made    Theo.Yield    Act.Yield     Variance",
                    std::string(82, '-'));
      }) {
  report_.Heading();
}

void BatchReport::Line(int recipe, std::string_view description, float made, float yield,
                       std::string_view count_unit, float actual) {
  posted_ = true;
  Print(recipe, description, made, yield, count_unit, actual, {});
}

void BatchReport::NotPosted(int recipe, std::string_view description, float made, float yield,
                            std::string_view count_unit, float actual) {
  Print(recipe, description, made, yield, count_unit, actual, "  NOT POSTED");
}

void BatchReport::Print(int recipe, std::string_view description, float made, float yield,
                        std::string_view count_unit, float actual, std::string_view after) {
  const float theoretical = yield * made;
  // Widening one factor first makes the multiplication run in double. With yield and made both
  // 1E20 the single product is infinite, while this one holds 1E40.
  const double exact = static_cast<double>(yield) * made;
  const auto unit = UsingValue::View(count_unit);
  line_.clear();
  // The variance is negative when less was made than the recipes promise: 2 batches of 10 with 18
  // counted give 20.00 and -2.00. An infinite theoretical yield makes the single variance infinite
  // too, so Figure takes that one from the exact product as well.
  kBatchMask.Append(line_, {recipe, UsingValue::View(description), made, Figure(theoretical, exact), unit,
                            actual, unit, Figure(actual - theoretical, actual - exact), unit});
  line_ += after;
  report_.Line(line_);
}

void BatchReport::PriceKept(int recipe, std::string_view description) {
  line_.clear();
  kPriceKeptMask.Append(line_, {recipe, UsingValue::View(description)});
  report_.Line(line_);
}

void BatchReport::Finish() {
  // Only Line sets posted_, so a report holding nothing but unposted batches or kept prices still
  // closes with this sentence.
  if (!posted_) report_.Plain("No batches posted...");
  report_.Plain("***END OF REPORT***");
  report_.FormFeed();
  report_.End();
}

InventoryReport::InventoryReport(Spool& spool, const ReportHeading& heading)
    : heading_(heading),
      report_(spool, report::JobOf("inventory-adjustments", 132),
              PagingOf(kInventoryPageEnd, report::Paging::Check::After), [this](report::Report& r) {
                PrintHeader(r, "Inventory adjustment report     Store ", heading_,
                            "Rec#     Description          End Invt.   Trans In   Trans out   Raw waste    Received  ",
                            std::string(86, '-') + "  ");
              }) {
  report_.Heading();
}

void InventoryReport::Line(int record, std::string_view description, float ending,
                           float trans_in, float trans_out, float raw_waste) {
  ++posted_;
  Print(record, description, ending, trans_in, trans_out, raw_waste, {});
}

void InventoryReport::NotPosted(int record, std::string_view description, float ending,
                                float trans_in, float trans_out, float raw_waste) {
  Print(record, description, ending, trans_in, trans_out, raw_waste, "NOT POSTED");
}

// The figures stop the mask before its Received field; `received` follows.
void InventoryReport::Print(int record, std::string_view description, float ending,
                            float trans_in, float trans_out, float raw_waste,
                            std::string_view received) {
  line_.clear();
  const auto desc = UsingValue::View(description);
  // The marker is tested before the figure reaches a numeric field, so an item without a count
  // shows NP and never the marker's own value.
  if (ending == NOT_ENTERED || ending < 0)
    kNotCountedMask.Append(line_, {record, desc, UsingValue::View("NP"), trans_in, trans_out, raw_waste});
  else
    kCountedMask.Append(line_, {record, desc, ending, trans_in, trans_out, raw_waste});
  line_ += received;
  report_.Line(line_);
}

void InventoryReport::Finish(std::string_view printer_codes) {
  if (posted_ == 0) report_.Plain("Nothing to post");
  report_.Plain("***End of Report***");
  // The codes go out after the last text and before the form feed, so they still belong to the
  // report's final page.
  report_.Plain(printer_codes);
  report_.FormFeed();
  report_.End();
}

}  // namespace qx::qx0405
