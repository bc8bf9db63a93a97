/*
 * Keeps the picture as one row-by-row array of cells, with a cursor and a current attribute that
 * Print, Cls and ScrollUp draw with. Rows and columns count from 1, and At, Set and SetAttr check
 * them, so blocks may hang over the edge.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qx {

namespace {
bool InRange(int row, int col) {
  return row >= 1 && row <= Screen::kRows && col >= 1 && col <= Screen::kCols;
}
// (1, 1) gives 0, (2, 1) gives 80 and (25, 80) gives 1999, the last cell.
int Index(int row, int col) { return (row - 1) * Screen::kCols + (col - 1); }
}  // namespace

Screen::Screen() { cells_.fill(Cell{}); }

Cell Screen::At(int row, int col) const {
  // Off the screen a default cell comes back: a space with attribute 7.
  if (!InRange(row, col)) return Cell{};
  return cells_[Index(row, col)];
}

void Screen::Set(int row, int col, Cell c) {
  if (InRange(row, col)) cells_[Index(row, col)] = c;
}

void Screen::SetAttr(int row, int col, std::uint8_t attr) {
  if (InRange(row, col)) cells_[Index(row, col)].attr = attr;
}

void Screen::Color(int fg, int bg) {
  fg_ = fg;
  bg_ = bg;
  attr_ = AttrOf(fg, bg);
}

void Screen::Locate(int row, int col) {
  row_ = row < 1 ? 1 : (row > kRows ? kRows : row);
  col_ = col < 1 ? 1 : (col > kCols ? kCols : col);
}

void Screen::Print(std::string_view text) {
  for (char c : text) {
    if (row_ > kRows) return;
    Set(row_, col_, Cell{static_cast<std::uint8_t>(c), attr_});
    if (++col_ > kCols) {
      col_ = 1;
      ++row_;
    }
  }
  // Filling column 80 of row 25 leaves row_ at 26; the cursor is brought back to the last cell.
  if (row_ > kRows) {
    row_ = kRows;
    col_ = kCols;
  }
}

void Screen::Cls() {
  cells_.fill(Cell{' ', attr_});
  row_ = col_ = 1;
}

void Screen::ScrollUp(int n, int last_row) {
  last_row = std::clamp(last_row, 0, kRows);
  n = std::clamp(n, 0, last_row);
  const auto end = cells_.begin() + last_row * kCols;
  // With n = 2 and last_row = 24, cells 160 to 1919 move to 0 and 1760 to 1919 turn blank.
  std::copy(cells_.begin() + n * kCols, end, cells_.begin());
  std::fill(end - n * kCols, end, Cell{' ', attr_});
}

std::vector<Cell> Screen::SaveBlock(int row, int col, int h, int w) const {
  std::vector<Cell> out;
  out.reserve(static_cast<std::size_t>(h > 0 && w > 0 ? h * w : 0));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) out.push_back(At(row + r, col + c));
  return out;
}

void Screen::RestoreBlock(int row, int col, int h, int w, const std::vector<Cell>& cells) {
  std::size_t i = 0;
  // The index advances for off-screen cells too, which keeps the rest aligned with SaveBlock's
  // order.
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c, ++i)
      if (i < cells.size()) Set(row + r, col + c, cells[i]);
}

std::string Screen::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= kCols; ++c) s.push_back(static_cast<char>(At(row, c).ch));
  return s;
}

std::string Screen::RowUtf8(int row) const { return Cp437ToUtf8(RowText(row)); }

}  // namespace qx
