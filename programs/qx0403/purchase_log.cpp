// The printed purchase log of an invoice, for a posting and for a review.
#include "programs/qx0403/purchase_log.h"

#include <cstdio>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "frame/context.h"
#include "frame/printing.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/money.h"
#include "datafiles/number_text.h"

namespace qx::qx0403 {
namespace {

constexpr int kPageLines = 64;
constexpr int kLinesAfterHeading = 10;

constexpr std::string_view kItemMask =
    "###   \\    \\   \\                \\ ####.##\\\\   ####.##\\\\  $ ##,###.##";
constexpr std::string_view kSpecialMask =
    "###                               \\                \\     $ ##,###.##";

std::string SystemDateText() { return MonthDayFullYearText(SystemDate()); }

class LogPrinter {
 public:
  LogPrinter(const Invoice& inv, bool review) : inv_(inv), review_(review) {}

  void Heading() {
    if (page_ > 0) PrintFormFeed();
    ++page_;
    const bool tallywise = !Ctx().EditionMark.empty() && Ctx().EditionMark[0] == '\xFF';
    const std::string processed = "Processed : " + SystemDateText();
    PrintLine(processed + FormatUsing(tallywise ? "    TallyWISE System Report         Page ##"
                                                : "  Corvane      Page ##",
                                      {page_}));
    PrintLine(review_ ? " *R E V I E W*        Inventory Received - Purchase Log"
                      : "                      Inventory Received - Purchase Log");
    PrintLine("                                   Store #" + Ctx().StoreNumber);
    PrintLine("");
    PrintLine(FormatUsing("Vendor : \\                  \\ \\ \\-\\     \\ Invoice Number  \\        \\",
                          {inv_.vendor_name, inv_.vendor_code, inv_.ap_number, inv_.number}));
    PrintLine(FormatUsing("Date   : \\\\/\\\\/\\\\                         Invoice Total $$###,###.##",
                          {inv_.date.month, inv_.date.day, inv_.date.year,
                           static_cast<float>(RoundCents(Val(inv_.amount)))}));
    PrintLine("Terms  : " + inv_.terms + " Due Date " + inv_.due.month + "/" + inv_.due.day + "/" +
              inv_.due.year);
    PrintLine("");
    PrintLine("###   Stock#   Description           Price    Received     Extension");
    PrintLine(std::string(68, '-'));
    lines_ = kLinesAfterHeading;
  }

  void Line(const std::string& text) {
    if (lines_ > kPageLines) Heading();
    PrintLine(text);
    ++lines_;
  }

  void End() { PrintFormFeed(); }

 private:
  const Invoice& inv_;
  bool review_;
  int page_ = 0;
  int lines_ = 0;
};

}  // namespace

std::string SpecialLogText(int type) {
  if (type == 1) return "SALES TAX";
  return "MISC " + std::to_string(type - 1) + " CASH ENTRY";
}

void PrintPurchaseLog(const Invoice& inv, const RecordFile& inventory, bool review) {
  LogPrinter p(inv, review);
  p.Heading();
  const int count = inventory.RecordCount();
  for (int n = 1; n <= kLines; ++n) {
    const InvoiceLine& l = inv.lines[static_cast<std::size_t>(n - 1)];
    const int ref = l.Reference();
    const double e = RoundCents(Val(l.extension));
    if (review ? !(e > 0) : e == 0) continue;
    if (ref >= -6 && ref <= -1) {
      p.Line(FormatUsing(kSpecialMask, {n, SpecialLogText(-ref), e}));
    } else if (ref >= 1 && ref <= count && l.IsItem()) {
      const Record r = inventory.Read(ref);
      const int slot = VendorSlot(r, inv.vendor_code);
      const std::string unit = slot ? r.Text(inventory_f::kPurchaseUnit1 + slot - 1) : l.unit;
      p.Line(FormatUsing(kItemMask, {n, l.stock, r.Text(inventory_f::kDescription), l.price, unit,
                                     Val(l.quantity), unit, e}));
    }
  }
  p.End();
}

}  // namespace qx::qx0403
