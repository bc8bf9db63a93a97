/*
 * Shows a list in a pop-up window, moves a highlight bar through it and returns the 1-based number
 * of the item chosen. Both entry points go through Pick, which opens a window on the shared window
 * stack, fills it, loops over keys and closes it before returning. The stack is thus back at its
 * earlier level when the caller goes on, with the covered cells restored.
 */
#include "screen/select.h"

#include <algorithm>
#include <cmath>

#include "screen/help.h"
#include "frame/colours.h"
#include "screen/window.h"
#include "platform/console.h"

namespace qx {
namespace {

// The top left cell of the list itself; the window's frame lies one row above and one column to
// the left of it.
struct Corner {
  int row, col;
};

// These corners are fixed, whatever the size of the list, so the length of the list and the width
// of its items decide how far the window reaches to the right and down.
Corner StyleCorner(int style) {
  switch (style) {
    case 2: return {2, 45};
    case 3: return {10, 2};
    case 4: return {10, 45};
    case 5: return {8, 29};
    default: return {2, 2};
  }
}

// Needs at least one item, since the bar starts on item 1 and the wrap-around goes to item n.
int Pick(const std::vector<std::string>& items, int style, const std::string& title) {
  const int n = static_cast<int>(items.size());
  std::size_t w = title.size();
  for (const auto& it : items) w = std::max(w, it.size());
  const Corner c = StyleCorner(style);
  // Both corners are inclusive, so the interior has as many rows as items and one column more than
  // the longest text. Three items of up to 10 characters in style 5 take rows 8 to 10 and columns
  // 29 to 39.
  const int bottom = c.row + n - 1, right = c.col + static_cast<int>(w);

  WindowOpen(c.row, c.col, bottom, right);
  // Fills the block directly through the top window's frame, which is the one just opened.
  ScrblkFill(TopWindowFrame(), items);
  WindowBrightFrame();
  // Printed here and not passed to WindowOpen: the bright frame drawn just before covers the top
  // row and would have wiped out a title placed at opening.
  if (!title.empty()) {
    UseBrightColours();
    // Half of the space left over goes before the title. Between columns 29 and 39 a 5-character
    // title gives 29 + 5 / 2 = 31.5, which nearbyint in its default mode rounds to the even 32.
    const double col = c.col + (right - c.col - static_cast<double>(title.size())) / 2;
    TheScreen().PrintAt(c.row - 1, static_cast<int>(std::nearbyint(col)), title);
    UseNormalColours();
  }
  int choice = 1;
  WindowHighlight(choice);
  for (;;) {
    Key k = NextKey();
    if (k == keys::Up || k == '8' || k == keys::Down || k == '2') {
      // The old line loses its bar before the number changes; afterwards its number would be gone
      // and two lines would stay lit.
      WindowUnhighlight(choice);
      if (k == keys::Up || k == '8')
        choice = choice == 1 ? n : choice - 1;
      else
        choice = choice == n ? 1 : choice + 1;
      // The bar has wrapped by now: from item 1 Up goes to n, and from n Down goes to 1. In a list
      // of one item it stays where it is.
      WindowHighlight(choice);
    } else if (k == keys::F1 || k == keys::Esc || k == keys::Enter) {
      // Callers get an ordinary item number for a cancelled list, so the last item has to be the
      // one that does no harm, such as an exit line.
      if (k != keys::Enter) choice = n;  // F1 and Esc leave by the last item
      UseNormalColours();
      // Puts back the cells under the list and must run before the return, or the window would
      // stay on the stack and later window calls would act on it.
      WindowClose();
      return choice;
    }
  }
}

}  // namespace

// An empty title leaves the top frame row as plain line and does not affect the width.
int SELECT(const std::vector<std::string>& items, int style) { return Pick(items, style, {}); }

int SELECTS(const std::vector<std::string>& items, int style, const std::string& title) {
  return Pick(items, style, title);
}

}  // namespace qx
