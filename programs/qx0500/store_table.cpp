#include "programs/qx0500/store_table.h"

#include <cmath>

#include "frame/context.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/number_text.h"
#include "datafiles/record_file.h"

namespace qx::qx0500 {

std::string ThreeDigitNumber(std::string_view text) {
  if (const auto digits = StoreNumberText(text)) return *digits;
  // Not a whole number 0-999: the whole part of the value, kept to its last
  // three digits as the table's own arithmetic does.
  const double v = std::trunc(Val(text) + 1000);
  const long long n = std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long long>(std::fabs(v)) % 1000 : 0;
  std::string s = std::to_string(n + 1000);
  return s.substr(s.size() - 3);
}

std::vector<StoreEntry> ReadStoreTable() {
  std::vector<StoreEntry> out;
  const std::string path = SystemFileName("QXD050");
  if (!FileExists(path)) return out;
  const RecordFile t = RecordFile::OpenExistingReadOnly(path, StoreTableLayout());
  for (int j = 1, n = t.RecordCount(); j <= n; ++j) {
    const Record r = t.Read(j);
    out.push_back({ThreeDigitNumber(r.Text(store_f::kStoreNumber)), ThreeDigitNumber(r.Text(store_f::kPayrollUser))});
  }
  return out;
}

}  // namespace qx::qx0500
