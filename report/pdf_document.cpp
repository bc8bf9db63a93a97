/*
 * Turns printer bytes into cairo drawing one line at a time. Feed sorts each byte into a control
 * code, part of an escape sequence or a character; Put gathers characters as cells where the print
 * head stands, and EndLine cuts them into runs for DrawRun. A page is opened by the first thing
 * drawn on it and shown when later output lies below it, at a form feed or by Finish. Finish
 * destroys the context, so Feed and Draw must come before it.
 */
#include "report/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/cp437.h"
#include "report/pdf_fonts.h"
#include "report/picture.h"

namespace qx::report {

namespace {

// In points, 72 to the inch: 80 columns of 7.2 and two margins make a page 612 wide, 66 lines of
// 12 and two margins make it 828 high.
constexpr double kMargin = 18;      // a quarter inch on every side
constexpr double kLineHeight = 12;  // 6 lines an inch
// A shade under the line's height: text readers count the empty lines
// between two lines from their distance in font heights.
constexpr double kFontHeight = 11.9;
constexpr double kBaseline = 9.2;  // from the top of a line

// Cairo delivers the file in pieces. The closure is the document's pdf_, which must keep its
// address as long as the surface lives.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Parameter bytes of the escape sequences passed over or read.
int ParametersOf(unsigned char command) {
  // A command not listed counts as having no parameter, so the byte after it is read as ordinary
  // input again.
  switch (command) {
    case '-': case '!': case 'W': case 'C': case 'x': case 'l': case 'Q': case 'J': case 'A':
    case '3': case 'N': case 'S': case 'U': case 'w': case 'k': case 't': case 'R': case 'p':
    case 'j': case 'a': case 'q':
      return 1;
    default:
      return 0;
  }
}

// The parameter may be the byte 1 or the digit '1'; anything else means off.
bool On(unsigned char n) { return n == 1 || n == '1'; }

}  // namespace

PdfDocument::PdfDocument(const PrintJob& job) : job_(job), fonts_(ReportFonts()) {
  if (!fonts_) throw std::runtime_error("the font DejaVu Sans Mono is not installed");
  // KeepOnPage subtracts the page length until the line fits, and with a length of 0 it would
  // never end.
  job_.columns = std::max(job_.columns, 1);
  job_.lines = std::max(job_.lines, 1);
  // This size is provisional: StartPage sets the width again from the pitch in use when a page
  // begins.
  surface_ = cairo_pdf_surface_create_for_stream(&Append, &pdf_, job_.columns * Pitch() + 2 * kMargin,
                                                 job_.lines * kLineHeight + 2 * kMargin);
  std::string title = job_.program + " " + job_.report;
  if (!job_.store.empty()) title += " store " + job_.store;
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "QX back-office suite");
  cr_ = cairo_create(surface_);
  // Characters stand exactly on their columns, unrounded.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr_, 0, 0, 0);
}

// After Finish both pointers are null; this frees a document given up before that. pdf_ is still
// alive here, should cairo write to it while closing.
PdfDocument::~PdfDocument() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

double PdfDocument::Pitch() const {
  double cpi = 10;
  // Fifteen wins over the other modes. Compressed gives 72 / 17.14 = 4.2 points, so 132 columns
  // take about 554.
  if (fifteen_) cpi = 15;
  else if (condensed_) cpi = elite_ ? 20 : 17.14;
  else if (elite_) cpi = 12;
  return 72.0 / cpi;
}

void PdfDocument::Feed(std::string_view cp437) {
  for (char c : cp437) {
    const auto b = static_cast<unsigned char>(c);
    // Tested first, so that a parameter byte of 10 or 12 is not taken for a line feed or form
    // feed. The state outlasts the call: a sequence may be split between two.
    if (in_escape_) {
      Escape(b);
      continue;
    }
    switch (b) {
      case '\r': x_ = 0; break;
      // The head also returns to the left margin, so LF alone and CR LF end a line alike.
      case '\n':
        EndLine();
        ++line_;
        x_ = 0;
        break;
      case '\f': EjectPage(); break;
      case '\b': x_ = std::max(0.0, x_ - Pitch()); break;
      case '\t': {
        const double p = Pitch();
        // The 0.01 keeps rounding from placing the head one column too far left. From column 3 the
        // stop is 8, five blanks; from column 8 it is 16.
        int column = static_cast<int>(std::floor(x_ / p + 0.01));
        for (const int stop = (column / 8 + 1) * 8; column < stop; ++column) Put(' ');
        break;
      }
      case 0x0F: condensed_ = true; break;
      case 0x12: condensed_ = false; break;
      case 0x1B:
        in_escape_ = true;
        command_ = 0;
        // -1 tells Escape that the next byte is the command itself.
        params_ = -1;
        break;
      default:
        if (b >= 32 && b != 127) Put(b);  // other control codes are passed over
    }
  }
}

