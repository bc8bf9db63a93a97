#include "programs/qx0405/reports.h"

#include <cmath>
#include <cstdio>

#include "calendar/date_text.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"

namespace qx::qx0405 {
namespace {

constexpr std::string_view kFormFeed = "\f";
constexpr int kHeaderLines = 4;
constexpr int kBatchPageEnd = 60;      // a line taking the counter past this breaks first
constexpr int kInventoryPageEnd = 62;  // a line taking the counter past this breaks after

constexpr std::string_view kBatchMask =
    " ###    \\                \\       ####.##       #####.##\\\\   #####.##\\\\  #####.##\\\\";
constexpr std::string_view kPriceKeptMask =
    " ###    \\                \\       Cost out of range: price not changed";
constexpr std::string_view kCountedMask =
    " ###     \\                \\     ####.##    ####.##     ####.##     ####.##     ####.##  ";
constexpr std::string_view kNotCountedMask =
    " ###     \\                \\     \\     \\    ####.##     ####.##     ####.##     ####.##  ";

void PrintHeader(Spool& spool, std::string_view title, const ReportHeading& h,
                 std::string_view columns, std::string_view rule) {
  const std::string processed = MonthDayFullYearText(h.processed);
  const CivilDate post = DateOfDay(h.post_date);
  std::string first(title);
  first += h.store;
  first += " Processed ";
  first += processed;
  first += " Post date ";
  first += FormatUsing("##_-##_-####", {post.month, post.day, post.year});
  spool.Line(first);
  spool.Line(columns);
  spool.Line(rule);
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

BatchReport::BatchReport(Spool& spool, const ReportHeading& heading)
    : spool_(spool), heading_(heading) {
  Header();
}

void BatchReport::Header() {
  PrintHeader(spool_, "Batch adjustment report     Store ", heading_,
              "Rec#    Description            Number made    Theo.Yield    Act.Yield     Variance",
              std::string(82, '-'));
  lines_ = kHeaderLines;
}

void BatchReport::CountLine() {
  if (++lines_ > kBatchPageEnd) {
    spool_.Line(kFormFeed);
    Header();  // the line that broke the page is not counted on the new one
  }
}

void BatchReport::Line(int recipe, std::string_view description, float made, float yield,
                       std::string_view count_unit, float actual) {
  posted_ = true;
  CountLine();
  const float theoretical = yield * made;
  const double exact = static_cast<double>(yield) * made;
  spool_.Line(FormatUsing(kBatchMask, {recipe, description, made, Figure(theoretical, exact),
                                       count_unit, actual, count_unit,
                                       Figure(actual - theoretical, actual - exact), count_unit}));
}

void BatchReport::PriceKept(int recipe, std::string_view description) {
  CountLine();
  spool_.Line(FormatUsing(kPriceKeptMask, {recipe, description}));
}

void BatchReport::Finish() {
  if (!posted_) spool_.Line("No batches posted...");
  spool_.Line("***END OF REPORT***");
  spool_.Line(kFormFeed);
}

InventoryReport::InventoryReport(Spool& spool, const ReportHeading& heading)
    : spool_(spool), heading_(heading) {
  Header();
}

void InventoryReport::Header() {
  PrintHeader(spool_, "Inventory adjustment report     Store ", heading_,
              "Rec#     Description          End Invt.   Trans In   Trans out   Raw waste    Received  ",
              std::string(86, '-') + "  ");
  lines_ = kHeaderLines;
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
  std::string line;
  if (ending == NOT_ENTERED || ending < 0)
    line = FormatUsing(kNotCountedMask, {record, description, "NP", trans_in, trans_out, raw_waste});
  else
    line = FormatUsing(kCountedMask, {record, description, ending, trans_in, trans_out, raw_waste});
  if (!received.empty()) line += received;
  spool_.Line(line);
  if (++lines_ > kInventoryPageEnd) {
    spool_.Line(kFormFeed);
    Header();
  }
}

void InventoryReport::Finish(std::string_view printer_codes) {
  if (posted_ == 0) spool_.Line("Nothing to post");
  spool_.Line("***End of Report***");
  spool_.Line(printer_codes);
  spool_.Line(kFormFeed);
}

}  // namespace qx::qx0405
