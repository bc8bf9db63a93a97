#include "platform/terminal_painter.h"

#include "platform/cp437.h"

namespace qx {

namespace {

void AppendNumber(std::string& out, int n) {
  if (n >= 10) AppendNumber(out, n / 10);
  out.push_back(static_cast<char>('0' + n % 10));
}

// SGR parameters of a foreground 0-15 (8-15 the bright colours).
void AppendFg(std::string& out, int fg) {
  AppendNumber(out, (fg & 8 ? 90 : 30) + AnsiColor(fg & 7));
}

void AppendBg(std::string& out, int bg) { AppendNumber(out, 40 + AnsiColor(bg & 7)); }

int Fg(std::uint8_t a) { return a & 15; }
int Bg(std::uint8_t a) { return (a >> 4) & 7; }
bool Blink(std::uint8_t a) { return (a & 128) != 0; }

// A blank cell looks the same whatever its foreground: its background is what shows.
bool LooksSame(Cell a, Cell b) {
  if (a == b) return true;
  return a.ch == b.ch && (a.ch == ' ' || a.ch == 0 || a.ch == 255) && Bg(a.attr) == Bg(b.attr) &&
         !Blink(a.attr) && !Blink(b.attr);
}

constexpr int kMaxGapRewrite = 4;  // unchanged cells rewritten instead of a cursor move

}  // namespace

std::string SgrOf(std::uint8_t attr) {
  std::string out = "\x1b[0;";
  AppendFg(out, Fg(attr));
  out.push_back(';');
  AppendBg(out, Bg(attr));
  if (Blink(attr)) out += ";5";
  out.push_back('m');
  return out;
}

std::string SmallTerminalMessage(int cols, int rows) {
  std::string msg = "The suite needs a terminal of at least 80 columns and 25 rows; this one has ";
  AppendNumber(msg, cols < 0 ? 0 : cols);
  msg += " x ";
  AppendNumber(msg, rows < 0 ? 0 : rows);
  msg += ". Please enlarge the window.";
  // Lines broken between words; only a word longer than a line is cut by the
  // terminal's own wrapping.
  std::string out, line;
  std::size_t start = 0;
  while (start < msg.size()) {
    std::size_t end = msg.find(' ', start);
    if (end == std::string::npos) end = msg.size();
    const std::string word = msg.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && cols > 0 && static_cast<int>(line.size() + 1 + word.size()) > cols) {
      out += line + "\r\n";
      line.clear();
    }
    if (!line.empty()) line.push_back(' ');
    line += word;
  }
  return out + line;
}

void TerminalPainter::Assume(const std::array<Cell, Screen::kRows * Screen::kCols>& cells) {
  shadow_ = cells;
  shadow_valid_ = true;
  cursor_known_ = false;
  attr_known_ = false;
  cursor_shown_ = -1;
}

void TerminalPainter::MoveTo(std::string& out, int row, int col) {
  if (cursor_known_ && row == row_ && col == col_) return;
  if (cursor_known_ && row == row_ && col > col_ && col_ <= Screen::kCols) {
    // Forward on the same row: CUF is shorter than CUP.
    out += "\x1b[";
    if (col - col_ > 1) AppendNumber(out, col - col_);
    out.push_back('C');
  } else if (cursor_known_ && row == row_ + 1 && col == 1) {
    out += "\r\n";
  } else {
    out += "\x1b[";
    if (row != 1 || col != 1) {
      AppendNumber(out, row);
      if (col != 1) {
        out.push_back(';');
        AppendNumber(out, col);
      }
    }
    out.push_back('H');
  }
  row_ = row;
  col_ = col;
  cursor_known_ = true;
}

void TerminalPainter::SetAttr(std::string& out, std::uint8_t attr) {
  if (attr_known_ && attr == attr_) return;
  if (!attr_known_ || (Blink(attr_) && !Blink(attr))) {
    out += SgrOf(attr);
  } else {
    // Only the parts that differ.
    out += "\x1b[";
    bool sep = false;
    if (Fg(attr) != Fg(attr_)) {
      AppendFg(out, Fg(attr));
      sep = true;
    }
    if (Bg(attr) != Bg(attr_)) {
      if (sep) out.push_back(';');
      AppendBg(out, Bg(attr));
      sep = true;
    }
    if (Blink(attr) && !Blink(attr_)) {
      if (sep) out.push_back(';');
      out.push_back('5');
    }
    out.push_back('m');
  }
  attr_ = attr;
  attr_known_ = true;
}

std::string TerminalPainter::Paint(const Screen& screen) {
  std::string out;
  const auto& cells = screen.Cells();
  const bool full = !shadow_valid_;
  if (full) out += "\x1b[H";
  for (int r = 1; r <= Screen::kRows; ++r) {
    int c = 1;
    while (c <= Screen::kCols) {
      int i = (r - 1) * Screen::kCols + (c - 1);
      if (!full && LooksSame(cells[i], shadow_[i])) {
        ++c;
        continue;
      }
      // A short run of unchanged cells in the current colours since the
      // cursor: rewriting them is cheaper than moving over them.
      if (cursor_known_ && row_ == r && col_ < c && c - col_ <= kMaxGapRewrite && attr_known_) {
        bool same_attr = true;
        for (int g = col_; g < c; ++g)
          if (cells[(r - 1) * Screen::kCols + (g - 1)].attr != attr_) same_attr = false;
        if (same_attr) {
          for (int g = col_; g < c; ++g) {
            int k = (r - 1) * Screen::kCols + (g - 1);
            out += Cp437Glyph(cells[k].ch);
            shadow_[k] = cells[k];
          }
          col_ = c;
        }
      }
      MoveTo(out, r, c);
      SetAttr(out, cells[i].attr);
      out += Cp437Glyph(cells[i].ch);
      shadow_[i] = cells[i];
      // Past the last column the cursor's place depends on the terminal's
      // wrap mode; only CR LF or an absolute move are safe from there.
      ++col_;
      ++c;
    }
  }
  shadow_valid_ = true;
  int want_shown = screen.CursorShown() ? 1 : 0;
  if (want_shown) MoveTo(out, screen.Row(), screen.Col());
  if (want_shown != cursor_shown_) {
    out += want_shown ? "\x1b[?25h" : "\x1b[?25l";
    cursor_shown_ = want_shown;
  }
  return out;
}

}  // namespace qx
