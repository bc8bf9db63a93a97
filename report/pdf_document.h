// One report as a PDF, drawn as the line printer printed it: the bytes the
// printer takes (CP437 text, CR, LF, form feeds, the printer's codes) are
// read as a printer reads them and laid on pages of the report's width and
// length, in a monospaced font embedded in the file.
//
// The page: the report's columns at the pitch in use when the page begins
// (10 characters an inch; 12 in elite, 17.14 compressed (SI), 20 compressed
// elite, 15), 6 lines an inch, lines-a-page lines high (66 lines: 11 inches),
// and a quarter-inch margin on every side. A form feed ends a page, and so does
// printing past the last line; the end of the report ends the last page when
// anything was printed on it. ESC E / ESC F (and ESC G / ESC H) print bold,
// ESC - 1 / ESC - 0 underline, ESC ! n selects the modes by its bits, ESC @
// resets; other codes are passed over.
//
// The text is real text: each line carries its characters as they were sent
// (blanks included), so a PDF reader's text and `pdftotext -layout` give back
// the printed lines.
#pragma once
#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace qx::report {

struct MonoFonts;

class PdfDocument {
 public:
  // Throws QxError 25 when the font is not installed.
  explicit PdfDocument(const PrintJob& job);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void Feed(std::string_view cp437);
  void Draw(const Picture& picture);
  // Ends the last page and the document; the PDF. Nothing may follow.
  const std::string& Finish();
  int Pages() const { return pages_; }

 private:
  struct Cell {
    unsigned char ch;
    double x;  // from the left margin, in points
    double pitch;
    bool bold, underline;
  };

  double Pitch() const;
  void Put(unsigned char ch);
  void Escape(unsigned char b);
  void EndLine();
  void EjectPage();
  // Starts the page when nothing is drawn on it yet, at this pitch.
  void StartPage(double pitch);
  // Moves to the next page while the line lies below this one.
  void KeepOnPage();
  // Cells [from, to) of the line: one look, side by side.
  void DrawRun(std::size_t from, std::size_t to);
  void UseFont(bool bold, double pitch);

  PrintJob job_;
  const MonoFonts* fonts_;
  std::string pdf_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool finished_ = false;

  // The printer's modes.
  bool bold_ = false, strike_ = false, underline_ = false;
  bool condensed_ = false, elite_ = false, fifteen_ = false;
  // An escape sequence being read: the command, the parameter bytes left.
  bool in_escape_ = false;
  unsigned char command_ = 0;
  int params_ = 0;

  // The place of the print head and what the current line holds.
  int line_ = 0;
  double x_ = 0;
  std::vector<Cell> cells_;
  bool page_open_ = false;  // something is drawn on the current page
  int pages_ = 0;
  // The font set on the context last.
  const void* font_face_ = nullptr;
  double font_pitch_ = 0;
};

}  // namespace qx::report
