// The printed purchase log.
#pragma once
#include <string>
#include <string_view>

#include "datafiles/record_file.h"
#include "programs/qx0403/qx0403.h"
#include "report/report.h"

namespace qx::qx0403 {

// The whole log of the invoice on the printer, ending with a form feed: the
// posted lines (amount not 0) or, in a review, the lines above 0.
void PrintPurchaseLog(const Invoice& inv, const RecordFile& inventory, bool review);
// "SALES TAX" or "MISC 1 CASH ENTRY" ... for special type 1-6.
std::string SpecialLogText(int type);

// The log as a report of its own: the invoice's heading on every page (page
// number, vendor, date, terms, column titles; ten lines), a new page before
// a line when more than 64 lines are on the page.
class PurchaseLog {
 public:
  PurchaseLog(report::Sink& sink, const Invoice& inv, bool review);
  // An item line: line number, stock number, description, unit price,
  // purchase unit, quantity, extension.
  void Item(int n, std::string_view stock, std::string_view description, float price,
            std::string_view unit, double quantity, double extension);
  // A special line (sales tax, miscellaneous entries) of type 1-6.
  void Special(int n, int type, double extension);
  // The closing form feed; the end of the report.
  void End();

 private:
  report::Report report_;
};

}  // namespace qx::qx0403
