// The vendor screen and its update walk: the name and code lists follow
// every entry, a code another vendor has is refused, "?" in the A/P code
// looks the vendor up in the package's master.
#include "programs/qx0402/vendor_screen.h"

#include "screen/changed_elsewhere.h"
#include "screen/data_files_busy.h"
#include "screen/errbeep.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "platform/text.h"
#include "frame/help_topics.h"
#include "frame/context.h"

namespace qx::qx0402 {

namespace {

constexpr ScreenTableRow kVendorTable[] = {
    {vendor_f::kName, 320, -1, "Vendor name.......... ", "C", 20, 0, ""},
    {vendor_f::kCode, 400, -1, "Vendor code.......... ", "C", 3, 0, ""},
    {vendor_f::kApCode, 480, -1, "A/P vendor code...... ", "C", 7, 0, ""},
    {vendor_f::kStreet, 560, -1, "Street address....... ", "C", 30, 0, ""},
    {vendor_f::kCityStateZip, 640, -1, "City/State/Zip....... ", "C", 30, 0, ""},
    {vendor_f::kPhone, 720, -1, "Phone number......... ", "C", 20, 0, ""},
    {vendor_f::kContact, 800, -1, "Contact.............. ", "C", 20, 0, ""},
    {kEndOfTable, 0, -1, "", "", 0, 0, ""},
};

}  // namespace

RecordScreen VendorScreen(Session& s) {
  RecordScreen screen(ReadScreenTable(kVendorTable), s.rec);
  // The vendor program's field entry: PgUp and PgDn end it like Enter.
  screen.field_options.page_keys = true;
  return screen;
}

void EditVendor(Session& s) {
  Ctx().HelpTopic = help_topic::kVendorFields;
  RecordScreen screen = VendorScreen(s);
  s.ListCurrent();  // a vendor another terminal added has no entries yet
  const std::size_t at = static_cast<std::size_t>(s.r - 1);
  screen.check = [&s, at](int i, const std::string& text) {
    if (i == kNameRow) s.names[at] = text;
    if (i == kCodeRow) {
      if (s.CodeTakenElsewhere(text)) {
        ERRBEEP(text, "Duplicate vendor found...");
        return false;
      }
      s.codes[at] = PadVendorCode(text);
    }
    return true;
  };
  screen.stored_text = [&s, &screen](int i, const std::string& text) {
    if (i != kApCodeRow || text != "?") return text;
    std::string chosen = LookUpApVendor(s, s.rec.Trimmed(vendor_f::kApCode));
    if (s.code_refused) {
      // A vendor without a code is no vendor: the code is asked for, as a
      // typed one another vendor has is asked for again. The pop-up shows
      // over the vendor as the choice filled it.
      s.rec.SetText(vendor_f::kApCode, chosen);
      screen.ShowField(kApCodeRow);
      ERRBEEP(Upper(chosen.substr(0, 3)), "Duplicate vendor found...");
      screen.next_row = kCodeRow;
    }
    return chosen;
  };
  Session::Written written = Session::Written::kAll;
  std::string typed;
  const auto write = [&] {
    typed = s.rec.Trimmed(vendor_f::kCode);
    // Another terminal's update may keep the data files past the wait: the
    // vendor stays on the screen as typed, to be saved with U and F1.
    if (!UpdateUnlessBusy([&] { written = s.Write(); },
                          {"The vendor is kept on the screen: save it with", "U and F1 when the other program has finished."}))
      written = Session::Written::kAll;
  };
  screen.write_record = write;
  screen.EnterAll();
  // Another terminal gave the code to a vendor meanwhile: the rest is
  // written and the code asked for again until one no other vendor has is
  // typed, or F1 keeps the code on file.
  while (written == Session::Written::kDuplicateCode) {
    screen.ShowRecord();
    ERRBEEP(typed, "Duplicate vendor found...");
    int row = kCodeRow;
    while (row == kCodeRow && SameVendorCode(s.rec.Text(vendor_f::kCode), s.shown.Text(vendor_f::kCode)))
      screen.EnterField(row);
    if (row != kCodeRow) break;
    write();
  }
  if (written == Session::Written::kChangedElsewhere) {
    screen.ShowRecord();
    ShowChangedElsewhere(22);
  }
}

}  // namespace qx::qx0402
