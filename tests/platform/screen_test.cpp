/*
 * Checks the text screen's wrapping, block copies and colour attributes, and the glyph conversion
 * both ways.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace qx {

TEST(Screen, PrintWrapsAndBlocksRestore) {
  Screen s;
  s.Color(15, 1);
  s.PrintAt(1, 79, "abc");
  EXPECT_EQ(s.CharAt(1, 80), 'b');
  EXPECT_EQ(s.CharAt(2, 1), 'c');
  EXPECT_EQ(s.AttrAt(2, 1), AttrOf(15, 1));
  // Two rows by three columns, so columns 78 to 80: the wrapped 'c' in column 1 stays erased after
  // the restore.
  auto saved = s.SaveBlock(1, 78, 2, 3);
  s.Cls();
  s.RestoreBlock(1, 78, 2, 3, saved);
  EXPECT_EQ(s.CharAt(1, 79), 'a');
  EXPECT_EQ(s.CharAt(2, 1), ' ');
}

TEST(Screen, AttributeRule) {
  EXPECT_EQ(AttrOf(7, 0), 0x07);
  // 31 is 16 + 15: the 16 becomes blink bit 128.
  EXPECT_EQ(AttrOf(31, 1), 128 + 15 + 16);
  EXPECT_EQ(AttrOf(14, 9), 14 + 16);
}

TEST(Cp437, ControlRangeGlyphsAndRoundTrip) {
  EXPECT_EQ(Cp437ToUtf8("\x10\x11\x18\x19\xfb\xfe"), "►◄↑↓√■");
  EXPECT_EQ(Utf8ToCp437("╔═╗ é"), "\xc9\xcd\xbb \x82");
  for (int c = 32; c < 256; ++c) {
    std::string one(1, static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << c;
  }
}

}  // namespace qx
