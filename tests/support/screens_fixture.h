// A headless console with known colours and an empty window stack, for the
// screen helper scenarios.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/context.h"
#include "screen/window.h"
#include "platform/headless.h"

namespace qx::testing {

// Colours with distinct attribute bytes for every pair.
constexpr int kTextFg = 7, kTextBg = 1;       // 0x17
constexpr int kHighFg = 14, kHighBg = 4;      // 0x4E
constexpr std::uint8_t kNormal = 0x17, kHigh = 0x4E, kBright = 0x1F;

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    con_ = &InstallHeadless();
    ProgramContext& c = Ctx();
    c = ProgramContext{};
    c.TextFg = kTextFg, c.TextBg = kTextBg;
    c.HighlightFg = kHighFg, c.HighlightBg = kHighBg;
    ResetWindows();
    SetWindowOptions({});
    TheScreen().Color(kTextFg, kTextBg);
  }
  void TearDown() override { ResetWindows(); }

  // Every cell a different character and attribute, so any cell a helper
  // forgets to restore shows.
  void FillPattern() {
    Screen& s = TheScreen();
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        s.Set(r, c, {static_cast<std::uint8_t>('!' + (r * 7 + c) % 90),
                     static_cast<std::uint8_t>((r * 13 + c * 5) % 256)});
  }

  std::string Text(int row, int col, int len) const { return con_->TextAt(row, col, len); }
  std::uint8_t Attr(int row, int col) const { return TheScreen().AttrAt(row, col); }
  // True when every cell of the span has attr.
  bool AttrsAre(int row, int col, int len, std::uint8_t attr) const {
    for (int i = 0; i < len; ++i)
      if (Attr(row, col + i) != attr) return false;
    return true;
  }

  HeadlessConsole* con_ = nullptr;
};

}  // namespace qx::testing
