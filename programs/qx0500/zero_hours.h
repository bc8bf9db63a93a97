// Zeroing of hours at the start of a pay period.
#pragma once
#include "datafiles/record.h"

namespace qx::qx0500 {

// The fields a new period starts from zero: all hours, gross sales, tips,
// bonus, the deduction amount, and the deductions the transfer adds for
// employees flagged BAR (fixed deduction 2) and WAI (misc total 1).
void ZeroEmployee(Record& r);

}  // namespace qx::qx0500
