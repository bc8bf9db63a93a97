// Codes a user types against the codes stored in the files: vendor codes
// (3 characters, blank-padded) and store numbers (3 digits).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// A vendor code as stored: cut or blank-padded to three characters, so "AB"
// typed meets "AB " stored.
std::string PadVendorCode(std::string_view code);
bool SameVendorCode(std::string_view a, std::string_view b);

// A store number as the store's files carry it in their names
// ("QXDINVT.001"): three digits, nothing else. The one check of a store
// number wherever it names a file.
bool IsStoreNumber(std::string_view s);

// A store number as three digits ("5" and " 5" are "005"); nothing for a
// text that is not a whole number 0-999 (blanks around it allowed).
std::optional<std::string> StoreNumberText(std::string_view text);
// Store numbers compared by value; texts that are no numbers compare as
// trimmed texts.
bool SameStoreNumber(std::string_view a, std::string_view b);

}  // namespace qx
