// The colour pairs of the program context as attribute bytes, and switching
// the screen's current colours between them. Every helper leaves the normal
// pair active when it returns.
#pragma once
#include <cstdint>

namespace qx {

std::uint8_t NormalAttr();     // TextFg / TextBg
std::uint8_t HighlightAttr();  // HighlightFg / HighlightBg
// The normal pair with foreground + 8: help lines, pick-list frames, messages.
std::uint8_t BrightAttr();
// The normal pair swapped: the dotted search field of the browse list.
std::uint8_t ReverseAttr();

void UseNormalColours();
void UseHighlightColours();
void UseBrightColours();
void UseReverseColours();
// The normal pair with foreground + 16: the blinking "please stand by" lines.
void UseBlinkingColours();

}  // namespace qx
