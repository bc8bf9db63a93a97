/*
 * Finds the font files, loads them with FreeType and wraps them as cairo faces, each with a table
 * from CP437 byte to glyph, so that drawing needs no lookup by character. ReportFonts does this at
 * its first call and keeps the outcome, failure included: a font installed later is found only
 * when the program starts again.
 */
#include "report/pdf_fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "platform/cp437.h"

namespace qx::report {

namespace {

// Where the systems keep DejaVu (Debian and Ubuntu first).
constexpr const char* kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/",
    "/usr/share/fonts/dejavu-sans-mono-fonts/", "/usr/share/fonts/truetype/", "/usr/local/share/fonts/",
};

std::optional<std::string> FontFile(std::string_view name) {
  for (const char* dir : kFontDirs) {
    std::string path = std::string(dir) + std::string(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return std::nullopt;
}

// The code point of a glyph's UTF-8 form.
char32_t CodePoint(std::string_view u) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
  if (u.empty()) return 0;
  if (b(0) < 0x80) return b(0);
  if (u.size() >= 2 && (b(0) & 0xE0) == 0xC0) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  // The block E2 96 88 gives 0x2000 + 0x580 + 0x08 = 0x2588. Longer forms give 0; no CP437
  // character needs one.
  if (u.size() >= 3 && (b(0) & 0xF0) == 0xE0) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  return 0;
}

bool Load(FT_Library lib, std::string_view file, MonoFace& out) {
  const std::optional<std::string> path = FontFile(file);
  if (!path) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path->c_str(), 0, &face) != 0) return false;
  // Code 0 is left out and keeps glyph 0.
  for (int code = 1; code < 256; ++code)
    out.glyph[code] = FT_Get_Char_Index(face, CodePoint(Cp437Glyph(static_cast<unsigned char>(code))));
  // Unscaled, the advance is in font units: 1233 in an em of 2048 gives 0.602. If 'M' cannot be
  // loaded, the default of 0.6 stays.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 'M'), FT_LOAD_NO_SCALE) == 0 && face->units_per_EM > 0)
    out.advance = static_cast<double>(face->glyph->advance.x) / face->units_per_EM;
  // The face lives as long as the program: its fonts are used by every PDF.
  out.face = cairo_ft_font_face_create_for_ft_face(face, 0);
  return cairo_font_face_status(out.face) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

const MonoFonts* ReportFonts() {
  static const std::optional<MonoFonts> fonts = []() -> std::optional<MonoFonts> {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return std::nullopt;
    MonoFonts f;
    if (!Load(lib, "DejaVuSansMono.ttf", f.regular)) return std::nullopt;
    if (!Load(lib, "DejaVuSansMono-Bold.ttf", f.bold)) f.bold = f.regular;
    return f;
  }();
  return fonts ? &*fonts : nullptr;
}

}  // namespace qx::report
