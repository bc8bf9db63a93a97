// The selections the browser runs over.
#include <algorithm>
#include <utility>

#include "datafiles/layouts.h"
#include "programs/qx0502/qx0502.h"

namespace qx::qx0502 {
namespace {

using namespace inventory_f;

bool Holds(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The item's interval letters as due: a daily item is due at every interval,
// a weekly one at weeks and periods.
std::string DueAt(const Record& rec) {
  // The daily letter is tested first, so an interval holding both "D" and "W" counts as daily. Any
  // other text is returned as it stands.
  const std::string p = rec.Text(kInterval);
  if (Holds(p, "D")) return "DWP";
  if (Holds(p, "W")) return "WP";
  return p;
}

// Padding the flags to three characters keeps the category at the same place in every key. The
// number is compared as text, so with equal flags and category record 10 comes before record 9.
std::string SortKey(const Record& rec, int n) {
  std::string flags = rec.Text(kFlags).substr(0, 3);
  flags.resize(3, ' ');
  return flags + rec.Text(kCategory) + " " + std::to_string(n);
}

std::vector<int> Sorted(std::vector<std::pair<std::string, int>>& keyed) {
  std::sort(keyed.begin(), keyed.end());
  std::vector<int> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

}  // namespace

// The blanks keep a code from matching across two fields: "AB" and "C" join as "AB C", which does
// not hold "ABC". An empty vendor matches every record.
std::vector<int> VendorItems(const RecordFile& inventory, std::string_view vendor) {
  std::vector<int> out;
  inventory.ForEachRecord([&](int n, std::string_view bytes) {
    const Record r(*inventory.layout(), std::string(bytes));
    const std::string codes = r.Text(kVendorCode1) + " " + r.Text(kVendorCode1 + 1) + " " +
                              r.Text(kVendorCode1 + 2);
    if (Holds(codes, vendor)) out.push_back(n);
  });
  return out;
}

std::vector<int> BatchItems(const RecordFile& inventory) {
  std::vector<int> out;
  inventory.ForEachRecord([&](int n, std::string_view bytes) {
    if (Holds(Record(*inventory.layout(), std::string(bytes)).Text(kDescription), "(BAT)"))
      out.push_back(n);
  });
  return out;
}

// Both lists are filled in one pass, so the fallback needs no second read. For wanted "P" a weekly
// item gives "WPA" and is due; for "D" it is not.
std::vector<int> ItemsDue(const RecordFile& inventory, const std::string& wanted) {
  std::vector<std::pair<std::string, int>> due, all;
  const int count = inventory.RecordCount();
  all.reserve(static_cast<std::size_t>(count));
  inventory.ForEachRecord([&](int n, std::string_view bytes) {
    const Record r(*inventory.layout(), std::string(bytes));
    std::string key = SortKey(r, n);
    if (Holds(DueAt(r) + "A", wanted)) due.emplace_back(key, n);
    all.emplace_back(std::move(key), n);
  });
  // Nothing due: the retry with "A", which every item holds.
  return Sorted(due.empty() ? all : due);
}

}  // namespace qx::qx0502
