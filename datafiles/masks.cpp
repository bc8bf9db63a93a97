// stub replaced below
#include "datafiles/masks.h"
namespace qx {
std::string FormatUsing(std::string_view mask, std::initializer_list<UsingValue> values) {
  return FormatUsing(mask, std::span<const UsingValue>(values.begin(), values.size()));
}
std::string FormatUsing(std::string_view mask, std::span<const UsingValue>) { return std::string(mask); }
}  // namespace qx
