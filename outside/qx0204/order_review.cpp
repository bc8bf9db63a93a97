#include "outside/qx0204/order_review.h"

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "frame/help_topics.h"

namespace qx::qx0204 {

namespace {

bool VendorOnFile(const std::string& code) {
  const std::string path = SystemFileName("QXDVEND");
  if (!FileExists(path)) return false;
  RecordFile vendors = RecordFile::OpenExistingReadOnly(path, VendorLayout());
  for (int n = 1, count = vendors.RecordCount(); n <= count; ++n)
    if (SameVendorCode(vendors.Read(n).Text(vendor_f::kCode), code)) return true;
  return false;
}

// Whether an item carries the code among its three vendor codes (joined
// with blanks, as the review selects them).
bool VendorHasItems(const std::string& code) {
  const std::string path = DataFileName(InventoryLayout());
  if (!FileExists(path)) return false;
  RecordFile inv = RecordFile::OpenExistingReadOnly(path, InventoryLayout());
  for (int n = 1, count = inv.RecordCount(); n <= count; ++n) {
    const Record r = inv.Read(n);
    using namespace inventory_f;
    if ((r.Text(kVendorCode1) + " " + r.Text(kVendorCode1 + 1) + " " + r.Text(kVendorCode1 + 2))
            .find(code) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace

void Main() {
  ProgramContext& c = Ctx();
  ShowTitleScreen("Order review - Store #" + c.StoreNumber);
  c.HelpTopic = help_topic::kOrderProgram;
  if (c.Operation == "ORDER REVIEWED") {
    UseBrightColours();
    TheScreen().PrintAt(10, 1, CentreText("ORDER REVIEWED"));
    UseNormalColours();
    TheScreen().PrintAt(12, 1, CentreText("The review has ended; its entries are in the inventory file."));
    c.Operation.clear();
    c.TemplateName.clear();
    c.CallerMode = 0;
    c.ReturnProgram = "QX0000";
  }
  for (;;) {
    // One place more than a vendor code: the entry ends with Enter, which so
    // does not reach the review program as its first key.
    InkeyResult r = INKEY("Vendor code to review or [F1] to exit: ", PositionCode(22, 1), 4);
    if (r.exit_key == keys::F1 || r.text == ExitKeyText()) ExitToMenu();
    if (r.text.empty() || r.exit_key != keys::None) continue;
    // A code typed shorter than its three places meets the stored code
    // blank-padded, and travels to the review padded as its last three
    // characters.
    const std::string code = PadVendorCode(r.text);
    if (!VendorOnFile(code)) {
      ERRBEEP(r.text, "Vendor not on file");
      continue;
    }
    if (!VendorHasItems(code)) {
      ERRBEEP(r.text, "No items of this vendor");
      continue;
    }
    if (!IsProgramInstalled(c.ProgramPath, "QX0502")) {
      TheConsole().Beep();
      TheScreen().PrintAt(23, 1, CentreText("QX0502 is not part of the build yet: no review is possible"));
      continue;
    }
    TheScreen().PrintAt(23, 1, std::string(80, ' '));
    c.Operation = "*ORDER " + code;
    c.TemplateName = "ORDER";
    c.CallerMode = 1;
    c.ReturnProgram = "QX0204";
    StartProgram("QX0502");
  }
}

}  // namespace qx::qx0204
