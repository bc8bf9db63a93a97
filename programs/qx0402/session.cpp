// Start and dispatch, and the vendor file with its lists.
#include <algorithm>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/shared_record.h"
#include "platform/text.h"
#include "platform/console.h"
#include "programs/qx0402/qx0402.h"

namespace qx::qx0402 {

// Starts the vendor program by the caller's mode and keeps the current record in step with a file
// that other terminals also change. Read makes rec and shown alike; the user then edits rec, while
// shown lets Write and Delete tell those edits from changes made elsewhere. ListCurrent carries
// the outcome into the name and code lists.
Session::Session(RecordFile f) : file(std::move(f)), rec(VendorLayout()), shown(VendorLayout()) {}

// The file is refreshed before Count is asked, so a record just appended elsewhere is found; a
// number past the end gives a blank record.
void Session::Read(int n) {
  r = n;
  file.Refresh();
  rec = n <= Count() ? file.Read(n) : Record(VendorLayout());
  shown = rec;
}

Session::Written Session::Write() {
  if (inquiry) return Written::kAll;
  const std::string code = rec.Text(vendor_f::kCode);
  // Only a changed code that is not blank is checked for duplicates, so blank codes may repeat.
  const bool new_code = !SameVendorCode(code, shown.Text(vendor_f::kCode)) && !Trim(code).empty();
  // The code is checked again under the lock: another terminal may have
  // given it to a vendor since it was typed.
  FieldMerge m = WriteEditedFields(file, r, shown, rec, [&](const Record& merged) {
    // The merge may have kept another terminal's code instead of the typed one; then there is
    // nothing to refuse.
    return !new_code || !SameVendorCode(merged.Text(vendor_f::kCode), code) || !CodeTakenElsewhere(code);
  });
  Written outcome = m.changed_elsewhere.empty() ? Written::kAll : Written::kChangedElsewhere;
  if (m.refused) {
    // With the code set back to the one shown it no longer counts as an edit, so the second write
    // saves the other fields alone.
    Record rest = rec;
    rest.SetText(vendor_f::kCode, shown.Text(vendor_f::kCode));
    m = WriteEditedFields(file, r, shown, rest);
    outcome = Written::kDuplicateCode;
  }
  if (!m.gone) rec = shown = m.now;
  ListCurrent();
  return outcome;
}

bool Session::Delete() {
  Record blank = shown;
  // Relies on the field numbers from kName to kApCode being consecutive.
  for (int f = vendor_f::kName; f <= vendor_f::kApCode; ++f) blank.SetText(f, "");
  Record now = shown;
  const bool deleted = WriteIfUnchanged(file, r, shown, blank, now);
  rec = shown = now;
  ListCurrent();
  return deleted;
}

bool Session::Add() {
  const int n = AppendRecord(file, Record(VendorLayout()), kMaxVendors);
  if (n == 0) {
    TheConsole().Beep();
    return false;
  }
  Read(n);
  ListCurrent();
  return true;
}

bool Session::DropBlankAdd(int back_to) {
  const Record blank(VendorLayout());
  if (shown.bytes() != blank.bytes() || !RemoveLastIfUnchanged(file, r, blank)) return false;
  // The file is one record shorter now: with back_to 8 and 7 records left, record 7 becomes
  // current.
  Read(std::min(back_to, Count()));
  return true;
}

// With 10 entries and r = 12 both lists grow to 12, and the entry for record 11 stays empty until
// that record is listed.
void Session::ListCurrent() {
  // Records other terminals added since the lists were loaded get entries.
  if (names.size() < static_cast<std::size_t>(r)) names.resize(static_cast<std::size_t>(r));
  if (codes.size() < static_cast<std::size_t>(r)) codes.resize(static_cast<std::size_t>(r));
  names[static_cast<std::size_t>(r - 1)] = rec.Text(vendor_f::kName);
  codes[static_cast<std::size_t>(r - 1)] = rec.Text(vendor_f::kCode);
}

bool Session::CodeTakenElsewhere(const std::string& code) const {
  const FieldDef& def = *VendorLayout().Field(vendor_f::kCode);
  const auto at = static_cast<std::size_t>(def.offset), size = static_cast<std::size_t>(def.size);
  bool taken = false;
  file.ForEachRecord([&](int n, std::string_view bytes) {
    if (n != r && SameVendorCode(bytes.substr(at, size), code)) taken = true;
  });
  return taken;
}

bool IsUsedVendor(const Record& rec) {
  const std::string code = rec.Text(vendor_f::kCode);
  const char c = code.empty() ? ' ' : code[0];
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == 'z';
}

void Main() {
  ProgramContext& c = Ctx();
  const int mode = static_cast<int>(c.CallerMode);
  if (mode < 1 || mode > 3) {
    c.CallerMode = 0;
    ExitToMenu();
  }
  {
    // The inner block ends the session, and its RecordFile with it, before ExitToMenu is called.
    Session s(RecordFile::Open(SystemFileName("QXDVEND"), VendorLayout()));
    s.inquiry = c.AccessMode == "I";
    s.package = recman::ReadPackageChoice();
    if (s.Count() == 0 && !s.inquiry) s.Add();
    s.Read(1);
    s.file.ForEachRecord([&](int, std::string_view bytes) {
      const Record v(VendorLayout(), std::string(bytes));
      s.names.push_back(v.Text(vendor_f::kName));
      s.codes.push_back(v.Text(vendor_f::kCode));
    });
    if (mode == 2)
      PrintVendorList(s);
    else
      Maintenance(s);
  }
  c.CallerMode = 0;
  ExitToMenu();
}

}  // namespace qx::qx0402
