// Keys as the programs see them: the character code of a plain key (0-255,
// code page 437), or 256 + the PC scan code for an extended key, exactly the
// two-byte INKEY$ form (NUL, scan) folded into one number.
#pragma once
#include <string>
#include <string_view>

namespace qx {

using Key = int;

namespace keys {
constexpr Key None = -1;
constexpr Key Backspace = 8;
constexpr Key Tab = 9;
constexpr Key Enter = 13;
constexpr Key Esc = 27;
constexpr Key Extended = 256;
constexpr Key F1 = Extended + 59;
constexpr Key F2 = Extended + 60;
constexpr Key F3 = Extended + 61;
constexpr Key F4 = Extended + 62;
constexpr Key F5 = Extended + 63;
constexpr Key F6 = Extended + 64;
constexpr Key F7 = Extended + 65;
constexpr Key F8 = Extended + 66;
constexpr Key F9 = Extended + 67;
constexpr Key F10 = Extended + 68;
constexpr Key Home = Extended + 71;
constexpr Key Up = Extended + 72;
constexpr Key PgUp = Extended + 73;
constexpr Key Left = Extended + 75;
constexpr Key Right = Extended + 77;
constexpr Key End = Extended + 79;
constexpr Key Down = Extended + 80;
constexpr Key PgDn = Extended + 81;
constexpr Key Ins = Extended + 82;
constexpr Key Del = Extended + 83;
constexpr Key ShiftTab = Extended + 15;
constexpr Key Ctrl(char letter) { return (letter | 0x20) - 'a' + 1; }
constexpr Key Fn(int n) { return Extended + 58 + n; }  // F1..F10
}  // namespace keys

constexpr bool IsExtended(Key k) { return k >= keys::Extended; }

// The key as INKEY$ gave it: one byte, or NUL followed by the scan code.
inline std::string KeyText(Key k) {
  if (k < 0) return {};
  if (IsExtended(k)) return std::string{'\0', static_cast<char>(k - keys::Extended)};
  return std::string(1, static_cast<char>(k));
}

}  // namespace qx
