// Key decoding: the bytes a terminal sends for a keystroke become the key the
// programs know (a CP437 character code, or 256 + the PC scan code). Pure: the
// terminal back end feeds it what it has read and consumes what it used.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/key.h"

namespace qx {

struct DecodedKey {
  // The key, or keys::None for bytes that stand for no key of the PC keyboard
  // (an unknown escape sequence, a character outside code page 437, NUL).
  Key key = keys::None;
  // Bytes used from the front of the input; 0 when the input is the start of
  // a longer sequence and more bytes may still come.
  std::size_t used = 0;
};

// Decodes the first keystroke in bytes. With more_may_follow == false an
// unfinished sequence is decoded as far as it goes (a lone ESC is the Esc key).
// Understands xterm-like terminals, tmux/screen, rxvt and the Linux console:
// F1-F10, arrows, Home, End, PgUp, PgDn, Ins, Del, Shift+Tab, keypad Enter;
// CR and LF both give Enter; typed UTF-8 characters give their CP437 code.
// The terminal's erase byte (its Backspace key, 127 or 8) gives Backspace
// (8); the other of the two is the PC's Ctrl+Backspace, character 127, which
// some screens use as a key of its own.
DecodedKey DecodeKey(std::string_view bytes, bool more_may_follow, unsigned char erase = 127);

}  // namespace qx
