/*
 * Checks the bytes the painter sends by playing them into an emulated terminal and comparing that
 * with the screen cell by cell. The painter remembers what it has sent, so one painter and one
 * emulated terminal must stay paired, and each output must be fed in order before the next
 * comparison. The last test covers the word wrapping of the message for a terminal that is too
 * small.
 */
#include "platform/terminal_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"
#include "support/vt_screen.h"

namespace qx {

using testkit::VtScreen;

namespace {

// What the terminal shows matches the cells: glyph, and the colours that
// show (a blank's foreground does not).
void ExpectShows(const VtScreen& vt, const Screen& s) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      Cell cell = s.At(r, c);
      const auto& v = vt.At(r, c);
      ASSERT_EQ(v.glyph, Cp437Glyph(cell.ch)) << "row " << r << " col " << c;
      // Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
      ASSERT_EQ(v.bg, (cell.attr >> 4) & 7) << "row " << r << " col " << c;
      if (cell.ch != ' ') {
        ASSERT_EQ(v.fg, cell.attr & 15) << "row " << r << " col " << c;
        ASSERT_EQ(v.blink, (cell.attr & 128) != 0) << "row " << r << " col " << c;
      }
    }
  ASSERT_EQ(vt.CursorShown(), s.CursorShown());
  if (s.CursorShown()) {
    ASSERT_EQ(vt.Row(), s.Row());
    ASSERT_EQ(vt.Col(), s.Col());
  }
}

}  // namespace

TEST(TerminalPainter, DosColoursBecomeAnsi) {
  struct Case {
    int fg, bg;
    const char* sgr;
  };
  // DOS has blue in bit 0 and red in bit 2, ANSI the reverse, so 1 turns into 4 and 3 into 6.
  // Foregrounds 8 to 15 use 90-97; 16 and up add blink, so 31 gives 97 with 5.
  const Case cases[] = {
      {7, 0, "\x1b[0;37;40m"},  {0, 7, "\x1b[0;30;47m"},  {1, 4, "\x1b[0;34;41m"},
      {3, 6, "\x1b[0;36;43m"},  {2, 5, "\x1b[0;32;45m"},  {15, 1, "\x1b[0;97;44m"},
      {14, 3, "\x1b[0;93;46m"}, {12, 2, "\x1b[0;91;42m"}, {31, 4, "\x1b[0;97;41;5m"},
      {16 + 6, 0, "\x1b[0;33;40;5m"},
  };
  for (const auto& c : cases) EXPECT_EQ(SgrOf(AttrOf(c.fg, c.bg)), c.sgr) << c.fg << "," << c.bg;
}

TEST(TerminalPainter, EveryGlyphAndColourReachesTheTerminal) {
  Screen s;
  for (int code = 0; code < 256; ++code) {
    // Code and attribute run in opposite directions, so one pass covers all 256 values of both.
    // Code 17 lands on row 1, column 18, and 127 on row 2, column 48.
    s.Set(1 + code / 80, 1 + code % 80, Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(255 - code)});
  }
  s.Locate(10, 5);
  TerminalPainter p;
  std::string out = p.Paint(s);
  // The control range shows as glyphs: no raw control byte but ESC goes out.
  for (char ch : out) {
    auto b = static_cast<unsigned char>(ch);
    EXPECT_TRUE(b >= 32 || b == 0x1b || b == '\r' || b == '\n') << int(b);
  }
  VtScreen vt;
  vt.Feed(out);
  ExpectShows(vt, s);
  EXPECT_EQ(vt.At(1, 18).glyph, "◄");
  EXPECT_EQ(vt.At(2, 48).glyph, "⌂");  // 127
}

