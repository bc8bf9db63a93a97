// One invoice from header to posting.
#include "frame/colours.h"
#include "screen/inkey.h"
#include "platform/console.h"
#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {

// Takes one invoice through its header and its lines in turn, filling in today's date when none is
// given. When EnterLines returns, the loop goes back to the header at the amount field, from which
// the user can step further back.
void RunInvoice(Invoice inv, bool vendor_given) {
  if (inv.date.month.empty()) inv.date = TodayText();
  int first = kVendorField;
  if (vendor_given && FindVendor(inv.vendor_code, inv.vendor_name, inv.ap_number)) first = kDateField;
  RecomputeTotals(inv);
  DrawHeaderScreen(inv);
  std::string lines_vendor = inv.vendor_code;  // the vendor the lines were entered for
  for (;;) {
    EnterHeader(inv, first);
    if (!LoadVendorItems(inv.vendor_code)) {
      UseNormalColours();
      TheScreen().Cls();
      INKEY("There are no items on file for this vendor. Press ENTER to continue:",
            PositionCode(5, 1), 1);
      RestartAtMenu();
    }
    DrawLineScreen();
    // Compared with the vendor of the previous round, so EnterLines looks for unfit lines only
    // after a change.
    const bool vendor_changed = inv.vendor_code != lines_vendor;
    lines_vendor = inv.vendor_code;
    EnterLines(inv, vendor_changed);
    first = kAmountField;
  }
}

}  // namespace qx::qx0403
