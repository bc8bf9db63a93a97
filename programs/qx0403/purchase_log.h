// The printed purchase log.
#pragma once
#include <string>

#include "datafiles/record_file.h"
#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {

// The whole log of the invoice on the printer, ending with a form feed: the
// posted lines (amount not 0) or, in a review, the lines above 0.
void PrintPurchaseLog(const Invoice& inv, const RecordFile& inventory, bool review);
// "SALES TAX" or "MISC 1 CASH ENTRY" ... for special type 1-6.
std::string SpecialLogText(int type);

}  // namespace qx::qx0403
