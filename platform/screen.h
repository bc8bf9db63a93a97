// The text screen as video memory: 80 x 25 cells, each a code-page-437
// character and an attribute byte, with the cursor and the current colours of
// the BASIC-style output (COLOR, LOCATE, PRINT). Everything that draws goes
// through here; the console back ends only show these cells.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Attribute byte of a colour pair: 128 when fg > 15 (blink), plus fg mod 16,
// plus 16 x (bg mod 8).
constexpr std::uint8_t AttrOf(int fg, int bg) {
  return static_cast<std::uint8_t>((fg > 15 ? 128 : 0) + (((fg % 16) + 16) % 16) +
                                   16 * (((bg % 8) + 8) % 8));
}

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  // Cells, 1-based. Out-of-range places are clamped for reads and ignored for writes.
  Cell At(int row, int col) const;
  void Set(int row, int col, Cell c);
  std::uint8_t CharAt(int row, int col) const { return At(row, col).ch; }
  std::uint8_t AttrAt(int row, int col) const { return At(row, col).attr; }
  void SetAttr(int row, int col, std::uint8_t attr);

  // Current colours, as COLOR fg, bg sets them.
  void Color(int fg, int bg);
  void SetCurrentAttr(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t CurrentAttr() const { return attr_; }
  int Fg() const { return fg_; }
  int Bg() const { return bg_; }

  // Cursor.
  void Locate(int row, int col);
  int Row() const { return row_; }
  int Col() const { return col_; }
  void ShowCursor(bool on) { cursor_on_ = on; }
  bool CursorShown() const { return cursor_on_; }

  // PRINT text; at the cursor in the current attribute. The cursor advances;
  // text that passes column 80 continues on the next row; below row 25 it is cut.
  void Print(std::string_view cp437);
  void PrintAt(int row, int col, std::string_view cp437) {
    Locate(row, col);
    Print(cp437);
  }
  // PrintAt cut at column 80 instead of running on into the next row; a
  // column outside 1-80 prints nothing.
  void PrintClipped(int row, int col, std::string_view cp437) {
    if (col < 1 || col > kCols) return;
    PrintAt(row, col, cp437.substr(0, static_cast<std::size_t>(kCols + 1 - col)));
  }

  // CLS: every cell blank in the current attribute, cursor home.
  void Cls();
  // Rows 1..last_row move up n rows, as printing below the bottom scrolls
  // them; the rows freed at the bottom are blank in the current attribute.
  // The cursor stays where it is.
  void ScrollUp(int n, int last_row = kRows);

  // Blocks of h rows x w columns whose top-left cell is (row, col).
  std::vector<Cell> SaveBlock(int row, int col, int h, int w) const;
  void RestoreBlock(int row, int col, int h, int w, const std::vector<Cell>& cells);

  // Whole screen, for hand-over between programs and for tests.
  const std::array<Cell, kRows * kCols>& Cells() const { return cells_; }
  void SetCells(const std::array<Cell, kRows * kCols>& cells) { cells_ = cells; }

  // Row text as CP437 bytes (80 characters) and as UTF-8.
  std::string RowText(int row) const;
  std::string RowUtf8(int row) const;

 private:
  std::array<Cell, kRows * kCols> cells_{};
  std::uint8_t attr_ = 0x07;
  int fg_ = 7, bg_ = 0;
  int row_ = 1, col_ = 1;
  bool cursor_on_ = true;
};

}  // namespace qx
