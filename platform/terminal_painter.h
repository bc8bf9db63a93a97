// Turns the screen cells into the bytes that bring a terminal from what it
// shows to what the cells hold: cursor moves, SGR colour changes and the
// UTF-8 glyphs of the changed cells only. Keeps the shadow of the terminal.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace qx {

// ANSI colour index (0-7) of a DOS colour number (0-7); DOS counts black,
// blue, green, cyan, red, magenta, brown, grey.
constexpr int AnsiColor(int dos) {
  constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[dos & 7];
}

// The full SGR sequence of an attribute byte: foreground 0-15 (8-15 bright),
// background 0-7, blink in bit 7.
std::string SgrOf(std::uint8_t attr);

// The text shown instead of the screen on a terminal below 80 x 25, its
// lines broken between words to fit `cols` columns (CR LF between lines).
std::string SmallTerminalMessage(int cols, int rows);

class TerminalPainter {
 public:
  // The terminal's content is unknown: the next Paint draws every cell.
  void Invalidate() { shadow_valid_ = false; cursor_known_ = false; attr_known_ = false; }
  // The terminal shows these cells (the previous program left them).
  void Assume(const std::array<Cell, Screen::kRows * Screen::kCols>& cells);

  // The bytes that make the terminal show the screen, cursor included.
  std::string Paint(const Screen& screen);

 private:
  void MoveTo(std::string& out, int row, int col);
  void SetAttr(std::string& out, std::uint8_t attr);

  std::array<Cell, Screen::kRows * Screen::kCols> shadow_{};
  bool shadow_valid_ = false;
  bool cursor_known_ = false;
  int row_ = 0, col_ = 0;         // where the terminal's cursor is
  bool attr_known_ = false;
  std::uint8_t attr_ = 0;         // the terminal's current SGR state
  int cursor_shown_ = -1;         // -1 unknown, 0 hidden, 1 shown
};

}  // namespace qx
