// Format #2 of the payroll transfer: one comma-separated text line per
// employee, each value through its print mask.
#pragma once
#include <optional>
#include <string>

#include "datafiles/record.h"

namespace qx::qx0500 {

// The line of employee record j of store `store_value` (the store number's
// value) with the payroll store number, ended by CR LF. A value too wide for
// its mask would be written after "%", which the payroll package cannot
// read: then there is no line and `too_wide` names the first such value.
std::optional<std::string> CsvTransferLine(const Record& employee, int j, double store_value,
                                           double payroll_store, std::string& too_wide);

// The printer line of employee j left out for a value too wide.
std::string CsvTransferNote(const std::string& too_wide, int j, const Record& employee);

// The payroll store number of a store from the first line of its storenum
// file: nothing, an empty or a zero value means the store's own number.
double PayrollStoreNumber(const std::string& first_line, double store_value);

}  // namespace qx::qx0500
