// The printed purchase log of an invoice, for a posting and for a review.
#include "programs/qx0403/purchase_log.h"

#include <cstdio>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "frame/context.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/money.h"
#include "datafiles/number_text.h"
#include "report/printer_codes.h"
#include "report/report.h"
#include "report/sink.h"

namespace qx::qx0403 {
namespace {

constexpr int kPageLines = 64;
// Heading prints exactly this many lines, the blank ones and the rule included; change the two
// together, as LogPaging hands the number to the report.
constexpr int kLinesAfterHeading = 10;

// The two-character unit field stands twice, after the price and after the quantity. Both masks
// are 68 characters wide, like the rule under the column titles, so the extensions of item and
// special lines share one column.
constexpr std::string_view kItemMask =
    "###   \\    \\   \\                \\ ####.##\\\\   ####.##\\\\  $ ##,###.##";
constexpr std::string_view kSpecialMask =
    "###                               \\                \\     $ ##,###.##";

std::string SystemDateText() { return MonthDayFullYearText(SystemDate()); }

// The heading of every page.
void Heading(report::Report& r, const Invoice& inv, bool review) {
  const bool tallywise = report::TallyWiseEdition(Ctx().EditionMark);
  const std::string processed = "Processed : " + SystemDateText();
  r.Plain(processed + FormatUsing(tallywise ? "    TallyWISE System Report         Page ##"
                                           : "  Corvane      Page ##",
                                 {r.page()}));
  r.Plain(review ? " *R E V I E W*        Inventory Received - Purchase Log"
                 : "                      Inventory Received - Purchase Log");
  r.Plain("                                   Store #" + Ctx().StoreNumber);
  r.Plain("");
  r.Plain(FormatUsing("Vendor : \\                  \\ \\ \\-\\     \\ Invoice Number  \\        \\",
                      {inv.vendor_name, inv.vendor_code, inv.ap_number, inv.number}));
  r.Plain(FormatUsing("Date   : \\\\/\\\\/\\\\                         Invoice Total $$###,###.##",
                      {inv.date.month, inv.date.day, inv.date.year,
                       static_cast<float>(RoundCents(Val(inv.amount)))}));
  r.Plain("Terms  : " + inv.terms + " Due Date " + inv.due.month + "/" + inv.due.day + "/" + inv.due.year);
  r.Plain("");
  r.Plain("###   Stock#   Description           Price    Received     Extension");
  r.Plain(std::string(68, '-'));
}

report::Paging LogPaging() {
  report::Paging p;
  p.capacity = kPageLines + 1;  // more than 64 lines on the page: a new page first
  p.heading_count = kLinesAfterHeading;
  return p;
}

}  // namespace

// Type 1 is the tax, so the miscellaneous numbers run one behind the type: type 2 gives "MISC 1
// CASH ENTRY", type 6 gives "MISC 5 CASH ENTRY".
std::string SpecialLogText(int type) {
  if (type == 1) return "SALES TAX";
  return "MISC " + std::to_string(type - 1) + " CASH ENTRY";
}

// The heading callback keeps a reference to the invoice, not a copy, so the invoice must outlive
// the log. The first page's heading is printed here, before a line can be added.
PurchaseLog::PurchaseLog(report::Sink& sink, const Invoice& inv, bool review)
    : report_(sink, report::JobOf(review ? "purchase-log-review" : "purchase-log"), LogPaging(),
              [&inv, review](report::Report& r) { Heading(r, inv, review); }) {
  report_.Heading();
}

void PurchaseLog::Item(int n, std::string_view stock, std::string_view description, float price,
                       std::string_view unit, double quantity, double extension) {
  report_.Line(FormatUsing(kItemMask, {n, stock, description, price, unit, quantity, unit, extension}));
}

void PurchaseLog::Special(int n, int type, double extension) {
  report_.Line(FormatUsing(kSpecialMask, {n, SpecialLogText(type), extension}));
}

void PurchaseLog::End() {
  report_.FormFeed();
  report_.End();
}

// Walks the whole line table, so gaps between filled lines do no harm and the printed number stays
// the line's own position in the invoice.
void PrintPurchaseLog(const Invoice& inv, const RecordFile& inventory, bool review) {
  PurchaseLog p(report::RunPrinter(), inv, review);
  const int count = inventory.RecordCount();
  for (int n = 1; n <= kLines; ++n) {
    const InvoiceLine& l = inv.lines[static_cast<std::size_t>(n - 1)];
    const int ref = l.Reference();
    const double e = RoundCents(Val(l.extension));
    // The amount is tested after rounding, so 0.004 counts as 0 and is skipped. A line of -12.50
    // is printed for a posting but left out of a review.
    if (review ? !(e > 0) : e == 0) continue;
    // Special lines carry the negated type as their reference: -3 becomes type 3, "MISC 2 CASH
    // ENTRY".
    if (ref >= -6 && ref <= -1) {
      p.Special(n, -ref, e);
    } else if (ref >= 1 && ref <= count && l.IsItem()) {
      // Read only once the reference is known to lie within the file; a line that fits neither
      // branch prints nothing.
      const Record r = inventory.Read(ref);
      // Slot 2 reads the field one after kPurchaseUnit1. With slot 0, when the item does not carry
      // this vendor, the unit held in the line is printed instead.
      const int slot = VendorSlot(r, inv.vendor_code);
      const std::string unit = slot ? r.Text(inventory_f::kPurchaseUnit1 + slot - 1) : l.unit;
      p.Item(n, l.stock, r.Text(inventory_f::kDescription), l.price, unit, Val(l.quantity), e);
    }
  }
  p.End();
}

}  // namespace qx::qx0403
