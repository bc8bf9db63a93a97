// The two adjustment reports of a posting: the batch adjustment report (one
// line per recipe whose batches were posted) and the inventory adjustment
// report (one line per item whose posting fields were applied). Lines are
// laid out exactly as the printer takes them (CP437, CR LF, form feeds) and
// added to a spool; the posting releases the spool to the printer once its
// update is durable.
#pragma once
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "report/report.h"
#include "report/sink.h"

namespace qx::qx0405 {

// What every page header names.
struct ReportHeading {
  std::string store;     // StoreNumber
  double post_date = 0;  // the posting date's day number
  CivilDate processed;   // the system date
};

// Report text being collected; Line adds CR LF.
struct Spool : report::TextSink {
  void Line(std::string_view text);
};

class BatchReport {
 public:
  // Prints the first header.
  BatchReport(Spool& spool, const ReportHeading& heading);
  // A recipe whose batches made and actual yield are both non-zero. The page
  // is checked before the line: 56 lines on the first page, 57 on the others.
  // The theoretical yield is yield x made.
  void Line(int recipe, std::string_view description, float made, float yield,
            std::string_view count_unit, float actual);
  // A recipe whose batches could not be posted (a yield or a charge to an
  // ingredient beyond the range of a single): its line as above with "NOT
  // POSTED" after it, printed whatever the actual yield. Paged like a line;
  // not a batch posted.
  void NotPosted(int recipe, std::string_view description, float made, float yield,
                 std::string_view count_unit, float actual);
  // A recipe whose new cost could not be stored: its batch item kept its
  // price. Paged like a batch line; not a batch posted.
  void PriceKept(int recipe, std::string_view description);
  void Finish();

 private:
  void Print(int recipe, std::string_view description, float made, float yield,
             std::string_view count_unit, float actual, std::string_view after);
  ReportHeading heading_;
  report::Report report_;
  bool posted_ = false;
  std::string line_;  // the line being printed, its buffer kept from line to line
};

class InventoryReport {
 public:
  InventoryReport(Spool& spool, const ReportHeading& heading);
  // An applied item with the figures read before they were cleared; an
  // ending count that is NOT_ENTERED (or negative, which is never applied)
  // shows "NP". The page is checked after the line: 59 lines on every page.
  void Line(int record, std::string_view description, float ending, float trans_in,
            float trans_out, float raw_waste);
  // An item whose figures could not be applied (a total beyond the range of
  // a single): its line as above, "NOT POSTED" in the Received column. Paged
  // like a line; not counted as posted.
  void NotPosted(int record, std::string_view description, float ending, float trans_in,
                 float trans_out, float raw_waste);
  // The closing lines; printer_codes are characters 4-6 of PrinterCodes.
  void Finish(std::string_view printer_codes);
  int posted() const { return posted_; }

 private:
  void Print(int record, std::string_view description, float ending, float trans_in,
             float trans_out, float raw_waste, std::string_view received);
  ReportHeading heading_;
  report::Report report_;
  int posted_ = 0;
  std::string line_;  // the line being printed, its buffer kept from line to line
};

}  // namespace qx::qx0405
