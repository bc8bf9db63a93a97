/*
 * Brings typed codes into their stored form before they are compared. Vendor codes are cut or
 * padded to three characters. Store numbers become three digits, and SameStoreNumber falls back to
 * trimmed text when either side is no number.
 */
#include "datafiles/codes.h"

#include "platform/text.h"

namespace qx {

std::string PadVendorCode(std::string_view code) {
  std::string padded(code.substr(0, 3));
  padded.resize(3, ' ');
  return padded;
}

bool SameVendorCode(std::string_view a, std::string_view b) {
  return PadVendorCode(a) == PadVendorCode(b);
}

bool IsStoreNumber(std::string_view s) { return s.size() == 3 && IsDigits(s); }

std::optional<std::string> StoreNumberText(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t.empty() || t.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Three digits at most keep the value under 1000, so the padding count cannot go negative: "5"
  // gives two zeros and "005".
  std::string out = std::to_string(value);
  return std::string(3 - out.size(), '0') + out;
}

bool SameStoreNumber(std::string_view a, std::string_view b) {
  const auto na = StoreNumberText(a), nb = StoreNumberText(b);
  if (na && nb) return *na == *nb;
  return Trim(a) == Trim(b);
}

}  // namespace qx
