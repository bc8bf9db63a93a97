// The file picker pop-up: listed names twenty to a page, a highlight moved
// with the cursor keys, paging, Enter to pick, or a new name typed.
#pragma once
#include <string>
#include <string_view>

namespace qx {

// Quadrant 0-3 puts the pop-up's origin at (0,0), (0,30), (14,0), (14,30);
// any other number counts as 0. Returns the chosen name without its
// extension, a typed new name (a plain DOS name of up to 8 characters), or
// ExitKeyText() on F1 or Esc, or when there was nothing to pick.
std::string PickFile(std::string_view pattern, int quadrant);

// A typed name becomes a file name: only a plain DOS name of up to eight
// characters, no dot, no path, nothing a DOS directory would refuse.
bool IsPlainDosName(std::string_view name);

}  // namespace qx
