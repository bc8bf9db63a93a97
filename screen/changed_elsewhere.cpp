/*
 * Prints the fixed notice, then goes back to the normal colours before beeping, so later prints
 * are not highlighted.
 */
#include "screen/changed_elsewhere.h"

#include <string>

#include "frame/colours.h"
#include "platform/console.h"

namespace qx {

void ShowChangedElsewhere(int row) {
  UseHighlightColours();
  TheScreen().PrintAt(row, 1, std::string(kChangedElsewhereText));
  UseNormalColours();
  TheConsole().Beep();
}

}  // namespace qx
