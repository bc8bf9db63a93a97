// The data-entry error pop-up: the rejected input, a message, the tones, and
// a wait for Esc.
#pragma once
#include <string_view>

namespace qx {

constexpr std::string_view kDefaultErrorMessage = "Invalid selection";

// Blocks until Esc; every other key is ignored. An empty message shows
// "Invalid selection".
void ERRBEEP(std::string_view input, std::string_view message = {});

}  // namespace qx
