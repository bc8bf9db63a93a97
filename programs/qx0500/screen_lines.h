// Lines printed down the screen one under the other from a starting row, as
// the transfer and the zeroing report their progress; below row 24 the rows
// scroll up.
#pragma once
#include <string_view>

namespace qx::qx0500 {

class ScreenLines {
 public:
  explicit ScreenLines(int first_row) : row_(first_row) {}
  // The text from column 1 of the next row.
  void Line(std::string_view text);
  int row() const { return row_; }

 private:
  int row_;
};

}  // namespace qx::qx0500
