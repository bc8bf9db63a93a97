// Invoice deletion: a logged invoice found by vendor and number, reviewed on
// the screen and marked deleted. The inventory keeps what the posting did.
#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "platform/console.h"
#include "programs/qx0403/qx0403.h"
#include "frame/help_topics.h"

namespace qx::qx0403 {
namespace {

// Lets the user call up logged invoices by vendor code and number and mark one as deleted.
// DeleteInvoices pads both answers, then Search walks the log from a moving start and Review shows
// the hit, until the user deletes it, leaves, or no further match turns up. A deleted invoice
// stays in the log with status D, which Search passes over from then on.
constexpr std::string_view kTitle = "Invoice deletion for store #";

void Title() { ShowTitleScreen(StoreTitle(std::string(kTitle))); }


// The next invoice from `from` on that is not deleted and has this vendor
// and number; 0 for none.
int Search(RecordFile& log, int from, const std::string& vendor, const std::string& number) {
  Screen& s = TheScreen();
  UseBlinkingColours();
  s.PrintAt(25, 1, "Searching...");
  UseNormalColours();
  // Flushed before the scan begins, so that the message is on the screen while the log is read.
  TheConsole().Flush();
  int found = 0;
  log.ForEachRecord([&](int n, std::string_view bytes) {
    // The callback cannot end the walk, so this test keeps a later match from replacing the first.
    if (found) return;
    const Record r(InvoiceLogLayout(), std::string(bytes));
    // The number must match character for character, so the caller has to pass it already filled
    // up with zeros.
    if (r.Text(invoice_f::kStatus) != "D" && SameVendorCode(r.Text(invoice_f::kVendorCode), vendor) &&
        r.Text(invoice_f::kNumber) == number)
      found = n;
  }, from);
  s.PrintAt(25, 1, std::string(24, ' '));
  return found;
}

void Review(const Record& r) {
  Screen& s = TheScreen();
  Title();
  const std::string d = r.Text(invoice_f::kDate);
  // The date is kept as month, day, year: 031524 shows as 03/15/24, or as 15-03-24 in a day-first
  // store.
  s.PrintAt(5, 1, "Invoice date ......." + DateShown({d.substr(0, 2), d.substr(2, 2), d.substr(4, 2)}));
  s.PrintAt(6, 1, "Invoice number ....." + r.Text(invoice_f::kNumber));
  s.PrintAt(7, 1, "Vendor code ........" + r.Text(invoice_f::kVendorCode));
  s.PrintAt(8, 1, FormatUsing("Total .............. $$###,###.##", {r.Single(invoice_f::kAmount)}));
}

}  // namespace

void DeleteInvoices() {
  Ctx().HelpTopic = help_topic::kInvoiceDeletion;
  RecordFile& log = *TheSession().log;
  for (;;) {
    int position = 1;
    Title();
    ShowWhatHappened(kStatusRow);
    InkeyResult v = INKEY("Enter vendor code :", PositionCode(5, 1), 3);
    if (IsExitKey(v.exit_key)) return;
    InkeyResult num = INKEY("Enter invoice number :", PositionCode(6, 1), 10);
    if (IsExitKey(num.exit_key)) return;
    const std::string vendor = PadVendorCode(v.text);
    // Zeros fill the number up to ten characters: 4711 becomes 0000004711.
    const std::string number = InvoiceNumberText(num.text);
    TheScreen().PrintAt(6, 23, number);
    bool next_vendor = false;
    while (!next_vendor) {
      const int found = Search(log, position, vendor, number);
      if (found == 0) {
        Title();
        TheScreen().PrintAt(5, 1, "There are no more invoices that match this description on file");
        INKEY("Press ENTER to continue :", PositionCode(6, 1), 1);
        break;
      }
      // A continued search starts behind the invoice shown: after a hit at record 12 it goes on
      // from 13, or it would find 12 again.
      position = found + 1;
      Record r = log.Read(found);
      Review(r);
      for (;;) {
        InkeyResult k = INKEY("[F1]exit     [C]ontinue search     [D]elete invoice :", 800, 1);
        // An exit key here drops this search and returns to the vendor question with the record
        // unwritten; at the two questions above it ends the method.
        if (IsExitKey(k.exit_key)) {
          next_vendor = true;
          break;
        }
        // next_vendor is still false, so the outer loop searches on.
        if (k.text == "C") break;
        if (k.text == "D") {
          r.SetText(invoice_f::kStatus, "D");
          log.Write(found, r);
          TheConsole().Tone(700, 1);
          const std::string d = r.Text(invoice_f::kDate);
          TellWhatHappened("Invoice " + InvoiceNumberShown(r.Text(invoice_f::kNumber)) + " of " +
                           std::string(TrimRight(r.Text(invoice_f::kVendorCode))) + " dated " +
                           DateShown({d.substr(0, 2), d.substr(2, 2), d.substr(4, 2)}) +
                           " marked deleted; the inventory keeps its posting");
          next_vendor = true;
          break;
        }
        ERRBEEP(k.text, "invalid entry...");
      }
    }
  }
}

}  // namespace qx::qx0403
