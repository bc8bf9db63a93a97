// QX0403, the purchase log: vendor invoices entered line by line against the
// store's inventory, balanced, posted into the inventory and the invoice log
// and printed; projected orders received or backed out; logged invoices
// found, reviewed and deleted.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screen/blank_rows.h"
#include "browse/browse_list.h"
#include "screen/inkey.h"
#include "datafiles/record_file.h"
#include "platform/text.h"

namespace qx::qx0403 {

constexpr int kLines = 200;

// The special line a stock number names: 1 "TAX", 2-6 "M1".."M5", 0 none.
int SpecialType(const std::string& stock);

// One line of the invoice line table.
struct InvoiceLine {
  std::string stock;                          // vendor stock number, "TAX", "M1".."M5"
  std::string description = std::string(18, ' ');
  std::string unit = "  ";                    // purchase-unit description
  float price = 0;                            // per purchase unit
  std::string quantity;                       // as typed
  std::string extension;                      // decimal text of the line amount
  std::string reference;                      // inventory record, or -1..-6 special

  int Reference() const;
  bool IsSpecial() const;
  // A line that names an item (any stock number but a special one).
  bool IsItem() const { return !stock.empty() && !IsSpecial(); }
};

// A date as three two-character texts, always month, day, year inside.
struct DateText {
  std::string month, day, year;
  std::string Mmddyy() const { return month + day + year; }
};

// The invoice being entered.
struct Invoice {
  std::string vendor_code;   // three characters
  std::string vendor_name;   // from the vendor record
  std::string ap_number;
  DateText date;
  std::string number;        // ten characters, "0"-filled on the left
  std::string terms;
  DateText due;
  std::string amount = "0";  // the typed text
  double total = 0, difference = 0;
  std::string date_status;   // the invoice date's classification
  std::array<InvoiceLine, kLines> lines;
  // The projected order file received into this invoice: removed when the
  // invoice is posted, kept on file while it is not.
  std::string received_order;
  bool posted = false;
};

// One entry of the vendor item list.
struct VendorItem {
  std::string stock;  // the vendor stock number of the item's slot, 6 characters
  int record = 0;
};

// What the program holds for its whole run.
struct Session {
  std::optional<RecordFile> inventory, vendors, log;
  bool day_first = false;     // dates typed and shown DD-MM-YY
  std::vector<std::string> orders;  // the store's projected order files
  std::vector<std::string> vendor_list;  // loaded on first use
  std::vector<std::string> terms_list;
  bool terms_loaded = false;
  std::vector<VendorItem> items;          // the vendor item list
  std::vector<std::string> item_entries;  // its browse entries, padded
  bool item_browse_used = false;
  BrowseArgs item_args;
};
Session& TheSession();
// Closes the inventory, vendor and invoice log files before the program
// starts again or leaves.
void CloseFiles();

// The program body, after the common start-up.
void Main();

// ---- start-up and menus (startup.cpp)
// The cancel menu of F1 inside an invoice: returns on "Continue data
// entry"; "Exit" starts the program again at its menu.
void CancelMenu();
[[noreturn]] void RestartAtMenu();
std::string StoreTitle(const std::string& text);

// ---- field entry (field_entry.cpp)
// INKEY with the purchase log's extra keys: F3, F4, F5, F8, F9 and F10 end
// entry at once; text typed before such a key is kept in the result.
InkeyResult LineField(int pos, int len);
// Prints text at a position code in the normal colours.
void ShowAt(int pos, const std::string& text);
// An invoice number as stored: ten characters, "0"-filled on the left.
std::string InvoiceNumberText(const std::string& typed);

// ---- the invoice (invoice.cpp): header, then lines, until it is posted or
// dropped. Never returns.
[[noreturn]] void RunInvoice(Invoice invoice, bool vendor_given);

// ---- header screen (header.cpp)
void DrawHeaderScreen(const Invoice& inv);
// Header entry from field `first` (0 vendor code .. 5 amount) to the amount.
void EnterHeader(Invoice& inv, int first);
constexpr int kVendorField = 0, kDateField = 1, kAmountField = 5;
// The amount fields of the header at column 59.
void ShowTotals(const Invoice& inv);

// ---- vendors, terms and items (lookups.cpp)
// The vendor record whose code is `code` (padded to three characters); a
// blank code is never on file.
bool FindVendor(const std::string& code, std::string& name, std::string& ap_number);
// Browse lists of vendors and terms; the chosen entry, empty for none.
std::string PickVendor();
std::optional<std::string> PickTerms();
// The vendor slot (1-3) of the item for the vendor, 0 for none.
int VendorSlot(const Record& item, const std::string& vendor_code);
// Builds the vendor item list; false when the vendor has no items.
bool LoadVendorItems(const std::string& vendor_code);
// The record of the last item of the list whose stock number is `stock`, 0 for none.
int FindVendorItem(const std::string& stock);
// The item browse list; the chosen stock number, empty for none.
std::string PickItem();

// ---- line screen and line entry (lines.cpp)
void DrawLineScreen();
// Line entry from line 1, or from the first line that cannot be posted when
// the vendor was changed since the lines were entered. Returns when the user
// goes back to the header.
void EnterLines(Invoice& inv, bool vendor_changed);

// ---- totals (totals.cpp)
void RecomputeTotals(Invoice& inv);
void Balance(Invoice& inv);
// Extension of an item line: price x quantity, rounded to cents.
void RecomputeExtension(InvoiceLine& line);
std::string AmountText(double amount);

// ---- dates (dates.cpp)
// Entry of a date's three fields at the position codes of the header, from
// the first or (coming back) the year; false when the user went back from
// the first field.
enum class DateCheck { kInvoice, kDue };
bool EnterDate(DateText& date, int pos, DateCheck check, Invoice& inv, bool at_year);
std::string DateShown(const DateText& d);
DateText TodayText();

// ---- projected orders (orders.cpp)
std::vector<std::string> OrderFiles();
void ReceiveOrder();
void BackOutOrder();
void CancelAllOrders();

// ---- posting and review (posting.cpp, post_screen.cpp, purchase_log.cpp)
// F4: balance check, confirmation, posting, printout, restart. Returns when
// the posting is not done (unbalanced, declined, a line that cannot be posted).
void PostFromScreen(Invoice& inv, int& line);
// F5.
void ReviewInvoice(const Invoice& inv);

// ---- what a job did (said on kStatusRow of the purchase log's screens)
constexpr int kStatusRow = 21;
// An invoice for those messages: its number without the filling zeros, the
// vendor, the lines that carry something, the total.
std::string InvoiceSummary(const Invoice& inv);
// The invoice number as the user typed it: without the filling zeros.
std::string InvoiceNumberShown(const std::string& stored);
// Where the purchase log goes ("QXPRINT.TXT", "lp -d kitchen").
std::string PrinterText();

// ---- invoice deletion (deletion.cpp)
void DeleteInvoices();

}  // namespace qx::qx0403
