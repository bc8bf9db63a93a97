// Number fields, one rule on every screen: text typed into a field that
// holds a number is taken only when it is a number that the field's mask can
// show. Anything else gets the data-entry pop-up, and the caller asks for the
// field again with its value as it was.
#pragma once
#include <optional>
#include <string_view>

namespace qx {

// The value of the typed text, or nothing once the pop-up has shown it. An
// empty mask shows every finite number.
std::optional<double> EnteredNumber(std::string_view typed, std::string_view mask,
                                    std::string_view message = {});

// Whether the number of a field shown through `mask` may be stored: when the
// mask cannot show it, the pop-up shows the typed text (the entry that made
// it) and the answer is false.
bool ShownOrRefused(double value, std::string_view mask, std::string_view typed,
                    std::string_view message = {});

}  // namespace qx
