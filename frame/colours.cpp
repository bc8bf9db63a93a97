#include "frame/colours.h"

#include "frame/context.h"
#include "platform/console.h"

namespace qx {
namespace {
int Fg() { return static_cast<int>(Ctx().TextFg); }
int Bg() { return static_cast<int>(Ctx().TextBg); }
}  // namespace

std::uint8_t NormalAttr() { return AttrOf(Fg(), Bg()); }
std::uint8_t HighlightAttr() {
  return AttrOf(static_cast<int>(Ctx().HighlightFg), static_cast<int>(Ctx().HighlightBg));
}
// The bright foreground is the normal one + 8 taken as COLOR takes it (above 15
// it blinks), so frames and texts drawn "bright" always agree.
std::uint8_t BrightAttr() { return AttrOf(Fg() + 8, Bg()); }
std::uint8_t ReverseAttr() { return AttrOf(Bg(), Fg()); }

void UseNormalColours() { TheScreen().Color(Fg(), Bg()); }
void UseHighlightColours() {
  TheScreen().Color(static_cast<int>(Ctx().HighlightFg), static_cast<int>(Ctx().HighlightBg));
}
void UseBrightColours() { TheScreen().Color(Fg() + 8, Bg()); }
void UseReverseColours() { TheScreen().Color(Bg(), Fg()); }
void UseBlinkingColours() { TheScreen().Color(Fg() + 16, Bg()); }

}  // namespace qx
