// The line screen below the header and the entry of the invoice lines:
// items by the vendor's stock number, or the special lines TAX and M1-M5.
#include "frame/colours.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "screen/number_entry.h"
#include "platform/console.h"
#include "programs/qx0403/posting.h"
#include "programs/qx0403/qx0403.h"
#include "frame/help_topics.h"
#include "frame/context.h"

namespace qx::qx0403 {
namespace {

// Enters the lines of an invoice, one shown at a time, and keeps the header's totals in step.
// EnterLines reads a field or a pick from the item list, passes the text to Take, then lets the
// key decide what comes next: another field, another line, or balance, posting or review. Take
// works on the line in place and recomputes extension and totals after each entry. The vendor's
// items must be loaded before, since the stock number is looked up among them.
constexpr int kStockPos = 1224, kQuantityPos = 1304, kPricePos = 1384, kSpecialPos = 1415;
constexpr char kSpecialUnit = '\xB2';

enum Field { kRefused = -1, kStock = 0, kFirst = 1, kPrice = 2, kLineDone = 3 };

void ShowNumber(int row, int col, std::string_view mask, double v) {
  UseNormalColours();
  TheScreen().PrintAt(row, col, FormatUsing(mask, {v}));
}

// The line's columns; with its number (and the number's tone) when the
// line is shown anew.
void ShowLine(int n, const InvoiceLine& l, bool number = true) {
  Screen& s = TheScreen();
  if (number) {
    UseHighlightColours();
    s.PrintAt(14, 7, FormatUsing("###", {n}));
    UseNormalColours();
    TheConsole().Tone(134, 0.5);
  }
  // Padding to 7 wipes the rest of a longer number shown there before.
  std::string stock = l.stock.substr(0, 7);
  s.PrintAt(15, 25, stock + std::string(7 - stock.size(), ' '));
  s.PrintAt(15, 55, l.description);
  s.PrintAt(16, 32, l.unit);
  s.PrintAt(17, 32, l.unit);
  ShowNumber(16, 25, "###.##", Val(l.quantity));
  ShowNumber(17, 24, "####.##", l.price);
  ShowNumber(17, 56, "######.##", Val(l.extension));
}

const char* SpecialText(int type) {
  static const char* const texts[] = {"SALES TAX ENTRY", "MISC. ENTRY #1", "MISC. ENTRY #2",
                                      "MISC. ENTRY #3", "MISC. ENTRY #4", "MISC. ENTRY #5"};
  return texts[type - 1];
}

// The typed stock number into the line; the field to go on with.
int TakeStock(Invoice& inv, InvoiceLine& l, const std::string& typed) {
  if (typed.empty()) return l.stock.empty() ? kStock : kFirst;
  if (const int type = SpecialType(typed)) {
    l.stock = typed;
    l.description = PadRight(SpecialText(type), 18);
    l.unit = std::string(2, kSpecialUnit);
    l.price = 0;
    l.quantity.clear();
    l.reference = std::to_string(-type);
    if (Val(l.extension) == 0) l.extension.clear();
    return kFirst;
  }
  std::string stock = PadRight(typed, 6);
  if (stock.find_first_not_of(' ') == std::string::npos) stock = "000000";
  const int record = FindVendorItem(stock);
  if (record == 0) {
    ERRBEEP(typed, "The item that you selected is not on file for this vendor...");
    return kStock;
  }
  const Record r = TheSession().inventory->Read(record);
  const std::string category = r.Text(inventory_f::kCategory);
  if (category < "A" || category > "Z") {
    ERRBEEP(typed, "The item selected has not been assigned a category...");
    return kStock;
  }
  const int slot = VendorSlot(r, inv.vendor_code);
  l.stock = stock;
  l.description = r.Text(inventory_f::kDescription);
  l.unit = r.Text(inventory_f::kPurchaseUnit1 + slot - 1);
  l.price = r.Single(inventory_f::kVendorPrice1 + slot - 1);
  l.reference = std::to_string(record);
  RecomputeExtension(l);
  return kFirst;
}

// The masks the line's numbers are shown with.
constexpr std::string_view kQuantityMask = "###.##", kPriceMask = "####.##", kAmountMask = "######.##";

// A typed quantity or price into an item line, when it is a number the
// field shows and the line's amount stays one its field shows; false after
// the pop-up, the line as it was.
bool TakeNumber(InvoiceLine& l, int field, const std::string& typed) {
  const std::optional<double> v = EnteredNumber(typed, field == kFirst ? kQuantityMask : kPriceMask);
  if (!v) return false;
  InvoiceLine changed = l;
  if (field == kFirst)
    changed.quantity = typed;
  else
    changed.price = static_cast<float>(*v);
  RecomputeExtension(changed);
  if (!ShownOrRefused(Val(changed.extension), kAmountMask, typed)) return false;
  l = changed;
  return true;
}

// The typed text of a field into the line; the field to go on with, or
// kRefused after the pop-up of a number refused.
int Take(Invoice& inv, InvoiceLine& l, int field, const std::string& typed) {
  int next = field;
  if (field == kStock) {
    next = TakeStock(inv, l, typed);
  } else if (l.IsSpecial()) {
    if (!typed.empty()) {
      const std::optional<double> v = EnteredNumber(typed, kAmountMask);
      if (!v) return kRefused;
      l.extension = AmountText(*v);
    }
    next = kLineDone;
  } else {
    if (!typed.empty() && !TakeNumber(l, field, typed)) return kRefused;
    next = field == kFirst ? kPrice : kLineDone;
  }
  RecomputeExtension(l);
  RecomputeTotals(inv);
  ShowTotals(inv);
  return next;
}

int FieldPos(const InvoiceLine& l, int field) {
  if (field == kStock) return kStockPos;
  if (l.IsSpecial()) return kSpecialPos;
  return field == kFirst ? kQuantityPos : kPricePos;
}

int FieldLen(const InvoiceLine& l, int field) { return field != kStock && l.IsSpecial() ? 9 : 6; }

}  // namespace

void DrawLineScreen() {
  Screen& s = TheScreen();
  UseNormalColours();
  s.PrintAt(13, 5, "\xC9" + std::string(70, '\xCD') + "\xBB");
  for (int r = 14; r <= 18; ++r) {
    s.PrintAt(r, 5, "\xBA");
    s.PrintAt(r, 76, "\xBA");
  }
  s.PrintAt(19, 5, "\xC8" + std::string(70, '\xCD') + "\xBC");
  UseHighlightColours();
  const std::string b(1, '\xB1');
  s.PrintAt(23, 1, std::string(4, '\xB1') + "F1.cancel exit" + b + "F8.search" + b + "F9.prev." + b +
                       "F10.next" + b + "F3.balance" + b + "F4.post" + b + "F5.review" +
                       std::string(4, '\xB1'));
  UseBrightColours();
  s.PrintAt(15, 12, "Stock num..        ");
  s.PrintAt(15, 40, "Description...                   ");
  s.PrintAt(16, 12, "Quantity...    0.00");
  s.PrintAt(17, 12, "Price......    0.00");
  s.PrintAt(17, 40, "Total Value...$      0.00");
  UseNormalColours();
}

void EnterLines(Invoice& inv, bool vendor_changed) {
  Ctx().HelpTopic = help_topic::kInvoiceLines;
  Session& ses = TheSession();
  int n = 1;
  int field = kStock;
  bool browse_now = ses.item_browse_used;
  // Lines entered for another vendor may name items this vendor does not
  // sell: the user is put on the first such line at once.
  std::string message;
  const int unfit = vendor_changed ? FirstUnpostableLine(inv, *ses.inventory, message) : 0;
  if (unfit) {
    n = unfit;
    browse_now = false;
  }
  ShowLine(n, inv.lines[static_cast<std::size_t>(n - 1)]);
  if (unfit) ERRBEEP(inv.lines[static_cast<std::size_t>(n - 1)].stock, message);
  for (;;) {
    InvoiceLine& l = inv.lines[static_cast<std::size_t>(n - 1)];
    InkeyResult r;
    if (browse_now) {
      browse_now = false;
      r.text = PickItem();
      if (r.text.empty()) continue;
    } else {
      r = LineField(FieldPos(l, field), FieldLen(l, field));
    }
    const Key k = r.exit_key;
    if (IsExitKey(k)) {
      CancelMenu();
      ShowLine(n, l);
      continue;
    }
    if (r.back) {
      if (field == kStock) return;
      --field;
      ShowLine(n, l);
      continue;
    }
    if (r.text == "?" && field == kStock) {
      browse_now = true;
      ShowLine(n, l);
      continue;
    }
    // Text typed before a function key counts as entered.
    int next = field;
    if (!r.text.empty() || k == keys::None) next = Take(inv, l, field, r.text);
    if (next == kRefused || (field == kStock && !r.text.empty() && next == kStock)) {
      ShowLine(n, l, next != kRefused);  // refused: the same field again
      continue;
    }
    if (k == keys::F9 || k == keys::F10 || (k == keys::None && next == kLineDone)) {
      if (k == keys::F9)
        n = n == 1 ? kLines : n - 1;
      else
        n = n == kLines ? 1 : n + 1;
      field = kStock;
      ShowLine(n, inv.lines[static_cast<std::size_t>(n - 1)]);
      continue;
    }
    if (k == keys::None) {
      field = next;
      ShowLine(n, l, false);
      continue;
    }
    if (k == keys::F8) {
      field = kStock;
      browse_now = true;
    } else if (k == keys::F3) {
      Balance(inv);
      ShowTotals(inv);
    } else if (k == keys::F4) {
      PostFromScreen(inv, n);
      field = kStock;
    } else if (k == keys::F5) {
      ReviewInvoice(inv);
    }
    ShowLine(n, inv.lines[static_cast<std::size_t>(n - 1)]);
  }
}

}  // namespace qx::qx0403
