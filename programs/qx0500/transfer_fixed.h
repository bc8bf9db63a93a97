// Format #1 of the payroll transfer: one 256-byte record per employee, the
// numbers as zero-padded digit strings, and on the way the pay-type step and
// the two automatic deductions (employees flagged BAR and WAI).
#pragma once
#include <optional>
#include <string>

#include "datafiles/record.h"

namespace qx::qx0500 {

// The number forms, nine characters each; nothing when the value does not
// fit (a negative value in the unsigned forms, too many digits in any).
//   hundredths: whole part of V x 100 + 0.9, zero-padded (12.34 -> 000001234)
//   whole: whole part of V + 0.9, zero-padded (12.2 -> 000000013)
//   signed hundredths: N = floor(V x 100 + 0.5) right-aligned with a blank or
//   "-" before it (-12.50 -> "    -1250", 3.456 -> "      346")
std::optional<std::string> HundredthsForm(double v);
std::optional<std::string> WholeForm(double v);
std::optional<std::string> SignedHundredthsForm(double v);

struct FixedTransfer {
  enum class Outcome { kRecord, kSkipped, kNoPayrollNumber, kNegative, kTooLarge } outcome;
  std::string record;  // the 256 bytes, for kRecord
  std::string name;    // field 1 of the employee
};

// One employee (record number j): the BAR and WAI steps go into `employee`
// (the caller writes it back); the pay-type step changes only the copy the
// transfer record is made from.
FixedTransfer TransferEmployee(Record& employee);

// The printer line of an employee that is not transferred, "" for one that is
// silently passed over.
std::string FixedTransferNote(const FixedTransfer& t, int j);

}  // namespace qx::qx0500
