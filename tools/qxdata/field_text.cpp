#include "tools/qxdata/field_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "datafiles/masks.h"
#include "datafiles/mbf.h"
#include "datafiles/number_text.h"
#include "platform/cp437.h"
#include "platform/qxerror.h"
#include "platform/text.h"

namespace qx::qxdata {
namespace {

constexpr std::string_view kNulGlyph = "\xE2\x90\x80";  // U+2400 SYMBOL FOR NULL

// A cell quoted in a message: control bytes as the control pictures U+2400
// to U+241F and U+2421 (a NUL reads "␀", not as a blank).
std::string Shown(std::string_view cell) {
  std::string out;
  for (char ch : cell) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      const unsigned picture = c == 0x7F ? 0x2421 : 0x2400 + c;
      out += static_cast<char>(0xE0 | (picture >> 12));
      out += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (picture & 0x3F));
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cp437.size(); ++i) {
    if (i == cp437.size() || cp437[i] == '\0') {
      out += Cp437ToUtf8(cp437.substr(start, i - start));
      if (i < cp437.size()) out += kNulGlyph;
      start = i + 1;
    }
  }
  return out;
}

// UTF-8 to CP437; false when a character has no CP437 form.
bool FromUtf8(std::string_view utf8, std::string* cp437) {
  cp437->clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t nul = utf8.find(kNulGlyph, start);
    std::string_view part = utf8.substr(start, nul == std::string_view::npos ? nul : nul - start);
    std::string conv = Utf8ToCp437(part);
    // '?' stands for characters without a form; only real '?' may remain.
    std::size_t asked = 0, got = 0;
    for (char c : part) asked += c == '?';
    for (char c : conv) got += c == '?';
    if (asked != got) return false;
    *cp437 += conv;
    if (nul == std::string_view::npos) return true;
    *cp437 += '\0';
    start = nul + kNulGlyph.size();
  }
}

std::string FieldText(const Record& r, const FieldDef& f) {
  std::string out;
  AppendFieldText(out, r, f);
  return out;
}

void AppendFieldText(std::string& out, const Record& r, const FieldDef& f) {
  char buf[kShortestTextRoom];
  switch (f.type) {
    case FieldType::I:
      out.append(buf, std::to_chars(buf, buf + sizeof buf, r.Int(f.number)).ptr);
      return;
    case FieldType::S:
      out.append(buf, ShortestSingleText(
                          DecodeMbfSingle(reinterpret_cast<const std::uint8_t*>(r.bytes().data() + f.offset)), buf));
      return;
    case FieldType::D: out += ShortestDoubleText(r.DoubleExact(f.number)); return;
    default: {
      const std::string_view text = TrimRight(r.Slice(f.number));
      // Printable ASCII is the same in UTF-8.
      if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; }))
        out += text;
      else
        out += ToUtf8(text);
    }
  }
}

std::string MaskedText(const Record& r, const FieldDef& f) {
  if (f.mask.empty()) return FieldText(r, f);
  const bool numeric_mask = f.mask.find('#') != std::string_view::npos;
  UsingValue v = 0.0;
  switch (f.type) {
    case FieldType::I:
      // Two stored blanks are an unwritten integer: the browser shows 0.
      v = r.Slice(f.number).substr(0, 2) == "  " ? 0.0 : static_cast<double>(r.Int(f.number));
      break;
    case FieldType::S: v = r.Single(f.number); break;
    case FieldType::D: v = r.Double(f.number); break;
    default:
      // A text shown through a numeric mask (the hourly file's reserved
      // areas) shows its numeric value, as the record browser does.
      v = numeric_mask ? UsingValue(r.Number(f.number)) : UsingValue(r.Text(f.number));
      break;
  }
  if (numeric_mask == v.is_text()) return FieldText(r, f);  // a mask of the other kind
  return ToUtf8(FormatUsing(f.mask, {v}));
}

std::string EncodeCell(Record& r, const FieldDef& f, std::string_view cell) {
  if (IsTextType(f.type)) {
    std::string text;
    if (!FromUtf8(cell, &text)) return "a character has no form in the PC character set";
    if (static_cast<int>(text.size()) > f.size)
      return "text longer than the field's " + std::to_string(f.size) + " characters";
    r.SetText(f.number, text);
    return "";
  }
  if (!IsNumberText(cell)) return "\"" + Shown(cell) + "\" is not a number";
  // The value as a dump shows it: the stored bytes stay as they are (a
  // real with exponent 0 and other bytes set reads 0 and keeps its bytes).
  if (Trim(cell) == FieldText(r, f)) return "";
  try {
    r.SetFromText(f.number, cell);
  } catch (const QxError& e) {
    if (e.number() != err::Overflow) throw;
    if (f.type == FieldType::I) return Shown(cell) + " does not fit a 2-byte integer (-32768 to 32767)";
    return Shown(cell) + " is beyond the range of the field's real format";
  }
  return "";
}

}  // namespace qx::qxdata
