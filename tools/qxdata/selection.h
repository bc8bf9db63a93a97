// Lists of numbers as the command line gives them: "3", "1-10", "80-",
// "1,4,7-9". An open end runs to the given maximum.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace qx::qxdata {

// The numbers of `list` within 1..max in the order given, or nothing when
// the list does not parse. `beyond` (optional) tells whether the list asked
// for a number above max.
std::optional<std::vector<int>> ParseSelection(std::string_view list, int max,
                                               bool* beyond = nullptr);

}  // namespace qx::qxdata
