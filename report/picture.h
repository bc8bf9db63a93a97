// Pictures on a report's page: in a PDF drawn with cairo, on a text printer
// printed as their text form. A report places one with Report::Draw, which
// keeps it on one page like a block of its height.
//
//   BarChart chart("Purchases by category, store 001", {{"MEAT", 1250.0}, {"PRODUCE", 310.5}});
//   report.Draw(chart);
//
//   CairoPicture logo(4, {"", "  (logo)", "", ""}, [](cairo_t* cr, const PictureBox& box) {
//     cairo_rectangle(cr, box.x, box.y, box.width, box.height);
//     cairo_stroke(cr);
//   });
//   report.Draw(logo);
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace qx::report {

// Where a picture goes on the page, in points from the page's top left: the
// report's width and the picture's lines. The page's monospaced font is set
// on the cairo context at the report's pitch, so cairo_show_text writes in
// the columns of the text around it (pitch points a character, line_height
// points a line).
struct PictureBox {
  double x = 0, y = 0, width = 0, height = 0;
  double pitch = 7.2, line_height = 12;
  double baseline = 9.2;  // from the top of a line to its text's baseline
};

class PdfPicture : public Picture {
 public:
  virtual void Paint(cairo_t* cr, const PictureBox& box) const = 0;
};

// A picture of the caller's own: its height, its text form and its painting.
class CairoPicture : public PdfPicture {
 public:
  using PaintFn = std::function<void(cairo_t*, const PictureBox&)>;
  CairoPicture(int lines, std::vector<std::string> text, PaintFn paint)
      : lines_(lines), text_(std::move(text)), paint_(std::move(paint)) {}
  int Lines() const override { return lines_; }
  std::vector<std::string> TextLines() const override;
  void Paint(cairo_t* cr, const PictureBox& box) const override;

 private:
  int lines_;
  std::vector<std::string> text_;
  PaintFn paint_;
};

// A horizontal bar chart: a title line, then one line per bar (its label,
// the bar scaled to the largest value, the value with two decimals), then
// an empty line. On a text printer the bars are block characters.
class BarChart : public PdfPicture {
 public:
  struct Bar {
    std::string label;  // CP437
    double value = 0;
  };
  BarChart(std::string title, std::vector<Bar> bars) : title_(std::move(title)), bars_(std::move(bars)) {}
  int Lines() const override { return static_cast<int>(bars_.size()) + 2; }
  std::vector<std::string> TextLines() const override;
  void Paint(cairo_t* cr, const PictureBox& box) const override;

 private:
  std::string title_;
  std::vector<Bar> bars_;
};

}  // namespace qx::report