void PdfDocument::Escape(unsigned char b) {
  // For ESC - 1, the '-' sets params_ to 1 and waits; the '1' counts it down to 0 and reaches the
  // switch as b. ESC E has no parameter and reaches it at once.
  if (params_ < 0) {
    command_ = b;
    params_ = ParametersOf(b);
    if (params_ > 0) return;
  } else if (command_ == 'C' && b == 0 && params_ == 1) {
    return;  // ESC C NUL n: the page length in inches follows
  } else if (--params_ > 0) {
    return;
  }
  in_escape_ = false;
  switch (command_) {
    case 'E': bold_ = true; break;
    case 'F': bold_ = false; break;
    case 'G': strike_ = true; break;
    case 'H': strike_ = false; break;
    case '-': underline_ = On(b); break;
    case 'M': elite_ = true; fifteen_ = false; break;
    case 'P': elite_ = false; fifteen_ = false; break;
    case 'g': fifteen_ = true; break;
    case 0x0F: condensed_ = true; break;
    // The byte sets all these modes together: 9 (1 + 8) gives bold elite and turns compressed,
    // double strike and underline off.
    case '!':
      elite_ = b & 1;
      condensed_ = b & 4;
      bold_ = b & 8;
      strike_ = b & 16;
      underline_ = b & 128;
      fifteen_ = false;
      break;
    case '@':
      bold_ = strike_ = underline_ = condensed_ = elite_ = fifteen_ = false;
      break;
    default: break;
  }
}

void PdfDocument::Put(unsigned char ch) {
  const Cell cell{ch, x_, Pitch(), bold_ || strike_, underline_};
  x_ += cell.pitch;
  // The usual case, at or right of the last cell's end; the 0.01 allows for rounding in the summed
  // positions.
  if (cells_.empty() || cell.x >= cells_.back().x + cells_.back().pitch - 0.01) {
    cells_.push_back(cell);
    return;
  }
  // Printed over what the line holds (after a backspace or a carriage
  // return): an underscore underlines, the same character again is bold,
  // anything else takes the place.
  for (Cell& c : cells_) {
    // Within half a cell's pitch counts as the same place: 3.6 points at 10 characters an inch.
    if (std::fabs(c.x - cell.x) >= c.pitch / 2) continue;
    // An underscore over a blank replaces it, so that a rule drawn over blanks is printed as
    // characters.
    if (ch == '_' && c.ch != ' ') c.underline = true;
    else if (ch == c.ch) c.bold = true;
    else c = cell;
    return;
  }
  // Keeps the cells in order of x, on which the test for appending and the runs of EndLine depend.
  cells_.insert(std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.x > cell.x; }), cell);
}

void PdfDocument::KeepOnPage() {
  while (line_ >= job_.lines) {
    if (page_open_) {
      cairo_show_page(cr_);
      ++pages_;
      page_open_ = false;
    }
    line_ -= job_.lines;
  }
}

// Cairo takes a new page size only before anything is drawn on the page, so later changes of pitch
// leave the width as it is.
void PdfDocument::StartPage(double pitch) {
  if (page_open_) return;
  cairo_pdf_surface_set_size(surface_, job_.columns * pitch + 2 * kMargin, job_.lines * kLineHeight + 2 * kMargin);
  page_open_ = true;
}

void PdfDocument::EjectPage() {
  EndLine();
  // After 66 lines ended by LF, line_ is 66: the full page is shown here, and the form feed then
  // ejects an empty one.
  KeepOnPage();
  StartPage(Pitch());  // a form feed on an empty page gives an empty page
  cairo_show_page(cr_);
  ++pages_;
  page_open_ = false;
  line_ = 0;
  x_ = 0;
}