TEST(TerminalPainter, OneChangedCellSendsAFewBytes) {
  Screen s;
  s.Color(15, 1);
  s.Cls();
  s.PrintAt(5, 10, "Vendor code: ");
  s.Color(0, 7);
  s.Print("      ");
  // The label fills columns 10 to 22, so the field starts at 23.
  s.Locate(5, 23);
  TerminalPainter p;
  VtScreen vt;
  vt.Feed(p.Paint(s));
  EXPECT_EQ(p.Paint(s), "");  // nothing changed, nothing sent

  // A keystroke in the field: one cell, the cursor one further.
  s.Print("A");
  std::string out = p.Paint(s);
  EXPECT_LE(out.size(), 30u) << out;
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  vt.Feed(out);
  ExpectShows(vt, s);
}

TEST(TerminalPainter, RandomEditsKeepTheTerminalInStep) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(437);
  Screen s;
  TerminalPainter p;
  VtScreen vt;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 300; ++round) {
    int edits = pick(1, 6);
    for (int e = 0; e < edits; ++e) {
      switch (pick(0, 9)) {
        case 0: s.Color(pick(0, 31), pick(0, 7)); s.Cls(); break;
        case 1: s.SetAttr(pick(1, 25), pick(1, 80), static_cast<std::uint8_t>(pick(0, 255))); break;
        case 2: s.ShowCursor(pick(0, 1) == 1); break;
        default: {
          s.Color(pick(0, 31), pick(0, 7));
          std::string text(static_cast<std::size_t>(pick(1, 12)), ' ');
          for (char& ch : text) ch = static_cast<char>(pick(0, 3) == 0 ? ' ' : pick(0, 255));
          s.PrintAt(pick(1, 25), pick(1, 80), text);
        }
      }
    }
    if (round == 150) {
      // Both sides must be reset together: with only the emulated terminal blank, the painter
      // would send just the differences and the old cells would stay missing.
      p.Invalidate();  // the terminal lost its picture (a resize)
      vt = VtScreen();
    }
    vt.Feed(p.Paint(s));
    ExpectShows(vt, s);
    // An ASSERT inside ExpectShows only leaves that helper, so the loop has to stop itself, or
    // later rounds would bury the first failure.
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

TEST(TerminalPainter, AssumedCellsAreNotRedrawn) {
  Screen s;
  s.PrintAt(3, 3, "\xc9\xcd\xbb");
  TerminalPainter p;
  // Tells a painter that has sent nothing yet that the terminal already shows these cells.
  p.Assume(s.Cells());
  std::string out = p.Paint(s);
  // Only the cursor state goes out.
  EXPECT_EQ(out.find("\xe2\x95\x94"), std::string::npos);
  EXPECT_LE(out.size(), 16u);
}

}  // namespace qx

namespace qx {
namespace {

TEST(SmallTerminalMessage, LinesBreakBetweenWordsAndFitTheWidth) {
  for (int cols : {200, 79, 60, 30, 12, 5}) {
    SCOPED_TRACE(cols);
    const std::string whole = "The suite needs a terminal of at least 80 columns and 25 rows; this one has " +
                              std::to_string(cols) + " x 10. Please enlarge the window.";
    const std::string wrapped = SmallTerminalMessage(cols, 10);
    // The same words; a line is longer than the width only when it is one
    // word longer than a line.
    std::string joined;
    int lines = 0;
    for (std::size_t start = 0;;) {
      const std::size_t end = wrapped.find("\r\n", start);
      const std::string line = wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
      ++lines;
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find("  "), std::string::npos);
      // A line without a space is a single word and may be too wide: "terminal" has 8 letters and
      // cannot fit in 5 columns.
      if (line.find(' ') != std::string::npos) {
        EXPECT_LE(static_cast<int>(line.size()), cols) << line;
      }
      // Joining with single spaces undoes the wrapping, so a lost, doubled or split word shows up
      // in the comparison with the whole text.
      joined += (joined.empty() ? "" : " ") + line;
      if (end == std::string::npos) break;
      start = end + 2;
    }
    EXPECT_EQ(joined, whole);
    if (cols == 200) {
      EXPECT_EQ(lines, 1);
    }
    // The first line ends after "25" at 56 characters, as " rows;" would make it 62; the remaining
    // 54 fit on the second.
    if (cols == 60) {
      EXPECT_EQ(lines, 2);
    }
  }
}

}  // namespace
}  // namespace qx
