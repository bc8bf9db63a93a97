// The data dictionary: the catalogue of master files that the template editor
// (QX0501) and the batch posting program (QX0502) cut records by.
//
// A catalogue is a file menu (display names, file number = place from 1) and
// one file section per file number: header title, record length, base name
// and the fields in storage order.
#pragma once
#include <span>
#include <string_view>

#include "datafiles/layout.h"

namespace qx {

// File numbers of the editor's menu.
namespace file_no {
constexpr int kInventory = 1;
constexpr int kPayroll = 2;
constexpr int kSalesItem = 3;
constexpr int kHourly = 4;
constexpr int kFinancial = 5;
constexpr int kCrossRef = 6;
constexpr int kLabourStandards = 7;
}  // namespace file_no

// Data number 0 stands for the record number; it is no stored field.
constexpr int kRecordNumberField = 0;
// A data number of 99 ends a file section; 99 and 999 never name a field.
constexpr int kEndOfSection = 99;
constexpr int kEndOfMenu = 999;

class Catalogue {
 public:
  Catalogue(std::span<const std::string_view> menu, std::span<const Layout* const> sections)
      : menu_(menu), sections_(sections) {}

  // Menu names in menu order ("Inventory", "Payroll", ...).
  std::span<const std::string_view> menu() const { return menu_; }
  int file_count() const { return static_cast<int>(menu_.size()); }
  // The section of file number n (1-based), or nullptr where the catalogue
  // carries none (QX0502 carries only file 1).
  const Layout* Section(int file_number) const;
  // Field lookup by data number within a file's section; nullptr for 0, 99,
  // 999, undeclared numbers and files without a section.
  const FieldDef* Lookup(int file_number, int data_number) const;

 private:
  std::span<const std::string_view> menu_;
  std::span<const Layout* const> sections_;
};

// QX0501's catalogue: seven files.
const Catalogue& EditorCatalogue();
// QX0502's catalogue: a menu of five, the inventory section to field 85.
const Catalogue& PostingCatalogue();

}  // namespace qx
