// The pop-up pick list moved with the arrow keys, and its titled form.
#pragma once
#include <string>
#include <vector>

namespace qx {

// Placement styles: 1 top left, 2 top right, 3 middle left, 4 middle right,
// 5 centre; any other number counts as 1. Up/"8" and Down/"2" move with
// wrap-around, Enter picks, F1 and Esc pick the last item (the lists' "Exit"
// or "Retain"). Returns 1..N.
int SELECT(const std::vector<std::string>& items, int style);
// The same with a title on the frame's top row, centred over the items in the
// bright normal colour; the window is as wide as the longest of items and title.
int SELECTS(const std::vector<std::string>& items, int style, const std::string& title);

}  // namespace qx
