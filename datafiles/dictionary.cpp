/*
 * Finds the field that a file number and a data number name together. Each program's catalogue is
 * a static built on its first call, and it only points at menu names and layouts held in static
 * arrays, so the returned references and pointers stay valid for the whole run.
 */
#include "datafiles/dictionary.h"

#include <array>

#include "datafiles/layouts.h"

namespace qx {

const Layout* Catalogue::Section(int file_number) const {
  // Tested against the sections, not the menu: file 3 is on the posting menu but gives nullptr
  // there.
  if (file_number < 1 || file_number > static_cast<int>(sections_.size())) return nullptr;
  return sections_[file_number - 1];
}

const FieldDef* Catalogue::Lookup(int file_number, int data_number) const {
  // The walk of a section stops at its end marker, so 99 and 999 never name a field.
  if (data_number == kEndOfSection || data_number == kEndOfMenu) return nullptr;
  const Layout* section = Section(file_number);
  return section ? section->Field(data_number) : nullptr;
}

const Catalogue& EditorCatalogue() {
  static constexpr std::array<std::string_view, 7> kMenu = {
      "Inventory", "Payroll",  "Sales Item",          "Hourly",
      "Financial", "Not Used", "Labor Standards File"};
  // A section's place is its file number less one, so this order must match the menu and the
  // numbers in file_no.
  static const std::array<const Layout*, 7> kSections = {
      &InventoryLayout(), &PayrollLayout(),  &SalesItemLayout(),      &HourlyLayout(),
      &FinancialLayout(), &CrossRefLayout(), &LabourStandardsLayout()};
  static const Catalogue catalogue(kMenu, kSections);
  return catalogue;
}

const Catalogue& PostingCatalogue() {
  static constexpr std::array<std::string_view, 5> kMenu = {"Inventory", "Payroll", "Sales Item",
                                                            "Hourly", "Ringout"};
  static const std::array<const Layout*, 1> kSections = {&PostingInventoryLayout()};
  static const Catalogue catalogue(kMenu, kSections);
  return catalogue;
}

}  // namespace qx
