/*
 * Turns a comma-separated list of numbers and ranges into the flat run of integers it stands for,
 * cut off at a maximum; one bad item rejects the whole list.
 */
#include "tools/qxdata/selection.h"

#include <algorithm>
#include <charconv>

namespace qx::qxdata {
namespace {

// The parse must use up the whole text, so "3x" fails, and so does zero.
bool ParseInt(std::string_view s, long* out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && *out >= 1;
}

}  // namespace

std::optional<std::vector<int>> ParseSelection(std::string_view list, int max, bool* beyond) {
  std::vector<int> out;
  if (beyond) *beyond = false;
  while (true) {
    std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    long lo = 0, hi = 0;
    std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      if (!ParseInt(item, &lo)) return std::nullopt;
      hi = lo;
    } else {
      if (!ParseInt(item.substr(0, dash), &lo)) return std::nullopt;
      std::string_view rest = item.substr(dash + 1);
      if (rest.empty()) {
        hi = max;
      } else if (!ParseInt(rest, &hi) || hi < lo) {
        return std::nullopt;
      }
    }
    // With max 75, "80-" gives lo 80 and hi 75: it parses, sets the flag and adds no number.
    if (beyond && (lo > max || hi > max)) *beyond = true;
    for (long n = lo; n <= std::min<long>(hi, max); ++n) out.push_back(static_cast<int>(n));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace qx::qxdata
