// Lookups of the invoice: vendors in the vendor file, payment terms, and the
// vendor item list (the inventory items that carry the invoice's vendor).
#include <cstdio>

#include "browse/browse_list.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "platform/console.h"
#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {
namespace {

constexpr char kItemMark = '\xFE';

// A message on row 23 while a list loads; the row comes back afterwards
// (the line screen keeps its function-key line there).
class LoadingMessage {
 public:
  // The row is saved in the initialiser, before the body blanks it; saved any later, the
  // destructor would put back an empty row or the message itself.
  explicit LoadingMessage(std::string_view text)
      : saved_(TheScreen().SaveBlock(23, 1, 1, Screen::kCols)) {
    UseNormalColours();
    TheScreen().PrintAt(23, 1, std::string(Screen::kCols, ' '));
    TheScreen().PrintAt(23, 1, text);
    TheConsole().Flush();
  }
  ~LoadingMessage() { TheScreen().RestoreBlock(23, 1, 1, Screen::kCols, saved_); }

 private:
  std::vector<Cell> saved_;
};

// The stock number as the lookup compares it: six characters, cut at the
// first double blank.
std::string StockKey(const std::string& s) {
  // Padding to six first lets a short number end at its own blanks: "AB" and "AB  12" both give
  // "AB". A single trailing blank stays, so "ABCDE" gives "ABCDE ", and a blank number gives an
  // empty key.
  std::string t = s.substr(0, 6);
  t.append(6 - t.size(), ' ');
  return t.substr(0, t.find("  "));
}

std::string Browse(const std::vector<std::string>& padded, BrowseArgs& args) {
  // An empty string tells the callers that nothing was chosen.
  BROWS4(padded, args);
  return args.selected > 0 ? args.result : std::string();
}

}  // namespace

bool FindVendor(const std::string& code, std::string& name, std::string& ap_number) {
  // A blank code would otherwise match an unused slot of the vendor file.
  if (PadVendorCode(code) == "   ") return false;
  bool found = false;
  TheSession().vendors->ForEachRecord([&](int, std::string_view bytes) {
    // Returning here only skips the work for the remaining records; the walk itself goes on. The
    // two output strings are written on a match alone, so a failed lookup leaves them as they
    // were.
    if (found) return;  // the first record with the code is the vendor
    const Record r(VendorLayout(), std::string(bytes));
    if (SameVendorCode(r.Text(vendor_f::kCode), code)) {
      name = r.Text(vendor_f::kName);
      ap_number = r.Text(vendor_f::kApCode);
      found = true;
    }
  });
  return found;
}

std::string PickVendor() {
  Session& ses = TheSession();
  // The list is kept in the session, so later calls skip the file as long as it has entries.
  if (ses.vendor_list.empty()) {
    LoadingMessage msg("Loading Vendor table. Please Stand by...");
    std::vector<std::string> real;
    ses.vendors->ForEachRecord([&](int, std::string_view bytes) {
      const Record r(VendorLayout(), std::string(bytes));
      // An unused slot of the vendor file is no vendor to pick.
      if (PadVendorCode(r.Text(vendor_f::kCode)) == "   ") return;
      real.push_back(r.Text(vendor_f::kCode) + "   " + r.Text(vendor_f::kName));
    });
    ses.vendor_list = PadBrowseList(real, 10);
  }
  BrowseArgs args;
  args.row = 3, args.col = 40, args.height = 10, args.width = 30;
  return Browse(ses.vendor_list, args);
}

std::optional<std::string> PickTerms() {
  Session& ses = TheSession();
  // A flag, not an empty list, records the load: a terms file without records is read once and not
  // again at each call.
  if (!ses.terms_loaded) {
    LoadingMessage msg("Loading Terms Please Stand by...");
    std::vector<std::string> real;
    RecordFile f = RecordFile::Open(DataFileName(TermsLayout()), TermsLayout());
    f.ForEachRecord([&](int, std::string_view bytes) {
      const Record r(TermsLayout(), std::string(bytes));
      real.push_back("Term " + r.Text(terms_f::kCode) + " " + r.Text(terms_f::kDescription));
    });
    // An empty list is left unpadded because the test below relies on emptiness to find that there
    // are no terms.
    ses.terms_list = real.empty() ? real : PadBrowseList(real, 18);
    ses.terms_loaded = true;
  }
  if (ses.terms_list.empty()) {
    TheConsole().Beep();
    // No value means there are no terms to show; an empty string means the list was left without a
    // choice.
    return std::nullopt;
  }
  BrowseArgs args;
  args.row = 3, args.col = 20, args.height = 18, args.width = 30;
  return Browse(ses.terms_list, args);
}

int VendorSlot(const Record& item, const std::string& vendor_code) {
  if (PadVendorCode(vendor_code) == "   ") return 0;
  // The result is 1 to 3, or 0 when the item does not carry the vendor. The loop has no break, so
  // a vendor in slots 1 and 3 gives 3. Callers add slot - 1 to the first field of a group.
  int slot = 0;
  for (int s = 1; s <= 3; ++s)
    if (SameVendorCode(item.Text(inventory_f::kVendorCode1 + s - 1), vendor_code)) slot = s;
  return slot;
}

bool LoadVendorItems(const std::string& vendor_code) {
  Session& ses = TheSession();
  Screen& s = TheScreen();
  UseBlinkingColours();
  s.PrintAt(25, 1, "Loading items for this vendor.  Please stand by...");
  UseNormalColours();
  ses.items.clear();
  std::vector<std::string> real;
  RecordFile& f = *ses.inventory;
  const int count = f.RecordCount();
  f.ForEachRecord([&](int n, std::string_view bytes) {
    const Record r(InventoryLayout(), std::string(bytes));
    // With 250 records the counter is shown at 100, 200 and 250.
    if (n % 100 == 0 || n == count) {
      s.PrintAt(25, 55, FormatUsing("###", {n}));
      TheConsole().Flush();
    }
    const int slot = VendorSlot(r, vendor_code);
    if (slot == 0) return;
    const std::string stock = r.Text(inventory_f::kVendorStock1 + slot - 1);
    // The record number is kept beside the stock number so that FindVendorItem can lead back to
    // the inventory record.
    ses.items.push_back({stock, n});
    real.push_back(stock + kItemMark + r.Text(inventory_f::kDescription).substr(0, 15));
  }, 1, count);
  s.PrintAt(25, 1, std::string(Screen::kCols, ' '));
  ses.item_entries = PadBrowseList(real, 10);
  // PickItem reuses these arguments from call to call, so a new vendor's list starts with fresh
  // ones.
  ses.item_args = BrowseArgs{};
  return !ses.items.empty();
}

int FindVendorItem(const std::string& stock) {
  const std::string key = StockKey(stock);
  int found = 0;
  // When two items share a key the later one wins; 0 means no match.
  for (const VendorItem& it : TheSession().items)
    if (StockKey(it.stock) == key) found = it.record;
  return found;
}

std::string PickItem() {
  Session& ses = TheSession();
  ses.item_browse_used = true;
  // Taken by reference, so what the browse leaves in the arguments is there for the next call.
  BrowseArgs& args = ses.item_args;
  args.row = 9, args.col = 30, args.height = 10, args.width = 35;
  args.window_open = false;
  // Cuts the mark and description off the chosen row; an empty result stays empty.
  return Browse(ses.item_entries, args).substr(0, 6);
}

}  // namespace qx::qx0403
