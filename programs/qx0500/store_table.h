// The store table QXD050 as the payroll functions read it: each store's
// number and its payroll user number, both as three digits.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qx::qx0500 {

struct StoreEntry {
  std::string store;  // "005"
  std::string user;   // the payroll user, "000" when empty
};

// The last three digits of (the value of text + 1000): 5 gives "005", an
// empty text "000".
std::string ThreeDigitNumber(std::string_view text);

// The stores in table order; none when the table is missing.
std::vector<StoreEntry> ReadStoreTable();

}  // namespace qx::qx0500
