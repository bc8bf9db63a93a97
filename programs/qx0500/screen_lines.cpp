/*
 * Prints successive lines downward; past row 24 it scrolls first, then reuses row 24.
 */
#include "programs/qx0500/screen_lines.h"

#include "platform/console.h"

namespace qx::qx0500 {

void ScreenLines::Line(std::string_view text) {
  Screen& s = TheScreen();
  if (row_ > 24) {
    s.ScrollUp(1, 24);
    row_ = 24;
  }
  s.PrintAt(row_++, 1, text);
}

}  // namespace qx::qx0500
