/*
 * Draws, saves, clears, fills and scrolls rectangular blocks of the text screen, working directly
 * on the cells of TheScreen. A block is described by its frame, and the interior is whatever lies
 * inside the one-cell border, so interior row k is screen row top + k. Fill and scroll change
 * characters and leave colours alone, while frame and clear set both; this is what lets a
 * highlight bar stay in place while text moves under it. SCRBLK reaches the same functions by
 * operation number. The block must be saved before it is drawn on if it is to be restored later.
 */
#include "screen/screen_blocks.h"

#include "platform/console.h"

namespace qx {
namespace {

// The double-line box characters of the PC character set (code page 437). Both the corners and the
// sides are of the double kind, so they join without gaps.
constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr std::uint8_t kHorizontal = 205, kVertical = 186;

// Reads the cell, changes its character and writes it back, which keeps the attribute that is
// already there.
void SetChar(Screen& s, int row, int col, std::uint8_t ch) {
  Cell c = s.At(row, col);
  c.ch = ch;
  s.Set(row, col, c);
}

// Interior row k (1-based) gets text: characters only, cut at the interior
// width, the rest of the row blanked.
void WriteInteriorRow(Screen& s, const FrameBlock& b, int k, std::string_view text) {
  // Two columns belong to the frame: a block 12 wide has 10 interior columns, from left + 1 to
  // left + 10.
  const int w = b.width - 2;
  for (int i = 0; i < w; ++i) {
    // Positions past the end of the text become blanks, so a shorter line leaves nothing of the
    // one before. The cast keeps character codes above 127 intact where char is signed.
    std::uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : ' ';
    SetChar(s, b.top + k, b.left + 1 + i, ch);
  }
}

// Copies one interior row over another without its colours. The source row is left as it was, so
// the caller has to overwrite the last one it reads.
void CopyRowChars(Screen& s, const FrameBlock& b, int from_k, int to_k) {
  for (int i = 1; i <= b.width - 2; ++i)
    SetChar(s, b.top + to_k, b.left + i, s.CharAt(b.top + from_k, b.left + i));
}

}  // namespace

// The cells must come from a save of a block with the same position and size, because the frame
// alone says where they go.
void ScrblkRestore(const FrameBlock& b, const std::vector<Cell>& saved) {
  TheScreen().RestoreBlock(b.top, b.left, b.height, b.width, saved);
}

std::vector<Cell> ScrblkSave(const FrameBlock& b) {
  return TheScreen().SaveBlock(b.top, b.left, b.height, b.width);
}

// Sides and corners are drawn separately: the loops stop short of the corners, and the four corner
// cells follow.
void ScrblkFrame(const FrameBlock& b, std::uint8_t attr) {
  Screen& s = TheScreen();
  // The last row and column are part of the block, hence the - 1: top 1 and height 3 give bottom
  // row 3.
  const int bottom = b.top + b.height - 1, right = b.left + b.width - 1;
  for (int c = b.left + 1; c < right; ++c) {
    s.Set(b.top, c, {kHorizontal, attr});
    s.Set(bottom, c, {kHorizontal, attr});
  }
  for (int r = b.top + 1; r < bottom; ++r) {
    s.Set(r, b.left, {kVertical, attr});
    s.Set(r, right, {kVertical, attr});
  }
  s.Set(b.top, b.left, {kTopLeft, attr});
  s.Set(b.top, right, {kTopRight, attr});
  s.Set(bottom, b.left, {kBottomLeft, attr});
  s.Set(bottom, right, {kBottomRight, attr});
}

// Sets character and attribute together, so a highlighted line loses its bar here, which a fill
// would have left.
void ScrblkClear(const FrameBlock& b, std::uint8_t attr) {
  Screen& s = TheScreen();
  for (int r = 1; r <= b.height - 2; ++r)
    for (int c = 1; c <= b.width - 2; ++c) s.Set(b.top + r, b.left + c, {' ', attr});
}

// Goes through each interior row even when the list is shorter; the empty view given for the
// missing lines blanks them. Lines beyond the interior height are not shown.
void ScrblkFill(const FrameBlock& b, const std::vector<std::string>& lines) {
  Screen& s = TheScreen();
  for (int k = 1; k <= b.height - 2; ++k)
    WriteInteriorRow(s, b, k, k <= static_cast<int>(lines.size()) ? lines[k - 1] : std::string_view{});
}

void ScrblkScrollUp(const FrameBlock& b, std::string_view text) {
  Screen& s = TheScreen();
  const int rows = b.height - 2;
  // Goes downwards so that each row is read before it is overwritten. With four interior rows, 2
  // goes to 1, 3 to 2 and 4 to 3, and the text then takes row 4.
  for (int k = 2; k <= rows; ++k) CopyRowChars(s, b, k, k - 1);
  // With no interior row the number would be 0, which is the frame's top row, so nothing is
  // written.
  if (rows >= 1) WriteInteriorRow(s, b, rows, text);
}

void ScrblkScrollDown(const FrameBlock& b, std::string_view text) {
  Screen& s = TheScreen();
  const int rows = b.height - 2;
  // Goes upwards for the same reason that the other scroll goes down: with four rows, 3 goes to 4,
  // 2 to 3 and 1 to 2. Started at row 1, it would copy that row into all the others.
  for (int k = rows - 1; k >= 1; --k) CopyRowChars(s, b, k, k + 1);
  if (rows >= 1) WriteInteriorRow(s, b, 1, text);
}

void SCRBLK(int op, const FrameBlock& b, std::uint8_t interior_attr, std::uint8_t frame_attr,
            const std::vector<std::string>& lines, std::vector<Cell>& saved) {
  // A view into the caller's list, without a copy. An empty list makes a scroll bring in a blank
  // row.
  const std::string_view first = lines.empty() ? std::string_view{} : std::string_view(lines.front());
  switch (op) {
    case scrblk::kRestore: ScrblkRestore(b, saved); break;
    // Replaces what the buffer held, so a caller nesting blocks needs one buffer for each.
    case scrblk::kSave: saved = ScrblkSave(b); break;
    case scrblk::kFrame: ScrblkFrame(b, frame_attr); break;
    case scrblk::kClear: ScrblkClear(b, interior_attr); break;
    case scrblk::kFill: ScrblkFill(b, lines); break;
    case scrblk::kScrollUp: ScrblkScrollUp(b, first); break;
    case scrblk::kScrollDown: ScrblkScrollDown(b, first); break;
    default: break;
  }
}

}  // namespace qx
