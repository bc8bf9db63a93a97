// The notice a screen shows when another terminal changed a record this one
// shows, after the change typed here was made on the record as it is now:
// what the other terminal wrote is kept and shown, not overwritten.
#pragma once
#include <string_view>

namespace qx {

inline constexpr std::string_view kChangedElsewhereText =
    "Changed at another terminal meanwhile: the values there are shown.";

// The notice at `row`, column 1, in the highlight colours, with a beep;
// the normal colours stay the current ones.
void ShowChangedElsewhere(int row);

}  // namespace qx
