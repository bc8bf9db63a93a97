// Blanking whole screen rows, as the programs clear a prompt, a menu line or
// a part of their screen.
#pragma once
#include "platform/screen.h"

namespace qx {

// Rows from..to blanked from column 1, `width` blanks each, in the normal
// colours (which stay the current ones).
void BlankRows(int from, int to, int width = Screen::kCols);

}  // namespace qx
