// Finding a vendor by record number or by part of its name.
#include <cmath>

#include "screen/errbeep.h"
#include "screen/inkey.h"
#include "datafiles/layouts.h"
#include "datafiles/number_text.h"
#include "platform/text.h"
#include "programs/qx0402/qx0402.h"

namespace qx::qx0402 {

void Search(Session& s) {
  for (;;) {
    const InkeyResult in = INKEY("Enter Vendor name or number..... ", 1760, 26);
    if (in.text.empty() || in.back || in.exit_key == keys::F1 || in.text == ExitKeyText()) break;
    if (in.text == "0") {
      ERRBEEP(in.text);
      continue;
    }
    int found = 0;
    const double value = Val(in.text);
    if (value > 0) {
      const double n = std::nearbyint(value);
      if (n >= 1 && n <= s.Count()) found = static_cast<int>(n);
    } else {
      // Names compare without regard to letter case, in the file as it is
      // now (other terminals add and change vendors too).
      const std::string wanted = Upper(in.text);
      s.file.Refresh();
      s.file.ForEachRecord([&](int n, std::string_view bytes) {
        const Record v(VendorLayout(), std::string(bytes));
        if (!found && Upper(v.Text(vendor_f::kName)).find(wanted) != std::string::npos) found = n;
      });
    }
    if (!found) {
      ERRBEEP(in.text);
      continue;
    }
    s.Read(found);
    break;
  }
  BlankRows(22, 22);
}

}  // namespace qx::qx0402
