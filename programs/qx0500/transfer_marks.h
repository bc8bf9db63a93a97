// What the transfer's automatic deductions added to an employee since the
// hours were last zeroed, kept in the record's spare bytes 237-255 (no field
// of the payroll file lies there): bytes 238-239 "TD" say the marks are set;
// then, as MBF singles, what the BAR step added to fixed deduction 2 (240),
// what the WAI step added to the deduction amount (244), and the two fields
// as that transfer left them (248, 252). A transfer run again in the same pay
// period takes its earlier amount back before adding the new one, so a
// deduction is never counted twice; a field changed since (a correction
// typed in) is taken as it stands. Zeroing the hours (a new period) and
// blanking the record clear the marks.
#pragma once
#include "datafiles/record.h"

namespace qx::qx0500 {

struct TransferMarks {
  bool set = false;
  double bar = 0;       // added to field 16
  double wai = 0;       // added to field 19
  double bar_left = 0;  // field 16 as the transfer left it
  double wai_left = 0;  // field 19 as the transfer left it
};

TransferMarks ReadTransferMarks(const Record& r);
void WriteTransferMarks(Record& r, const TransferMarks& marks);
void ClearTransferMarks(Record& r);

}  // namespace qx::qx0500
