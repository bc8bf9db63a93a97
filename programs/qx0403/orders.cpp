// Projected orders: small text files "<marker><vendor><MMDD>.p<store's last
// two characters>" in the data directory, one line per item in fixed
// columns. An order is received into a new invoice (and removed when that
// invoice is posted), backed out (its quantities taken off order), or every
// order of the store is cancelled.
#include <fstream>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/data_files_busy.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "browse/directory_list.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "datafiles/update_unit.h"
#include "platform/console.h"
#include "screen/confirm.h"
#include "programs/qx0403/orders.h"
#include "platform/text.h"
#include "frame/help_topics.h"

namespace qx::qx0403 {
namespace {

// Entries run down a column before moving right; five columns of 16 fill an 80-column row, and ten
// rows from row 11 leave row 21 for the paging hint.
constexpr int kColumns = 5, kRowsPerColumn = 10, kPerPage = kColumns * kRowsPerColumn;
constexpr int kColumnSpacing = 16;  // an entry is 14 characters wide
constexpr int kSelectPos = 1840;

// The last two characters of the store number pick out its files: store "0417" gives "*.p17". A
// number shorter than two characters is used whole, which keeps substr in range.
std::string Pattern() {
  const std::string& store = Ctx().StoreNumber;
  return Ctx().DataPath + "*.p" + store.substr(store.size() >= 2 ? store.size() - 2 : 0);
}

// Cuts a field out of the name before its dot. Padding to eight characters keeps the offsets valid
// for a short name. "A1230315.p17" yields marker "A" at 0, vendor "123" at 1, month "03" at 4 and
// day "15" at 6.
std::string BaseChars(const std::string& name, std::size_t from, std::size_t n) {
  std::string base = name.substr(0, name.find('.'));
  base.resize(8, ' ');
  return base.substr(from, n);
}

// Rows 11 to 21 are blanked first, so a short last page leaves nothing of the page before it.
// Entry 24 of a page has offset 23 and lands on row 11 + 3 = 14, column 1 + 2 * 16 = 33. The
// number shown is the place in the whole list, not on the page, since SelectOrder returns that
// number.
void ShowPage(const std::vector<std::string>& orders, int page) {
  UseNormalColours();
  BlankRows(11, 21);
  UseBrightColours();
  const int first = page * kPerPage;
  for (int i = first; i < static_cast<int>(orders.size()) && i < first + kPerPage; ++i) {
    const std::string& name = orders[static_cast<std::size_t>(i)];
    const int row = 11 + (i - first) % kRowsPerColumn;
    const int col = 1 + ((i - first) / kRowsPerColumn) * kColumnSpacing;
    TheScreen().PrintAt(row, col, FormatUsing("## \\ \\-\\\\/\\\\ !",
                                              {i + 1, BaseChars(name, 1, 3), BaseChars(name, 4, 2),
                                               BaseChars(name, 6, 2), BaseChars(name, 0, 1)}));
  }
  UseNormalColours();
  if (static_cast<int>(orders.size()) > kPerPage)
    TheScreen().PrintAt(21, 1, "[PgDn] more orders   [PgUp] back");
}

// The order list and the choice of one; 0 when the user leaves.
int SelectOrder(const std::string& title, const std::string& prompt) {
  Session& ses = TheSession();
  ShowTitleScreen(StoreTitle(title));
  Ctx().HelpTopic = help_topic::kProjectedOrders;
  const int count = static_cast<int>(ses.orders.size());
  const std::string ask = count == 0 ? "Press F1 to exit..." : prompt;
  if (count == 0) TheScreen().PrintAt(2, 1, "There are no orders on file for this store...");
  const int pages = (count + kPerPage - 1) / kPerPage;
  const int width = count > 99 ? static_cast<int>(std::to_string(count).size()) : 2;
  int page = 0;
  ShowPage(ses.orders, page);
  for (;;) {
    InkeyOptions o;
    o.page_keys = true;
    o.exit_keys = {keys::Esc};  // Esc leaves the list as F1 does
    InkeyResult r = INKEY(ask, kSelectPos, width, o);
    if (IsExitKey(r.exit_key) || r.exit_key == keys::Esc || (r.back && r.text.empty())) return 0;
    if ((r.page_down || r.page_up) && r.text.empty()) {
      if (pages > 1) page = (page + (r.page_down ? 1 : pages - 1)) % pages;
      ShowPage(ses.orders, page);
      continue;
    }
    const double n = Val(r.text);
    if (!IsNumberText(r.text) || n < 1 || n > count || n != static_cast<int>(n)) {
      ERRBEEP(r.text, "Selection out of range...");
      continue;
    }
    return static_cast<int>(n);
  }
}

// Splits an order line by zero-based columns: stock 0-5, description 7-24, unit 26-27, price
// 29-35, quantity 37-40. The record reference is the last three characters of the line.
InvoiceLine LineOf(const std::string& text) {
  std::string t = text;
  // A short line is padded so that the column cuts stay within the text and missing fields come
  // out blank.
  if (t.size() < 41) t.resize(41, ' ');
  InvoiceLine l;
  l.stock = t.substr(0, 6);
  l.description = t.substr(7, 18);
  l.unit = t.substr(26, 2);
  l.price = static_cast<float>(Val(t.substr(29, 7)));
  l.quantity = t.substr(37, 4);
  // Taken from the unpadded text, because the end of a padded line would be blanks.
  l.reference = text.size() >= 3 ? text.substr(text.size() - 3) : text;
  // Has to follow the price and quantity, from which the extension is worked out.
  RecomputeExtension(l);
  return l;
}

}  // namespace

// Callers put the data path in front of these names before they open or remove a file.
std::vector<std::string> OrderFiles() { return ListDirectory(Pattern(), 0); }

std::optional<std::vector<std::string>> ReadOrderLines(const std::string& path) {
  auto lines = ReadTextLines(path);
  if (!lines) return std::nullopt;
  std::erase_if(*lines, [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; });
  return lines;
}

// Both checks come before the first write to the invoice, so a false return leaves it as it was.
bool LoadOrder(const std::string& path, Invoice& inv, std::string& message) {
  const auto lines = ReadOrderLines(path);
  if (!lines) {
    message = "This order is no longer on file...";
    return false;
  }
  // The line table has a fixed size, and the copy below relies on this bound.
  if (lines->size() > static_cast<std::size_t>(kLines)) {
    message = "This order has more lines than an invoice can hold...";
    return false;
  }
  for (std::size_t i = 0; i < lines->size(); ++i) inv.lines[i] = LineOf((*lines)[i]);
  // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  inv.vendor_code = BaseChars(name, 1, 3);
  // CommitPosting removes the file under this path; until then the order stays on file and can be
  // received again.
  inv.received_order = path;
  return true;
}

void ReceiveOrder() {
  Session& ses = TheSession();
  const int n = SelectOrder("Receive projected order     Store ",
                            "Please enter number corresponding order to receive : ");
  if (n == 0) return;
  const std::string& name = ses.orders[static_cast<std::size_t>(n - 1)];
  Invoice inv;
  std::string message;
  if (!LoadOrder(Ctx().DataPath + name, inv, message)) {
    ERRBEEP(name, message);
    return;
  }
  int lines = 0;
  for (const InvoiceLine& l : inv.lines) lines += l.stock.empty() ? 0 : 1;
  TellWhatHappened("Order " + name + " received: " + std::to_string(lines) +
                   (lines == 1 ? " line" : " lines") + "; complete the invoice and post it with F4");
  RunInvoice(std::move(inv), true);
}

void BackOutOrder() {
  Session& ses = TheSession();
  const int n = SelectOrder("Back-out projected order     Store ",
                            "Please enter number corresponding order to back out : ");
  if (n == 0) return;
  const std::string name = ses.orders[static_cast<std::size_t>(n - 1)];
  const std::string path = Ctx().DataPath + name;
  const auto no_longer_on_file = [&] {
    ERRBEEP(name, "This order is no longer on file...");
    ses.orders = OrderFiles();
  };
  if (!FileExists(path)) return no_longer_on_file();
  // Backed out, the order is gone with its quantities on order: asked first
  // (not under the lock, which the question would hold while it waits).
  if (!AskBeforeDestroying("Back out order " + name + "? Its quantities come off order")) return;
  Screen& s = TheScreen();
  RecordFile& inventory = *ses.inventory;
  bool gone = false;
  int items = 0;
  const bool done = UpdateUnlessBusy([&] {
    // The order is read under the lock: one backed out at another terminal
    // meanwhile is gone, and its quantities come off order only once.
    UpdateUnit unit(Ctx().DataPath);
    const auto lines = ReadOrderLines(path);
    if (!lines) {
      gone = true;  // the message waits for its key without the lock
      return;
    }
    inventory.Refresh();
    const int count = inventory.RecordCount();
    for (const std::string& line : *lines) {
      const InvoiceLine l = LineOf(line);
      const double q = Val(l.quantity);
      const int r = l.Reference();
      if (r < 1 || r > count || q < 0) continue;
      Record item = inventory.Read(r);
      UseNormalColours();
      s.PrintAt(24, 1, FormatUsing("Processing \\                \\", {item.Text(inventory_f::kDescription)}));
      item.SetSingle(inventory_f::kOnOrder, std::max(0.0, item.Single(inventory_f::kOnOrder) - q));
      item.SetSingle(inventory_f::kOrderAdjust, 0);
      unit.Write(inventory, r, item);
      ++items;
    }
    unit.Remove(path);
    unit.Commit();
  }, {"The order is kept: receive it when the other", "program has finished."});
  if (gone) return no_longer_on_file();
  if (!done) return;
  s.PrintAt(24, 1, "Process completed...                  ");
  TheConsole().Beep();
  TheConsole().Beep();
  ses.orders = OrderFiles();
  TellWhatHappened("Order " + name + " backed out: " + std::to_string(items) +
                   (items == 1 ? " item" : " items") + " taken off order, the order removed");
}

void CancelAllOrders() {
  Session& ses = TheSession();
  Screen& s = TheScreen();
  const ProgramContext& c = Ctx();
  ShowTitleScreen(StoreTitle("Cancel all projected orders    Store "));
  Ctx().HelpTopic = help_topic::kCancelOrders;
  s.Color(static_cast<int>(c.HighlightFg) + 16, static_cast<int>(c.HighlightBg));
  s.PrintAt(3, 1, "*** WARNING ***");
  UseHighlightColours();
  s.PrintAt(5, 1, std::string(50, ' '));
  s.PrintAt(6, 1, "   This function will erase all Inventory order   ");
  s.PrintAt(7, 1, "   projections for this store...                  ");
  s.PrintAt(8, 1, std::string(50, ' '));
  UseNormalColours();
  for (;;) {
    InkeyResult r = INKEY("Press [C] to continue or press [F1] to exit :", PositionCode(15, 1), 1);
    if (IsExitKey(r.exit_key)) return;
    if (r.text == "C") break;
    ERRBEEP(r.text, "Invalid entry...");
  }
  ses.orders = OrderFiles();
  if (ses.orders.empty()) {
    TellWhatHappened("No projected order is on file: nothing was cancelled");
    return;
  }
  UseBlinkingColours();
  s.PrintAt(24, 1, "Canceling all projected orders for this store...");
  UseNormalColours();
  TheConsole().Flush();
  RecordFile& inventory = *ses.inventory;
  const bool done = UpdateUnlessBusy([&] {
    UpdateUnit unit(Ctx().DataPath);
    // The orders as they are now, under the lock: one made at another
    // terminal since the question is cancelled with the rest, and one backed
    // out there meanwhile is not removed again.
    ses.orders = OrderFiles();
    inventory.Refresh();
    // The figures are cleared before the files go, so that no order is ever
    // gone while its quantities still stand on order.
    inventory.ForEachRecord([&](int n, std::string_view bytes) {
      Record item(InventoryLayout(), std::string(bytes));
      if (item.Single(inventory_f::kOnOrder) == 0 && item.Single(inventory_f::kOrderAdjust) == 0)
        return;
      item.SetSingle(inventory_f::kOnOrder, 0);
      item.SetSingle(inventory_f::kOrderAdjust, 0);
      unit.Write(inventory, n, item);
    });
    for (const std::string& name : ses.orders) unit.Remove(Ctx().DataPath + name);
    unit.Commit();
  }, {"No order was cancelled: cancel them when the", "other program has finished."});
  if (!done) return;
  const std::size_t n = ses.orders.size();
  TellWhatHappened(std::to_string(n) + (n == 1 ? " projected order" : " projected orders") + " of store " +
                   c.StoreNumber + " cancelled; every on-order figure is now 0");
  ses.orders.clear();
}

}  // namespace qx::qx0403
