/*
 * Converts between code page 437 and UTF-8 through one glyph table. Going out, a byte is an index
 * into it; coming back, UTF-8 is decoded to code points, which are looked up in a reverse map
 * built from the same table on first use. The round trip is not exact: bytes 0 and 255 both become
 * a blank and return as 32.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace qx {

namespace {

// Code 0 shows as a blank, as on the PC screen.
constexpr std::array<std::string_view, 256> kGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•",
    "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨",
    "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'",
    "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç",
    "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù",
    "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",
    "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖",
    "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟",
    "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ",
    "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈",
    "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

const std::unordered_map<char32_t, int>& ReverseTable() {
  // Allocated once and not freed, so the map stays usable even while other statics are destroyed
  // at exit.
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, int>();
    // Counting down lets the lowest code win a shared glyph: the blank is entered as 255, then
    // overwritten by 32.
    for (int code = 255; code >= 1; --code) {
      std::string_view g = kGlyphs[code];
      char32_t cp = 0;
      auto b0 = static_cast<unsigned char>(g[0]);
      // The table's glyphs take one to three bytes, so no four-byte case is needed. For é, C3 A9
      // gives (3 << 6) | 0x29 = 0xE9, stored with code 130.
      if (b0 < 0x80) cp = b0;
      else if (b0 < 0xE0) cp = ((b0 & 0x1F) << 6) | (g[1] & 0x3F);
      else cp = ((b0 & 0x0F) << 12) | ((g[1] & 0x3F) << 6) | (g[2] & 0x3F);
      (*t)[cp] = code;
    }
    // Plain ASCII always maps to itself, whatever glyph the control range shows.
    for (int c = 32; c < 127; ++c) (*t)[static_cast<char32_t>(c)] = c;
    return t;
  }();
  return *table;
}

}  // namespace

std::string_view Cp437Glyph(unsigned char code) { return kGlyphs[code]; }

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  // Without the cast, bytes from 128 up could be negative indexes where char is signed.
  for (char c : cp437) out.append(kGlyphs[static_cast<unsigned char>(c)]);
  return out;
}

int UnicodeToCp437(char32_t cp) {
  // Control code points and 127 miss this shortcut and the map too, so they give -1.
  if (cp < 128 && cp >= 32 && cp != 127) return static_cast<int>(cp);
  const auto& t = ReverseTable();
  auto it = t.find(cp);
  return it == t.end() ? -1 : it->second;
}

std::string Utf8ToCp437(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b0 = static_cast<unsigned char>(s[i]);
    char32_t cp;
    std::size_t n;
    if (b0 < 0x80) { cp = b0; n = 1; }
    else if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; n = 2; }
    else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; n = 3; }
    else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; n = 4; }
    else { out.push_back('?'); ++i; continue; }
    // A sequence cut off by the end of the text gives one '?' and ends the conversion.
    if (i + n > s.size()) { out.push_back('?'); break; }
    bool ok = true;
    for (std::size_t k = 1; k < n; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Only the lead byte is given up, so the byte that broke the sequence is read afresh: C3 41
    // becomes "?A".
    if (!ok) { out.push_back('?'); ++i; continue; }
    i += n;
    // Controls such as line ends must bypass the lookup, which would turn them into '?'.
    if (cp < 32 || cp == 127) { out.push_back(static_cast<char>(cp)); continue; }
    int code = UnicodeToCp437(cp);
    out.push_back(code < 0 ? '?' : static_cast<char>(code));
  }
  return out;
}

}  // namespace qx
