// The monospaced font of the PDF pages: DejaVu Sans Mono, which has every
// character of code page 437 (box and block characters, arrows, the check
// mark), in its regular and bold faces, embedded in every PDF.
#pragma once
#include <cairo.h>

namespace qx::report {

struct MonoFace {
  cairo_font_face_t* face = nullptr;
  unsigned long glyph[256] = {};  // the glyph of each CP437 code (0: none)
  double advance = 0.6;           // the width of every character, in ems
};

struct MonoFonts {
  MonoFace regular;
  MonoFace bold;  // the regular face again when the bold one is missing
};

// Loaded once from the usual font directories; nullptr when the font is not
// installed.
const MonoFonts* ReportFonts();

}  // namespace qx::report