void PdfDocument::UseFont(bool bold, double pitch) {
  const MonoFace& f = bold ? fonts_->bold : fonts_->regular;
  if (font_face_ == &f && font_pitch_ == pitch) return;
  cairo_set_font_face(cr_, f.face);
  cairo_matrix_t m;
  // Width and height scale apart: at 10 characters an inch the width is 7.2 / 0.6 = 12 for an
  // advance of 0.6. Compressed text gets narrower, not lower.
  cairo_matrix_init_scale(&m, pitch / f.advance, kFontHeight);
  cairo_set_font_matrix(cr_, &m);
  font_face_ = &f;
  font_pitch_ = pitch;
}

// Trailing blanks go unless underlined, so a line of plain blanks draws nothing and opens no page.
void PdfDocument::EndLine() {
  while (!cells_.empty() && cells_.back().ch == ' ' && !cells_.back().underline) cells_.pop_back();
  if (cells_.empty()) return;
  KeepOnPage();
  StartPage(cells_.front().pitch);
  // Runs of one look, side by side.
  std::size_t from = 0;
  // Goes one past the end to close the last run: five plain cells and three bold ones give [0, 5)
  // at i = 5 and [5, 8) at i = 8.
  for (std::size_t i = 1; i <= cells_.size(); ++i) {
    if (i < cells_.size()) {
      const Cell& a = cells_[i - 1];
      const Cell& b = cells_[i];
      if (a.bold == b.bold && a.underline == b.underline && a.pitch == b.pitch &&
          std::fabs(b.x - (a.x + a.pitch)) < 0.01)
        continue;
    }
    DrawRun(from, i);
    from = i;
  }
  cells_.clear();
}

void PdfDocument::DrawRun(std::size_t from, std::size_t to) {
  const Cell& first = cells_[from];
  const MonoFace& face = first.bold ? fonts_->bold : fonts_->regular;
  const double baseline = kMargin + line_ * kLineHeight + kBaseline;
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) {
    const Cell& c = cells_[i];
    utf8 += Cp437Glyph(c.ch);
    // Blanks need no glyph, but the run's ends do: a reader spreads the
    // run's text evenly between its first and its last glyph.
    if (c.ch != ' ' || i == from || i == to - 1) glyphs.push_back({face.glyph[c.ch], kMargin + c.x, baseline});
  }
  UseFont(first.bold, first.pitch);
  // The whole run is one cluster, so that its text (blanks included) goes
  // into the file as it was printed.
  cairo_text_cluster_t cluster{static_cast<int>(utf8.size()), static_cast<int>(glyphs.size())};
  cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), &cluster, 1, cairo_text_cluster_flags_t{});
  if (first.underline) {
    const Cell& last = cells_[to - 1];
    cairo_rectangle(cr_, kMargin + first.x, baseline + 1.5, last.x + last.pitch - first.x, 0.7);
    cairo_fill(cr_);
  }
}

void PdfDocument::Draw(const Picture& picture) {
  EndLine();
  // A picture that cannot paint itself goes through Feed as text and breaks across pages like
  // text.
  const auto* pdf = dynamic_cast<const PdfPicture*>(&picture);
  if (!pdf) {
    for (const std::string& line : picture.TextLines()) Feed(line + "\r\n");
    return;
  }
  const int n = picture.Lines();
  if (line_ > 0 && line_ + n > job_.lines) line_ = job_.lines;  // on the next page, whole
  KeepOnPage();
  const double pitch = Pitch();
  StartPage(pitch);
  // Set before cairo_save, so that cairo_restore brings back the font UseFont remembers, whatever
  // Paint selects.
  UseFont(false, pitch);
  PictureBox box;
  box.x = kMargin;
  box.y = kMargin + line_ * kLineHeight;
  box.width = job_.columns * pitch;
  box.height = n * kLineHeight;
  box.pitch = pitch;
  box.line_height = kLineHeight;
  box.baseline = kBaseline;
  cairo_save(cr_);
  pdf->Paint(cr_, box);
  cairo_restore(cr_);
  line_ += n;
  x_ = 0;
}

const std::string& PdfDocument::Finish() {
  // PdfPrinter calls this again after a failed file write and gets the same bytes.
  if (finished_) return pdf_;
  EndLine();
  if (page_open_) {
    cairo_show_page(cr_);
    ++pages_;
    page_open_ = false;
  }
  cairo_destroy(cr_);
  cr_ = nullptr;
  // Finishing writes the rest of the file through Append; the status has to be read before the
  // surface is destroyed.
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  finished_ = true;
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
  return pdf_;
}

}  // namespace qx::report
