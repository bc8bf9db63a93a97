// A small model of a terminal for tests: it takes the bytes the terminal back
// end sends (cursor moves, SGR colours, UTF-8 text, autowrap off, the
// alternate screen) and keeps the grid of glyphs and DOS attributes a real
// terminal would show.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qx::testkit {

class VtScreen {
 public:
  struct Cell {
    std::string glyph = " ";
    int fg = -1, bg = -1;  // DOS colour numbers; -1 is the terminal's default
    bool blink = false;
  };

  VtScreen(int cols = 80, int rows = 25) : cols_(cols), rows_(rows), cells_(cols * rows) {}

  void Feed(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
      auto b = static_cast<unsigned char>(s[i]);
      if (b == 0x1b && i + 1 < s.size() && s[i + 1] == '[') {
        std::size_t j = i + 2;
        while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7e)) ++j;
        if (j >= s.size()) return;
        Csi(s.substr(i + 2, j - i - 2), s[j]);
        i = j + 1;
      } else if (b == '\r') {
        col_ = 1;
        ++i;
      } else if (b == '\n') {
        if (row_ < rows_) ++row_;
        ++i;
      } else if (b == '\a') {
        ++bells_;
        ++i;
      } else if (b < 32) {
        ++i;
      } else {
        std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        Ref(row_, col_) = Cell{std::string(s.substr(i, n)), fg_, bg_, blink_};
        if (col_ < cols_) ++col_;  // autowrap off: the last column is overwritten
        i += n;
      }
    }
  }

  const Cell& At(int row, int col) const { return cells_[(row - 1) * cols_ + (col - 1)]; }
  int Row() const { return row_; }
  int Col() const { return col_; }
  bool CursorShown() const { return cursor_shown_; }
  int Bells() const { return bells_; }
  std::string RowText(int row) const {
    std::string s;
    for (int c = 1; c <= cols_; ++c) s += At(row, c).glyph;
    return s;
  }

 private:
  Cell& Ref(int row, int col) { return cells_[(row - 1) * cols_ + (col - 1)]; }

  static std::vector<int> Params(std::string_view p) {
    std::vector<int> out;
    int v = -1;
    for (char c : p) {
      if (c >= '0' && c <= '9') v = (v < 0 ? 0 : v * 10) + (c - '0');
      else if (c == ';') { out.push_back(v); v = -1; }
    }
    out.push_back(v);
    return out;
  }

  void Csi(std::string_view p, char final_byte) {
    static constexpr int kDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI index -> DOS colour
    bool priv = !p.empty() && p[0] == '?';
    auto v = Params(priv ? p.substr(1) : p);
    auto arg = [&](std::size_t k, int dflt) { return k < v.size() && v[k] > 0 ? v[k] : dflt; };
    if (priv) {
      if (v[0] == 25) cursor_shown_ = final_byte == 'h';
      if (v[0] == 1049) Alternate(final_byte == 'h');
      return;
    }
    switch (final_byte) {
      case 'H': row_ = arg(0, 1); col_ = arg(1, 1); break;
      case 'C': col_ = std::min(cols_, col_ + arg(0, 1)); break;
      case 'J': for (auto& c : cells_) c = Cell{" ", fg_, bg_, false}; break;
      case 'm':
        for (int x : v) {
          if (x <= 0) { fg_ = -1; bg_ = -1; blink_ = false; }
          else if (x >= 30 && x <= 37) fg_ = kDos[x - 30];
          else if (x >= 90 && x <= 97) fg_ = 8 + kDos[x - 90];
          else if (x >= 40 && x <= 47) bg_ = kDos[x - 40];
          else if (x == 5) blink_ = true;
          else if (x == 25) blink_ = false;
        }
        break;
      default: break;
    }
  }

  // Entering the alternate screen keeps the normal one and its cursor aside
  // (the alternate one starts blank); leaving brings them back.
  void Alternate(bool enter) {
    if (enter == alternate_) return;
    alternate_ = enter;
    if (enter) {
      normal_ = cells_;
      normal_row_ = row_;
      normal_col_ = col_;
      for (auto& c : cells_) c = Cell{};
    } else {
      cells_ = normal_;
      row_ = normal_row_;
      col_ = normal_col_;
    }
  }

  int cols_, rows_;
  std::vector<Cell> cells_;
  bool alternate_ = false;
  std::vector<Cell> normal_;
  int normal_row_ = 1, normal_col_ = 1;
  int row_ = 1, col_ = 1;
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
  bool cursor_shown_ = true;
  int bells_ = 0;
};

}  // namespace qx::testkit
