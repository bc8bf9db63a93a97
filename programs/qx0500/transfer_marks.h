// What the transfer's automatic deductions added to an employee since the
// hours were last zeroed, kept in the record's spare bytes 237-255 (no field
// of the payroll file lies there): bytes 238-239 "TD" say the two amounts are
// set, bytes 240-243 hold what the BAR step added to fixed deduction 2 and
// bytes 244-247 what the WAI step added to the deduction amount, as MBF
// singles. A transfer run again in the same pay period takes its earlier
// amounts back before adding the new ones, so a deduction is never counted
// twice; zeroing the hours (a new period) and blanking the record clear them.
#pragma once
#include "datafiles/record.h"

namespace qx::qx0500 {

struct TransferMarks {
  double bar = 0;  // added to field 16
  double wai = 0;  // added to field 19
};

TransferMarks ReadTransferMarks(const Record& r);
void WriteTransferMarks(Record& r, const TransferMarks& marks);
void ClearTransferMarks(Record& r);

}  // namespace qx::qx0500
