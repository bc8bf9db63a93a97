// Finding an employee by name, time-clock or payroll number in the browse list.
#pragma once
#include <string>
#include <vector>

namespace qx::qx0500 {

// The list texts for the current file: the record number as three digits, a
// blank, the time-clock (key 4) or payroll number (key 6) and a blank, then
// the name; unpadded, one per record.
std::vector<std::string> SearchEntries(int key);

// Rows 21-22 are used. The chosen record becomes current and is read; Esc or
// an entry that is no record number reads the current record again.
void SearchEmployees();

}  // namespace qx::qx0500
