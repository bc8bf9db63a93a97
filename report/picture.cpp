/*
 * Gives each picture its two forms, lines of text and cairo drawing. BarChart lays out label, bar
 * and value alike in both and scales its bars with Largest and Share; the text form is 80 columns
 * wide, the painted one as wide as its box. TextLines must return as many lines as Lines()
 * promises, because page breaks are reckoned from that number.
 */
#include "report/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp437.h"

namespace qx::report {

namespace {

constexpr int kLabelColumns = 20;  // the label, then a blank
constexpr int kValueColumns = 13;  // a blank, then the value in 12
constexpr int kTextColumns = 80;   // the width of the text form
constexpr unsigned char kBlock = 219;

// Cuts as well as pads: a label of 25 characters keeps its first 20.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Twelve is the least width, not a limit: a longer number runs past its column.
std::string ValueText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%12.2f", v);
  return buf;
}

// Starting from 0, a chart without positive values gives 0, which Share turns into empty bars
// instead of dividing by it.
double Largest(const std::vector<BarChart::Bar>& bars) {
  double m = 0;
  for (const BarChart::Bar& b : bars) m = std::max(m, b.value);
  return m;
}

// The part of the bar columns a value fills, 0 to 1.
double Share(double value, double largest) {
  // Written as negations so that a NaN also gives 0.
  if (!(value > 0) || !(largest > 0)) return 0;
  return std::min(1.0, value / largest);
}

void ShowAt(cairo_t* cr, const PictureBox& box, int line, int column, const std::string& cp437) {
  cairo_move_to(cr, box.x + column * box.pitch, box.y + line * box.line_height + box.baseline);
  cairo_show_text(cr, Cp437ToUtf8(cp437).c_str());
}

}  // namespace

std::vector<std::string> CairoPicture::TextLines() const {
  std::vector<std::string> lines = text_;
  lines.resize(static_cast<std::size_t>(std::max(lines_, 0)));
  return lines;
}

void CairoPicture::Paint(cairo_t* cr, const PictureBox& box) const {
  if (paint_) paint_(cr, box);
}

std::vector<std::string> BarChart::TextLines() const {
  std::vector<std::string> lines{title_};
  // 80 - 20 - 1 - 13 = 46 columns. With a largest value of 1250, 310.5 fills 0.2484 of them: 11.4,
  // rounded to 11 blocks.
  const int bar_columns = kTextColumns - kLabelColumns - 1 - kValueColumns;
  const double largest = Largest(bars_);
  for (const Bar& b : bars_) {
    const int n = static_cast<int>(std::lround(Share(b.value, largest) * bar_columns));
    lines.push_back(Padded(b.label, kLabelColumns) + " " +
                    Padded(std::string(static_cast<std::size_t>(n), static_cast<char>(kBlock)),
                           static_cast<std::size_t>(bar_columns)) +
                    " " + ValueText(b.value));
  }
  lines.emplace_back();
  return lines;
}

void BarChart::Paint(cairo_t* cr, const PictureBox& box) const {
  // Rounded, because a quotient just under 80 would otherwise lose a column.
  const int columns = static_cast<int>(box.width / box.pitch + 0.5);
  const int bar_columns = std::max(1, columns - kLabelColumns - 1 - kValueColumns);
  const double largest = Largest(bars_);
  ShowAt(cr, box, 0, 0, title_);
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    const Bar& b = bars_[i];
    const int line = static_cast<int>(i) + 1;
    ShowAt(cr, box, line, 0, Padded(b.label, kLabelColumns));
    // Two points stay free above and below, which keeps neighbouring bars apart.
    const double top = box.y + line * box.line_height + 2;
    const double left = box.x + (kLabelColumns + 1) * box.pitch;
    const double width = Share(b.value, largest) * bar_columns * box.pitch;
    cairo_rectangle(cr, left, top, width, box.line_height - 4);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_fill(cr);
    // Back to black, or the value and the next label would be drawn in the bar's grey.
    cairo_set_source_rgb(cr, 0, 0, 0);
    ShowAt(cr, box, line, kLabelColumns + 1 + bar_columns, " " + ValueText(b.value));
  }
}

}  // namespace qx::report
