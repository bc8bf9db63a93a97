/*
 * Asks a yes/no question in a three-row window centred on the screen, looping on NextKey until an
 * answering key closes the window and restores the normal colours.
 */
#include "screen/confirm.h"

#include <algorithm>
#include <string>

#include "frame/colours.h"
#include "platform/console.h"
#include "screen/help.h"
#include "screen/window.h"

namespace qx {

bool AskBeforeDestroying(std::string_view question) {
  const std::string answers = "[Y] Yes    [N] No";
  const int width = static_cast<int>(std::max(question.size(), answers.size())) + 2;
  // With 80 columns, a 30-character question gives width 32, left 25 and right 56. The limits hold
  // a long question's window off the first and last columns.
  const int left = std::max(2, (Screen::kCols - width) / 2 + 1);
  const int right = std::min(Screen::kCols - 1, left + width - 1);
  WindowOpen(11, left, 13, right);
  const std::string pad((static_cast<std::size_t>(width) - answers.size()) / 2, ' ');
  WindowFill({" " + std::string(question), "", pad + answers});
  Console& con = TheConsole();
  TheScreen().Locate(13, left + static_cast<int>(pad.size()) + static_cast<int>(answers.size()) - 1);
  for (;;) {
    const Key k = NextKey();
    if (k == 'Y' || k == 'y' || k == 'N' || k == 'n' || k == keys::Enter || k == keys::F1 || k == keys::Esc) {
      WindowClose();
      UseNormalColours();
      return k == 'Y' || k == 'y';
    }
    con.Beep();
  }
}

}  // namespace qx
