// Finding a layout by its name or by a file's name.
#include <algorithm>
#include <array>
#include <string>

#include "datafiles/layouts.h"
#include "platform/text.h"

namespace qx {
// The first call builds each layout listed, so a table that overruns its record shows up here as a
// logic_error.
std::span<const Layout* const> AllLayouts() {
  // The size must match the list: an extra entry does not compile, while a missing one leaves a
  // null pointer at the end that FindLayout would dereference.
  static const std::array<const Layout*, 26> all = {
      &InventoryLayout(),     &PostingInventoryLayout(), &PayrollLayout(), &EmployeeLayout(),
      &SalesItemLayout(),     &HourlyLayout(),           &FinancialLayout(),
      &CrossRefLayout(),      &LabourStandardsLayout(),  &CalendarLayout(),
      &VendorLayout(),        &InvoiceLogLayout(),       &TemplateLayout(),
      &RecipeLayout(),        &PrePostSaveLayout(),      &PrePostBatchLayout(),
      &StoreTableLayout(),
      &StoreCalendarLayout(), &MiscLayout(),             &TermsLayout(),
      &CategoryLayout(),      &PackageSwitchLayout(),    &GpPathLayout(),
      &FieldDescLayout(),     &FinancialDescLayout(),    &PayTransferLayout()};
  return all;
}

const Layout* FindLayout(std::string_view name) {
  for (const Layout* l : AllLayouts())
    if (SameIgnoringCase(l->name(), name)) return l;
  return nullptr;
}

// Splits at the first dot, so "QXDINVT.001.TMP" has the extension "001.TMP" and counts as
// inventory, not as a template. Only "/" separates directories.
const Layout* LayoutForFile(std::string_view path) {
  std::string_view file = path;
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos)
    file = file.substr(slash + 1);
  std::string_view base = file, ext;
  if (auto dot = file.find('.'); dot != std::string_view::npos) {
    base = file.substr(0, dot);
    ext = file.substr(dot + 1);
  }
  const std::string b = Upper(base), e = Upper(ext);
  // Templates go by extension alone, whatever their base name, so this test precedes the table of
  // base names.
  if (e == "TMP" || e == "QXS") return &TemplateLayout();
  // The special QXDINVT extensions must be caught before the table, which ignores extensions and
  // would call these files inventory.
  if (b == "QXDINVT" && e == "$$$") return &PrePostSaveLayout();
  if (b == "QXDINVT" && e == "$$B") return &PrePostBatchLayout();
  if (b == "QXDINVT" && e == "$$S") return nullptr;  // one line of text: the save file's store
  struct Name {
    const char* base;
    const Layout& (*layout)();
  };
  // Base names are in capitals because they are compared with the upper-cased name. The rows hold
  // functions, so a layout is built only when its row matches.
  static const Name kNames[] = {
      {"QXDINVT", InventoryLayout},     {"QXDPAY", PayrollLayout},
      {"QXDITEM", SalesItemLayout},     {"QXDHOUR", HourlyLayout},
      {"QXDFIN", FinancialLayout},      {"QXDXPOS", CrossRefLayout},
      {"LABSTD", LabourStandardsLayout}, {"QXDVEND", VendorLayout},
      {"QXDINVO", InvoiceLogLayout},    {"QXDBRECP", RecipeLayout},
      {"QXD050", StoreTableLayout},     {"QXDPCT", StoreCalendarLayout},
      {"QXDMISC", MiscLayout},          {"QXDTERM", TermsLayout},
      {"QXD410", CategoryLayout},       {"QXD010", PackageSwitchLayout},
      {"GPDPATH", GpPathLayout},        {"QXDFINV", FieldDescLayout},
      {"QXDFPAY", FieldDescLayout},     {"QXDFSLS", FieldDescLayout},
      {"QXDFHR", FieldDescLayout},      {"QXDDFINA", FinancialDescLayout},
      {"PADQXS", PayTransferLayout},
  };
  for (const Name& n : kNames)
    if (b == n.base) return &n.layout();
  return nullptr;
}

// Returns views of string literals, which stay valid after the local upper-case copies are gone.
std::string_view TextFileKind(std::string_view path) {
  std::string_view file = path;
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file = file.substr(slash + 1);
  const auto dot = file.find('.');
  // Without a dot the position is npos, and substr then takes the whole name.
  const std::string b = Upper(file.substr(0, dot));
  const std::string e = dot == std::string_view::npos ? std::string() : Upper(file.substr(dot + 1));
  const auto digits = [](std::string_view s) { return IsDigits(s); };
  // "PAYTRANS" and "PAYTRANS." both match; with any other extension the name is not recognised
  // here.
  if (b == "PAYTRANS" && e.empty()) return "the payroll transfer switch";
  if (b == "QXDAPACC") return "the account table";
  if (b == "STORENUM") return "the store number of the payroll transfer";
  if (b == "QXDINVT" && e == "$$S") return "the store of the pre-post save file";
  // P + vendor code + MMDD, extension P + the store's last two digits.
  if (b.size() == 8 && b[0] == 'P' && digits(std::string_view(b).substr(4)) && e.size() == 3 && e[0] == 'P' &&
      digits(std::string_view(e).substr(1)))
    return "a projected order";
  return {};
}

}  // namespace qx
