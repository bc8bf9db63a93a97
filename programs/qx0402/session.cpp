// Start and dispatch, and the vendor file with its lists.
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "platform/console.h"
#include "programs/qx0402/qx0402.h"

namespace qx::qx0402 {

Session::Session(RecordFile f) : file(std::move(f)), rec(VendorLayout()) {}

void Session::Read(int n) {
  r = n;
  rec = n <= Count() ? file.Read(n) : Record(VendorLayout());
}

void Session::Write() {
  if (inquiry) return;
  file.Write(r, rec);
}

bool Session::Add() {
  if (Count() > kMaxVendors - 1) {
    TheConsole().Beep();
    return false;
  }
  const int n = Count() + 1;
  file.Write(n, Record(VendorLayout()));
  names.resize(static_cast<std::size_t>(n));
  codes.resize(static_cast<std::size_t>(n));
  Read(n);
  ListCurrent();
  return true;
}

void Session::ListCurrent() {
  names[static_cast<std::size_t>(r - 1)] = rec.Text(vendor_f::kName);
  codes[static_cast<std::size_t>(r - 1)] = rec.Text(vendor_f::kCode);
}

bool Session::CodeTakenElsewhere(const std::string& code) const {
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (static_cast<int>(i) + 1 != r && SameVendorCode(codes[i], code)) return true;
  return false;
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
