#include "platform/keydecode.h"

#include "platform/cp437.h"

namespace qx {

namespace {

constexpr char kEsc = '\x1b';

// The key of a final byte after ESC [ or ESC O (arrows, Home, End, the SS3
// function keys and keypad Enter).
Key FinalKey(char final_byte) {
  switch (final_byte) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return keys::Home;
    case 'F': return keys::End;
    case 'P': return keys::F1;
    case 'Q': return keys::F2;
    case 'R': return keys::F3;
    case 'S': return keys::F4;
    case 'Z': return keys::ShiftTab;
    case 'M': return keys::Enter;
    default: return keys::None;
  }
}

// The key of ESC [ n ~ (VT220 style, as xterm, tmux, rxvt and the Linux console send).
Key TildeKey(int n) {
  switch (n) {
    case 1: case 7: return keys::Home;
    case 2: return keys::Ins;
    case 3: return keys::Del;
    case 4: case 8: return keys::End;
    case 5: return keys::PgUp;
    case 6: return keys::PgDn;
    case 11: return keys::F1;
    case 12: return keys::F2;
    case 13: return keys::F3;
    case 14: return keys::F4;
    case 15: return keys::F5;
    case 17: return keys::F6;
    case 18: return keys::F7;
    case 19: return keys::F8;
    case 20: return keys::F9;
    case 21: return keys::F10;
    default: return keys::None;
  }
}

// ESC [ ... : parameters, then a final byte 0x40-0x7E. Modifier parameters
// (ESC [ 1 ; 5 A) are passed over: the key counts as the plain key.
DecodedKey DecodeCsi(std::string_view b, bool more) {
  // ESC [ [ A..E: the Linux console's F1-F5.
  if (b.size() >= 3 && b[2] == '[') {
    if (b.size() < 4) return more ? DecodedKey{keys::None, 0} : DecodedKey{keys::Esc, 1};
    char c = b[3];
    if (c >= 'A' && c <= 'E') return {keys::Fn(c - 'A' + 1), 4};
    return {keys::None, 4};
  }
  std::size_t i = 2;
  int first = -1;
  bool in_first = true;
  while (i < b.size()) {
    auto c = static_cast<unsigned char>(b[i]);
    if (c >= 0x40 && c <= 0x7E) break;
    if (c < 0x20 || c > 0x7E) {
      // Not a sequence after all: the ESC was a key of its own.
      return {keys::Esc, 1};
    }
    if (c >= '0' && c <= '9' && in_first) first = (first < 0 ? 0 : first * 10) + (c - '0');
    else in_first = false;
    ++i;
  }
  if (i >= b.size()) return more ? DecodedKey{keys::None, 0} : DecodedKey{keys::Esc, 1};
  char final_byte = b[i];
  std::size_t used = i + 1;
  if (final_byte == '~') return {TildeKey(first), used};
  if (final_byte == 'M') return {keys::None, used};  // keypad Enter is SS3 only
  return {FinalKey(final_byte), used};
}

DecodedKey DecodeUtf8(std::string_view b, bool more) {
  auto b0 = static_cast<unsigned char>(b[0]);
  std::size_t n;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; }
  else return {keys::None, 1};  // a stray continuation byte
  for (std::size_t k = 1; k < n; ++k) {
    if (k >= b.size()) return more ? DecodedKey{keys::None, 0} : DecodedKey{keys::None, k};
    auto c = static_cast<unsigned char>(b[k]);
    if ((c & 0xC0) != 0x80) return {keys::None, k};
    cp = (cp << 6) | (c & 0x3F);
  }
  // The control-range glyphs (☺, ►, ↑ ...) are shown, not typed: typing one
  // must not act as a Ctrl key.
  int code = UnicodeToCp437(cp);
  if (code < 32 || code == 127) return {keys::None, n};
  return {code, n};
}

}  // namespace

DecodedKey DecodeKey(std::string_view b, bool more, unsigned char erase) {
  if (b.empty()) return {keys::None, 0};
  auto b0 = static_cast<unsigned char>(b[0]);
  if (b0 == kEsc) {
    if (b.size() == 1) return more ? DecodedKey{keys::None, 0} : DecodedKey{keys::Esc, 1};
    if (b[1] == '[') return DecodeCsi(b, more);
    if (b[1] == 'O') {
      if (b.size() == 2) return more ? DecodedKey{keys::None, 0} : DecodedKey{keys::Esc, 1};
      Key k = FinalKey(b[2]);
      return {k, 3};
    }
    // ESC then another key: the Esc key, then that key on its own.
    return {keys::Esc, 1};
  }
  // Only 8 and 127 can be the Backspace key; any other erase setting means 127.
  if (b0 == (erase == 8 ? 8 : 127)) return {keys::Backspace, 1};
  if (b0 == 127 || b0 == 8) return {127, 1};
  if (b0 == '\r' || b0 == '\n') return {keys::Enter, 1};
  if (b0 == 0) return {keys::None, 1};
  if (b0 < 0x80) return {b0, 1};
  return DecodeUtf8(b, more);
}

}  // namespace qx
