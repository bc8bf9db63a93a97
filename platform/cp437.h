// Code page 437: text stays in CP437 bytes inside the suite and becomes UTF-8
// only at the edges (terminal, printer, tools).
#pragma once
#include <string>
#include <string_view>

namespace qx {

// The glyph of a CP437 code as UTF-8 (codes 1-31 and 127 as the PC showed them).
std::string_view Cp437Glyph(unsigned char code);
std::string Cp437ToUtf8(std::string_view cp437);
// A Unicode code point's CP437 code, or -1 when the code page has none.
int UnicodeToCp437(char32_t cp);
// UTF-8 to CP437; characters without a CP437 form become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace qx
