// The accounts-payable lookup: the package's vendors in the browse list, and
// the chosen vendor's details filling the blank fields of the vendor.
#include "browse/browse_list.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "platform/console.h"
#include "platform/text.h"
#include "programs/qx0402/qx0402.h"
#include "programs/qx0402/vendor_screen.h"

namespace qx::qx0402 {

namespace {

constexpr int kBrowseHeight = 10;

void LoadApList(Session& s) {
  Screen& scr = TheScreen();
  UseBlinkingColours();
  scr.PrintAt(23, 1, "Loading Vendors Please Stand by...");
  UseNormalColours();
  TheConsole().Flush();
  if (!s.site) s.site = recman::ReadVendorMasterSite(s.package);
  // Every vendor of the master is kept, however many there are.
  s.ap_list = PadBrowseList(recman::ListVendorMaster(*s.site), kBrowseHeight);
  s.ap_loaded = true;
  s.browse.top = 0;  // a list read again opens at its start
  BlankRows(23, 23);
}

// Fills the blank fields 1-6 of the vendor from the master's vendor.
void FillBlankFields(Session& s, const recman::MasterVendor& v) {
  Record& rec = s.rec;
  const std::size_t at = static_cast<std::size_t>(s.r - 1);
  RecordScreen screen = VendorScreen(s);
  auto blank = [&](int field) { return Trim(rec.Text(field)).empty(); };
  if (blank(vendor_f::kName)) {
    rec.SetText(vendor_f::kName, Trim(v.name));
    s.names[at] = rec.Text(vendor_f::kName);
  }
  if (blank(vendor_f::kCode)) {
    // The master's identifier gives the code when no other vendor has it.
    const std::string code = Upper(v.identifier.substr(0, 3));
    if (!s.CodeTakenElsewhere(code)) {
      rec.SetText(vendor_f::kCode, code);
      s.codes[at] = rec.Text(vendor_f::kCode);
    } else {
      s.code_refused = true;
    }
  }
  if (blank(vendor_f::kStreet)) rec.SetText(vendor_f::kStreet, Trim(v.address));
  if (blank(vendor_f::kCityStateZip) && !Trim(v.city).empty())
    rec.SetText(vendor_f::kCityStateZip,
                CutAtDoubleBlank(v.city) + ", " + CutAtDoubleBlank(v.state) + "  " + CutAtDoubleBlank(v.zip));
  if (blank(vendor_f::kPhone)) rec.SetText(vendor_f::kPhone, recman::FormatPhone(v.phone));
  if (blank(vendor_f::kContact)) rec.SetText(vendor_f::kContact, Trim(v.contact));
  screen.ShowRecord();
}

}  // namespace

std::string LookUpApVendor(Session& s, const std::string& old) {
  s.code_refused = false;
  if (!s.ap_loaded) LoadApList(s);
  s.browse.row = 3;
  s.browse.col = 35;
  s.browse.height = kBrowseHeight;
  s.browse.width = 40;
  BROWS4(s.ap_list, s.browse);
  // Left without a choice, or Enter on a blank line of the padded list: the
  // field keeps its value.
  if (s.browse.selected == 0 || Trim(s.browse.result).empty()) return old;
  TheConsole().Beep();
  const std::optional<std::string> record = recman::FindMasterVendor(*s.site, s.browse.result);
  if (!record) {
    // Gone from the master since the list was read: nothing to take, and
    // the next lookup reads the master again.
    ERRBEEP(std::string(TrimRight(s.browse.result.substr(0, 7))));
    s.ap_loaded = false;
    return old;
  }
  const recman::MasterVendor v = recman::ReadMasterVendor(s.site->package, *record);
  FillBlankFields(s, v);
  return std::string(TrimRight(v.identifier));
}

}  // namespace qx::qx0402
