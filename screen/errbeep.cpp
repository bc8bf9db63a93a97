/*
 * Shows a rejected input in a window, sounds the tones and holds the program until Esc. Keys are
 * read through NextKey, so the help key still opens help over the pop-up.
 */
#include "screen/errbeep.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/help.h"
#include "frame/colours.h"
#include "screen/window.h"
#include "platform/console.h"

namespace qx {
namespace {
// The sum is done in double, so text longer than width goes negative and is raised to column 1
// instead of wrapping round. Width 58 and length 5 give 26.5, which the default rounding takes to
// the even 26.
int CentredColumn(double width, std::size_t len) {
  return std::max(1, static_cast<int>(std::nearbyint((width - static_cast<double>(len)) / 2)));
}
}  // namespace

void ERRBEEP(std::string_view input, std::string_view message) {
  if (message.empty()) message = kDefaultErrorMessage;
  Screen& s = TheScreen();
  WindowOpen(12, 10, 17, 70);
  WindowClear();
  s.PrintAt(13, CentredColumn(58, input.size()), "Data entry error [ " + std::string(input) + " ] ");
  s.PrintAt(15, 30, "Press [Esc] to return");
  UseBrightColours();
  s.PrintAt(14, CentredColumn(80, message.size()), message);
  UseNormalColours();

  Console& con = TheConsole();
  con.Tone(500, 1);
  for (int i = 0; i < 3; ++i) {
    con.Tone(700, 1);
    con.Tone(900, 1);
  }
  while (NextKey() != keys::Esc) {
  }
  UseNormalColours();
  WindowClose();
}

}  // namespace qx
