// The invoice header screen: vendor, invoice date and number, terms, due
// date and amount, with the running totals beside them.
#include <functional>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "datafiles/codes.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "screen/number_entry.h"
#include "platform/console.h"
#include "programs/qx0403/qx0403.h"
#include "frame/help_topics.h"

namespace qx::qx0403 {
namespace {

// Draws the invoice header and takes its fields one by one into the Invoice. EnterHeader runs the
// walk: an entry method asks until it has an answer it can take, then returns true to go on, or
// false to step back one field. The walk ends once the amount is taken. Values go straight into
// the Invoice, so they are still there when the user steps back. DrawHeaderScreen has to come
// first, since the entry methods show values without their labels.
constexpr int kVendorPos = 337, kDatePos = 417, kNumberPos = 455, kTermsPos = 497, kDuePos = 577,
              kAmountPos = 698;
constexpr std::string_view kAmountMask = "######.##";

void ShowMoney(int row, double value) {
  ShowAt(PositionCode(row, 59), FormatUsing(kAmountMask, {value}));
}



// Vendor code entry; true when a vendor on file was taken.
bool EnterVendor(Invoice& inv) {
  for (;;) {
    ShowAt(kVendorPos, PadRight(inv.vendor_code, 3));
    InkeyResult r = INKEY("", kVendorPos, 3);
    if (IsExitKey(r.exit_key)) {
      // When CancelMenu returns, the invoice goes on and the vendor is asked again.
      CancelMenu();
      continue;
    }
    if (r.back) continue;  // nothing before the vendor
    // Plain Enter takes the vendor already shown, which is then looked up like a typed one.
    std::string code = r.text.empty() ? inv.vendor_code : r.text;
    if (code == "?") {
      code = PickVendor().substr(0, 3);
      if (code.empty()) continue;
    }
    std::string name, ap;
    if (!FindVendor(code, name, ap)) {
      ERRBEEP(code, "The vendor that you selected is not on file...");
      continue;
    }
    // The invoice is touched only after the vendor is found, so a refused code leaves the old
    // code, name and A/P number together.
    inv.vendor_code = PadVendorCode(code);
    inv.vendor_name = name;
    inv.ap_number = ap;
    ShowAt(kVendorPos, inv.vendor_code);
    ShowAt(PositionCode(4, 56), PadRight(name, 20));
    return true;
  }
}

// One text field; false when the user went back. `take` gives the value
// stored for the text, or nothing when it refused the text (the field is
// asked again).
bool EnterText(std::string& value, int pos, int len,
               const std::function<std::optional<std::string>(std::string)>& take) {
  for (;;) {
    ShowAt(pos, PadRight(value, static_cast<std::size_t>(len)));
    InkeyResult r = INKEY("", pos, len);
    if (IsExitKey(r.exit_key)) {
      CancelMenu();
      continue;
    }
    if (r.back) {
      ShowAt(pos, PadRight(value, static_cast<std::size_t>(len)));
      return false;
    }
    // An empty entry sends the current value through take as well, so a value left as it is gets
    // the same check and form as a typed one.
    std::optional<std::string> taken = take(r.text.empty() ? value : r.text);
    // value is unchanged here, and the top of the loop shows it again over the refused text.
    if (!taken) continue;
    value = *taken;
    ShowAt(pos, PadRight(value, static_cast<std::size_t>(len)));
    return true;
  }
}

bool EnterTerms(Invoice& inv) {
  for (;;) {
    ShowAt(kTermsPos, PadRight(inv.terms, 40));
    InkeyResult r = INKEY("", kTermsPos, 40);
    if (IsExitKey(r.exit_key)) {
      CancelMenu();
      continue;
    }
    if (r.back) {
      // Stepping back drops what was typed; the padding to 40 covers text longer than the stored
      // terms.
      ShowAt(kTermsPos, PadRight(inv.terms, 40));
      return false;
    }
    std::string terms = r.text.empty() ? inv.terms : r.text;
    if (r.text == "?") {
      if (std::optional<std::string> picked = PickTerms(); picked && !picked->empty()) terms = *picked;
    }
    inv.terms = terms.substr(0, 40);
    ShowAt(kTermsPos, PadRight(inv.terms, 40));
    return true;
  }
}

}  // namespace

// The amount is kept as the text typed, the other two as numbers that RecomputeTotals must have
// brought up to date before this call.
void ShowTotals(const Invoice& inv) {
  ShowMoney(8, Val(inv.amount));
  ShowMoney(9, inv.total);
  ShowMoney(11, inv.difference);
}

void DrawHeaderScreen(const Invoice& inv) {
  Screen& s = TheScreen();
  ShowTitleScreen(StoreTitle("Inventory purchase log 6.1 for store #") + "  ");
  ShowWhatHappened(kStatusRow);
  UseBrightColours();
  // The separators leave two columns free for each part, matching the values shown at pos, pos + 3
  // and pos + 6 below.
  const char* date_label = TheSession().day_first ? "   -  -  " : "   /  /  ";
  s.PrintAt(4, 2, "Vendor Code.... ");
  s.PrintAt(4, 40, "Vendor Name.... ");
  s.PrintAt(5, 2, std::string("Invoice Date...") + date_label);
  s.PrintAt(5, 40, "Invoice Num.... ");
  s.PrintAt(6, 2, "Terms.......... ");
  s.PrintAt(7, 2, std::string("Due date.......") + date_label);
  s.PrintAt(8, 40, "Invoice Amt.... $       0.00");
  s.PrintAt(9, 40, "Total so far... $       0.00");
  s.PrintAt(10, 40, std::string(16, ' ') + std::string(12, '\xC4'));
  s.PrintAt(11, 40, "Difference..... $       0.00");
  UseNormalColours();
  // Positions count 80 to a row: 337 is 4 * 80 + 17, the column right behind the 16-character
  // label that starts at row 4, column 2.
  ShowAt(kVendorPos, PadRight(inv.vendor_code, 3));
  ShowAt(PositionCode(4, 56), PadRight(inv.vendor_name, 20));
  for (auto [pos, d] : {std::pair{kDatePos, &inv.date}, std::pair{kDuePos, &inv.due}}) {
    const bool day_first = TheSession().day_first;
    ShowAt(pos, day_first ? d->day : d->month);
    ShowAt(pos + 3, day_first ? d->month : d->day);
    ShowAt(pos + 6, d->year);
  }
  ShowAt(kNumberPos, inv.number);
  ShowAt(kTermsPos, inv.terms);
  ShowTotals(inv);
}

void EnterHeader(Invoice& inv, int first) {
  Ctx().HelpTopic = help_topic::kInvoiceHeader;
  // The caller may start the walk further on: RunInvoice begins at the date when the vendor is
  // already known, and at the amount when the user comes back from the lines.
  int field = first;
  bool back = false;  // arriving at a date from the field after it
  while (field <= kAmountField) {
    bool forward = true;
    switch (field) {
      case kVendorField: forward = EnterVendor(inv); break;
      case kDateField:
        // Stepping back from the invoice number makes back true, so entry starts at the year, the
        // part nearest to where the user was.
        forward = EnterDate(inv.date, kDatePos, DateCheck::kInvoice, inv, back);
        break;
      case 2:
        forward = EnterText(inv.number, kNumberPos, 10, [](std::string t) -> std::optional<std::string> {
          return InvoiceNumberText(t);
        });
        break;
      case 3: forward = EnterTerms(inv); break;
      case 4:
        // A due date not yet given starts as the invoice date; one already set stays when the
        // invoice date is changed later.
        if (inv.due.month.empty()) inv.due = inv.date;
        forward = EnterDate(inv.due, kDuePos, DateCheck::kDue, inv, back);
        break;
      case kAmountField:
        forward = EnterText(inv.amount, kAmountPos, 9, [](std::string t) -> std::optional<std::string> {
          if (!EnteredNumber(t, kAmountMask)) return std::nullopt;
          return t;
        });
        // Removes the text as typed before ShowTotals prints the amount through its mask; this
        // also happens on a step back.
        ShowAt(kAmountPos, std::string(9, ' '));
        RecomputeTotals(inv);
        ShowTotals(inv);
        break;
    }
    back = !forward;
    field += forward ? 1 : -1;
    if (field < kVendorField) field = kVendorField;
  }
}

}  // namespace qx::qx0403
