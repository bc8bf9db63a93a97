/*
 * Opens, draws in and closes text windows on an 80 by 25 screen and checks the cells by row and
 * column, both counted from 1. An open takes the coordinates of the interior, and the frame lies
 * one cell outside them. It saves the cells it covers and raises the level; a close takes the
 * newest window, puts its cells back and lowers the level. SCRBLK works below this, on a block
 * whose saved cells the caller keeps.
 */
#include <gtest/gtest.h>

#include "frame/colours.h"
#include "screen/window.h"
#include "support/screens_fixture.h"

namespace qx::testing {
namespace {

using WindowTest = ScreensTest;

TEST_F(WindowTest, OpenFramesCentresTitleAndCloseRestoresEveryCell) {
  FillPattern();
  const auto before = TheScreen().Cells();
  WindowOpen(12, 10, 17, 70, "TITLE", "END");
  EXPECT_EQ(WindowLevel(), 1);
  // Interior rows 12-17, columns 10-70 frame rows 11-18, columns 9-71.
  EXPECT_EQ(Text(11, 9, 1), "╔");
  EXPECT_EQ(Text(11, 71, 1), "╗");
  EXPECT_EQ(Text(18, 9, 1), "╚");
  EXPECT_EQ(Text(18, 71, 1), "╝");
  EXPECT_EQ(Text(14, 9, 1), "║");
  EXPECT_EQ(Text(14, 71, 1), "║");
  EXPECT_EQ(Attr(18, 40), kHigh);
  // Centred at round(left + (right - left - length) / 2), halves to even:
  // 37.5 -> 38 for the title, 38.5 -> 38 for the footer.
  EXPECT_EQ(Text(11, 38, 5), "TITLE");
  EXPECT_TRUE(AttrsAre(11, 38, 5, kHigh));
  EXPECT_EQ(Text(18, 38, 3), "END");
  for (int r = 12; r <= 17; ++r) {
    EXPECT_EQ(Text(r, 10, 61), std::string(61, ' '));
    EXPECT_TRUE(AttrsAre(r, 10, 61, kNormal));
  }
  // The cell just above the top left corner must be untouched. Cells are stored row by row, so row
  // 10, column 9 is at (10 - 1) * 80 + (9 - 1).
  EXPECT_EQ(TheScreen().At(10, 9), before[9 * 80 + 8]);
  EXPECT_EQ(TheScreen().CurrentAttr(), kNormal);

  WindowClose();
  EXPECT_EQ(WindowLevel(), 0);
  EXPECT_TRUE(TheScreen().Cells() == before);
}

TEST_F(WindowTest, AnySizeUpToTheWholeScreenClosesBackToTheSameCells) {
  struct Case {
    int top, left, bottom, right;
  } cases[] = {
      {2, 2, 24, 79},  // the frame on every edge of the screen
      {5, 5, 5, 5},    // one interior cell
      {2, 40, 3, 79},  // against the top and right edges
      {23, 2, 24, 10},  // against the bottom and left edges
  };
  for (const auto& c : cases) {
    FillPattern();
    const auto before = TheScreen().Cells();
    WindowOpen(c.top, c.left, c.bottom, c.right);
    ASSERT_EQ(WindowLevel(), 1) << c.top << "," << c.left;
    EXPECT_EQ(Text(c.top - 1, c.left - 1, 1) + Text(c.top - 1, c.right + 1, 1) +
                  Text(c.bottom + 1, c.left - 1, 1) + Text(c.bottom + 1, c.right + 1, 1),
              "╔╗╚╝")
        << c.top << "," << c.left;
    for (int r = c.top; r <= c.bottom; ++r) EXPECT_TRUE(AttrsAre(r, c.left, c.right - c.left + 1, kNormal)) << r;
    WindowClose();
    EXPECT_TRUE(TheScreen().Cells() == before) << c.top << "," << c.left;
  }
}

TEST_F(WindowTest, FramePairColoursTheNewWindowButHighlightUsesTheHighlightPair) {
  ProgramContext& c = Ctx();
  c.WindowFg = 0, c.WindowBg = 3;
  c.WindowFrameFg = 12, c.WindowFrameBg = 3;
  WindowOpen(5, 5, 8, 20);
  EXPECT_EQ(Attr(4, 4), AttrOf(12, 3));
  EXPECT_EQ(Attr(6, 6), AttrOf(0, 3));
  WindowHighlight(2);
  EXPECT_TRUE(AttrsAre(6, 5, 16, kHigh));
  WindowUnhighlight(2);
  EXPECT_TRUE(AttrsAre(6, 5, 16, kNormal));
  // The redraw paints the frame kHigh, not in the pair 12 on 3 it was opened with.
  WindowRedrawFrame();
  EXPECT_EQ(Attr(4, 4), kHigh);
  WindowBrightFrame();
  EXPECT_EQ(Attr(9, 21), kBright);
  WindowNormalFrame();
  EXPECT_EQ(Attr(9, 21), kNormal);
  WindowClose();

  c.WindowFrameFg = -1, c.WindowFrameBg = 5;  // negative frame foreground: black frame
  WindowOpen(5, 5, 8, 20);
  EXPECT_EQ(Attr(4, 4), 0);
}

TEST_F(WindowTest, NineWindowsAndATenth) {
  FillPattern();
  std::vector<std::array<Cell, 2000>> under;
  for (int i = 1; i <= 9; ++i) {
    // Taken before window i opens, so under[i - 1] is what closing window i must bring back. Each
    // window overlaps the one before, so a wrong order of closing would show.
    under.push_back(TheScreen().Cells());
    WindowOpen(2 + i, 2 + 3 * i, 8 + i, 30 + 3 * i, "W" + std::to_string(i));
    EXPECT_EQ(WindowLevel(), i);
  }
  const auto nine = TheScreen().Cells();
  WindowOpen(1, 1, 24, 79, "TEN");  // refused: nothing drawn, level stays 9
  EXPECT_EQ(WindowLevel(), 9);
  EXPECT_TRUE(TheScreen().Cells() == nine);
  // A close now restores what the ninth window covered.
  for (int i = 9; i >= 1; --i) {
    WindowClose();
    EXPECT_EQ(WindowLevel(), i - 1);
    EXPECT_TRUE(TheScreen().Cells() == under[static_cast<std::size_t>(i - 1)]) << "closing level " << i;
  }
}

TEST_F(WindowTest, OperationsOnAnEmptyStackDoNothing) {
  FillPattern();
  const auto before = TheScreen().Cells();
  for (int op = 2; op <= 11; ++op) {
    WindowRequest r;
    r.op = op;
    // The line and text are filled in so that an operation that ignored the empty stack would have
    // something to draw.
    r.line = 1;
    r.text = "X";
    r.lines = {"X"};
    WINDOW(r);
    EXPECT_TRUE(TheScreen().Cells() == before) << "op " << op;
    EXPECT_EQ(WindowLevel(), 0);
  }
}

TEST_F(WindowTest, FillAndScrollMoveCharactersOnlyAndCutAtTheWidth) {
  WindowOpen(3, 3, 5, 8);  // 3 rows of 6
  // Set before the text is written, so that the later checks can tell moved characters from a
  // moved bar.
  WindowHighlight(2);
  WindowFill({"ONE", "TWO-TOO-LONG", "3"});
  EXPECT_EQ(Text(3, 3, 6), "ONE   ");
  EXPECT_EQ(Text(4, 3, 6), "TWO-TO");
  // Reads one cell past the interior: column 9 still holds the frame.
  EXPECT_EQ(Text(5, 3, 7), "3     ║");
  // ONE drops off the top and the new text takes the bottom row; the scroll down later does the
  // reverse and loses FOUR.
  WindowScrollUp("FOUR");
  EXPECT_EQ(Text(3, 3, 6), "TWO-TO");
  EXPECT_EQ(Text(4, 3, 6), "3     ");
  EXPECT_EQ(Text(5, 3, 6), "FOUR  ");
  EXPECT_TRUE(AttrsAre(4, 3, 6, kHigh));  // the bar stays where it was
  WindowScrollDown("ZERO");
  EXPECT_EQ(Text(3, 3, 6), "ZERO  ");
  EXPECT_EQ(Text(4, 3, 6), "TWO-TO");
  EXPECT_EQ(Text(5, 3, 6), "3     ");
  WindowClear();
  EXPECT_EQ(Text(4, 3, 6), "      ");
  EXPECT_TRUE(AttrsAre(4, 3, 6, kNormal));
}

TEST_F(WindowTest, VariantWithoutTitlesAndFrameRedraws) {
  SetWindowOptions({.titles = false, .frame_redraws = false});
  WindowOpen(5, 5, 8, 20, "TITLE", "FOOT");
  EXPECT_EQ(Text(4, 4, 18), "╔════════════════╗");
  EXPECT_EQ(Text(9, 4, 18), "╚════════════════╝");
  WindowBrightFrame();
  // With frame_redraws off, the corner keeps the attribute it was opened with.
  EXPECT_EQ(Attr(4, 4), kHigh);
}

TEST_F(WindowTest, BlockPrimitivesByOperationNumber) {
  // Top row, left column, height and width, frame included: rows 3-6 and columns 3-8, so a save
  // takes 4 * 6 = 24 cells.
  const FrameBlock b{3, 3, 4, 6};  // interior rows 4-5, columns 4-7
  FillPattern();
  const auto before = TheScreen().Cells();
  std::vector<Cell> saved;
  const std::vector<std::string> lines = {"AB", "CDEFGH"};
  // Must come before any drawing: it fills the buffer that kRestore reads at the end.
  SCRBLK(scrblk::kSave, b, kNormal, kHigh, lines, saved);
  ASSERT_EQ(saved.size(), 24u);
  SCRBLK(scrblk::kFrame, b, kNormal, kHigh, lines, saved);
  EXPECT_EQ(Text(3, 3, 6), "╔════╗");
  EXPECT_EQ(Attr(6, 8), kHigh);
  SCRBLK(scrblk::kClear, b, kBright, kHigh, lines, saved);
  EXPECT_TRUE(AttrsAre(4, 4, 4, kBright));
  // Fill is handed kNormal but writes characters only, so the kBright painted by the clear is
  // still there after the scrolls.
  SCRBLK(scrblk::kFill, b, kNormal, kHigh, lines, saved);
  EXPECT_EQ(Text(4, 4, 4) + Text(5, 4, 4), "AB  CDEF");
  SCRBLK(scrblk::kScrollUp, b, kNormal, kHigh, {"UP"}, saved);
  EXPECT_EQ(Text(4, 4, 4) + Text(5, 4, 4), "CDEFUP  ");
  SCRBLK(scrblk::kScrollDown, b, kNormal, kHigh, {"DN"}, saved);
  EXPECT_EQ(Text(4, 4, 4) + Text(5, 4, 4), "DN  CDEF");
  EXPECT_TRUE(AttrsAre(5, 4, 4, kBright));  // characters moved, attributes kept
  SCRBLK(8, b, kNormal, kHigh, lines, saved);
  SCRBLK(scrblk::kRestore, b, kNormal, kHigh, lines, saved);
  EXPECT_TRUE(TheScreen().Cells() == before);
}

TEST_F(WindowTest, SubprogramFormTakesItsArgumentsAndHasNoFrameRedraws) {
  FillPattern();
  const auto before = TheScreen().Cells();
  WINDOW3(winop::kOpen, 5, 5, 7, 12, 0, {}, "T");
  EXPECT_EQ(WindowLevel(), 1);
  // The T stands at column 5 + (12 - 5 - 1) / 2 = 8, the fifth cell of a frame row that starts at
  // column 4.
  EXPECT_EQ(Text(4, 4, 10), "╔═══T════╗");
  // The coordinates are zero because the operations after the open act on the window already
  // there.
  WINDOW3(winop::kFill, 0, 0, 0, 0, 0, {"ONE", "TWO", "SIX"});
  // ONE scrolls off, leaving TWO, SIX and TEN on rows 5 to 7.
  WINDOW3(winop::kScrollUp, 0, 0, 0, 0, 0, {"TEN"});
  EXPECT_EQ(Text(5, 5, 3) + Text(7, 5, 3), "TWOTEN");
  WINDOW3(winop::kHighlight, 0, 0, 0, 0, 2, {});
  EXPECT_TRUE(AttrsAre(6, 5, 8, kHigh));
  WINDOW3(winop::kBrightFrame, 0, 0, 0, 0, 0, {});
  EXPECT_EQ(Attr(4, 4), kHigh);
  WINDOW3(winop::kClose, 0, 0, 0, 0, 0, {});
  EXPECT_EQ(WindowLevel(), 0);
  EXPECT_TRUE(TheScreen().Cells() == before);
}

}  // namespace
}  // namespace qx::testing
