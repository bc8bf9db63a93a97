// Formatted printing through print masks (see masks.h for the mask
// language). A mask is cut into tokens once per call (once for a UsingMask); numbers are rounded
// in decimal, on the shortest digits of the value, never in binary.
#include "datafiles/masks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/number_text.h"
#include "platform/qxerror.h"

namespace qx {

struct MaskToken {
  enum Kind { kLiteral, kText, kFirstChar, kWhole, kNumber } kind = kLiteral;
  std::string literal;  // the characters printed as they stand, one run of them
  int width = 0;      // text field: characters; number: places left of the point
  bool point = false;
  int decimals = 0;
  bool commas = false;
  bool dollar = false;
  bool stars = false;        // "**": blanks on the left become asterisks
  char lead_sign = 0;        // '+' before the field: the sign always shown before the number
  char trail_sign = 0;       // '+' or '-' after the field: the sign (or a blank) after it
};

namespace {

using Token = MaskToken;

bool IsFieldStart(std::string_view m, std::size_t i) {
  if (i >= m.size()) return false;
  const char next = i + 1 < m.size() ? m[i + 1] : 0;
  return m[i] == '#' || (m[i] == '.' && next == '#') || (m[i] == '$' && next == '$') ||
         (m[i] == '*' && next == '*');
}

std::vector<Token> Tokenize(std::string_view m) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < m.size()) {
    Token t;
    const char c = m[i];
    if (c == '_') {
      t.literal = i + 1 < m.size() ? m[i + 1] : '_';
      i += 2;
    } else if (c == '!') {
      t.kind = Token::kFirstChar;
      ++i;
    } else if (c == '&') {
      t.kind = Token::kWhole;
      ++i;
    } else if (c == '\\') {
      std::size_t j = i + 1;
      while (j < m.size() && m[j] == ' ') ++j;
      if (j < m.size() && m[j] == '\\') {
        t.kind = Token::kText;
        t.width = static_cast<int>(j - i + 1);
        i = j + 1;
      } else {
        t.literal = c;
        ++i;
      }
    } else if (IsFieldStart(m, i) || (c == '+' && IsFieldStart(m, i + 1))) {
      t.kind = Token::kNumber;
      if (m[i] == '+') {
        t.lead_sign = '+';
        ++i;
      }
      if (m.substr(i, 3) == "**$") {
        t.stars = t.dollar = true;
        t.width = 3;
        i += 3;
      } else if (m.substr(i, 2) == "**") {
        t.stars = true;
        t.width = 2;
        i += 2;
      } else if (m.substr(i, 2) == "$$") {
        t.dollar = true;
        t.width = 2;
        i += 2;
      }
      for (; i < m.size(); ++i) {
        if (m[i] == '#') {
          ++t.width;
        } else if (m[i] == ',' && i + 1 < m.size() && (m[i + 1] == '#' || m[i + 1] == ',' || m[i + 1] == '.')) {
          // A comma inside the field asks for thousands separators and is
          // one more place; a comma ending the field prints as it stands.
          t.commas = true;
          ++t.width;
        } else {
          break;
        }
      }
      if (i < m.size() && m[i] == '.') {
        t.point = true;
        for (++i; i < m.size() && m[i] == '#'; ++i) ++t.decimals;
      }
      if (!t.lead_sign && i < m.size() && (m[i] == '+' || m[i] == '-')) t.trail_sign = m[i++];
    } else {
      t.literal = c;
      ++i;
    }
    // Characters side by side print as one run.
    if (t.kind == Token::kLiteral && !out.empty() && out.back().kind == Token::kLiteral)
      out.back().literal += t.literal;
    else
      out.push_back(std::move(t));
  }
  return out;
}

// The shortest decimal digits of a value (no leading or trailing zeros,
// none for 0) and the power of ten of the last one, straight from the
// to_chars form, as ShortestDecimal gives them.
struct Digits {
  bool negative = false;
  char digits[24];
  int count = 0;
  int exponent = 0;
};

Digits ShortestDigits(const UsingValue& v) {
  Digits d;
  const double x = v.number();
  if (x == 0) return d;
  if (v.is_single()) {
    // The single's shortest text (ShortestText, quick for the usual
    // figures) read back into its digits and power of ten.
    char text[kShortestTextRoom];
    const char* end = ShortestText(static_cast<float>(x), text);
    const char* p = text;
    d.negative = *p == '-';
    if (d.negative) ++p;
    int after_point = -1, e = 0;
    for (; p < end && *p != 'E'; ++p) {
      if (*p == '.') {
        after_point = 0;
        continue;
      }
      if (d.count > 0 || *p != '0') d.digits[d.count++] = *p;
      if (after_point >= 0) ++after_point;
    }
    if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, e);
    d.exponent = e - std::max(after_point, 0);
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
      --d.count;
      ++d.exponent;
    }
    return d;
  }
  char sci[64];
  const auto r = v.is_single() ? std::to_chars(sci, sci + sizeof sci, static_cast<float>(x), std::chars_format::scientific)
                               : std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific);
  const char* p = sci;
  d.negative = *p == '-';
  if (d.negative) ++p;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int e = 0;
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, e);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  d.exponent = e - d.count + 1;
  return d;
}

// The digits of |value| rounded to a field's decimals, as the digits of
// value * 10^decimals: at least decimals + 1 of them (`pad` zeros in front
// of the `held` ones), no other leading zeros.
struct Rounded {
  const char* digits = nullptr;
  std::size_t held = 0;
  std::size_t pad = 0;

  std::size_t size() const { return pad + held; }
  char operator[](std::size_t i) const { return i < pad ? '0' : digits[i - pad]; }
  // Digits from..to written at p; returns the end.
  char* Copy(char* p, std::size_t from, std::size_t to) const {
    for (; from < pad && from < to; ++from) *p++ = '0';
    if (from >= to) return p;
    std::memcpy(p, digits + (from - pad), to - from);
    return p + (to - from);
  }
};

// Rounding half away from zero on the shortest digits, kept without taking
// memory for the usual widths.
class RoundedDigits {
 public:
  RoundedDigits(const Digits& d, int decimals) {
    const int shift = d.exponent + decimals;
    // One place more in front for a carry out of the first digit.
    const std::size_t room = static_cast<std::size_t>(std::max(d.count + std::max(shift, 0), 1)) + 1;
    char* p = local_;
    if (room > sizeof local_) {
      heap_.resize(room);
      p = heap_.data();
    }
    char* b = p + 1;
    std::size_t n = 0;
    if (d.count == 0) {
      b[n++] = '0';
    } else if (shift >= 0) {
      std::memcpy(b, d.digits, static_cast<std::size_t>(d.count));
      std::memset(b + d.count, '0', static_cast<std::size_t>(shift));
      n = static_cast<std::size_t>(d.count + shift);
    } else {
      const int keep = d.count + shift;
      const bool up = keep >= 0 && d.digits[keep] >= '5';
      if (keep > 0) {
        std::memcpy(b, d.digits, static_cast<std::size_t>(keep));
        n = static_cast<std::size_t>(keep);
      } else {
        b[n++] = '0';
      }
      if (up) {
        std::size_t i = n;
        while (i > 0 && b[i - 1] == '9') b[--i] = '0';
        if (i == 0) {
          *--b = '1';
          ++n;
        } else {
          ++b[i - 1];
        }
      }
    }
    while (n > 1 && b[0] == '0') {
      ++b;
      --n;
    }
    const auto least = static_cast<std::size_t>(decimals) + 1;
    rounded_ = {b, n, n < least ? least - n : 0};
  }
  RoundedDigits(const RoundedDigits&) = delete;
  RoundedDigits& operator=(const RoundedDigits&) = delete;

  const Rounded& rounded() const { return rounded_; }

 private:
  char local_[64];
  std::string heap_;  // for the rare value wider than local_
  Rounded rounded_;
};

constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000,
                                          1000000000000000000};

// The usual figure (a single of whole hundredths below 2^17, a whole double
// below 2^53, zero) rounded to `decimals` places in whole numbers: |value| *
// 10^decimals, rounded half away from zero on the dropped digits, as the
// digits of its shortest form give it. False for any other value.
bool ScaledWhole(const UsingValue& v, int decimals, std::uint64_t& scaled, bool& negative) {
  const double x = v.number();
  negative = false;
  if (x == 0) {
    scaled = 0;
    return true;
  }
  std::uint64_t units = 0;
  int places = 0;
  if (v.is_single()) {
    SmallDecimal small;
    if (!SmallShortestDecimal(static_cast<float>(x), small)) return false;
    units = static_cast<std::uint64_t>(small.units);
    places = small.places;
  } else {
    // Below 2^53 a whole double's shortest digits are those of the whole
    // number: its neighbours lie at most 1 away.
    const double magnitude = std::fabs(x);
    if (!(magnitude < 9007199254740992.0) || magnitude != std::trunc(magnitude)) return false;
    units = static_cast<std::uint64_t>(magnitude);
  }
  negative = x < 0;
  if (decimals >= places) {
    const int shift = decimals - places;
    if (shift >= static_cast<int>(std::size(kPowersOfTen))) return false;
    const std::uint64_t scale = kPowersOfTen[shift];
    if (units > UINT64_MAX / scale) return false;
    scaled = units * scale;
  } else {
    const std::uint64_t drop = kPowersOfTen[places - decimals];
    scaled = units / drop + (units % drop >= drop / 2 ? 1 : 0);
  }
  return true;
}

// The number field laid out from its rounded digits, written in one piece.
void PutNumber(std::string& out, const Token& t, bool negative, const Rounded& r) {
  const std::size_t whole = r.size() - static_cast<std::size_t>(t.decimals);  // digits left of the point
  const bool zero = whole == 1 && r[0] == '0';
  const std::size_t commas = t.commas && whole > 3 ? (whole - 1) / 3 : 0;
  char sign = 0, trail = 0;
  if (t.lead_sign) sign = negative ? '-' : '+';
  else if (!t.trail_sign && negative) sign = '-';
  if (t.trail_sign == '+') trail = negative ? '-' : '+';
  if (t.trail_sign == '-') trail = negative ? '-' : ' ';
  const std::size_t left = (sign ? 1 : 0) + (t.dollar ? 1 : 0);
  const std::size_t right = (t.point ? 1 + static_cast<std::size_t>(t.decimals) : 0) + (trail ? 1 : 0);
  const auto width = static_cast<std::size_t>(t.width + (t.point ? 1 : 0) + t.decimals +
                                              (t.lead_sign || t.trail_sign ? 1 : 0));
  const std::size_t full = left + whole + commas + right;
  // Within the width; a zero without room for its leading zero; or the
  // whole number after "%".
  const bool fits = full <= width && !(zero && t.width == 0);
  const bool bare_zero = !fits && zero && t.point && left + right <= width;
  const bool show_whole = fits || !(bare_zero || (t.width == 0 && zero && t.point));
  const std::size_t size = fits || bare_zero ? width : 1 + left + (show_whole ? whole + commas : 0) + right;
  const std::size_t at = out.size();
  out.resize(at + size);
  char* p = out.data() + at;
  const char fill = t.stars ? '*' : ' ';
  if (fits) p = std::fill_n(p, width - full, fill);
  else if (bare_zero) p = std::fill_n(p, width - left - right, fill);
  else *p++ = '%';
  if (sign) *p++ = sign;
  if (t.dollar) *p++ = '$';
  if (show_whole) {
    if (commas == 0) {
      p = r.Copy(p, 0, whole);
    } else {
      for (std::size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) *p++ = ',';
        *p++ = r[i];
      }
    }
  }
  if (t.point) {
    *p++ = '.';
    p = r.Copy(p, whole, r.size());
  }
  if (trail) *p++ = trail;
}

void AppendNumber(std::string& out, const Token& t, const UsingValue& v) {
  if (!std::isfinite(v.number())) throw QxError(err::Overflow, __LINE__);
  std::uint64_t scaled = 0;
  bool negative = false;
  if (ScaledWhole(v, t.decimals, scaled, negative)) {
    char digits[24];
    const auto n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
    const auto least = static_cast<std::size_t>(t.decimals) + 1;
    PutNumber(out, t, negative, {digits, n, n < least ? least - n : 0});
    return;
  }
  const Digits d = ShortestDigits(v);
  const RoundedDigits r(d, t.decimals);
  PutNumber(out, t, d.negative, r.rounded());
}

void AppendText(std::string& out, const Token& t, const UsingValue& v) {
  if (!v.is_text()) throw QxError(kTypeMismatch, __LINE__);
  const std::string_view s = v.text();
  switch (t.kind) {
    case Token::kFirstChar:
      out += s.empty() ? ' ' : s[0];
      return;
    case Token::kWhole:
      out += s;
      return;
    default: {
      const auto width = static_cast<std::size_t>(t.width);
      out.append(s.substr(0, width));
      if (s.size() < width) out.append(width - s.size(), ' ');
    }
  }
}

}  // namespace

std::string FormatUsing(std::string_view mask, std::initializer_list<UsingValue> values) {
  return FormatUsing(mask, std::span<const UsingValue>(values.begin(), values.size()));
}

std::string FormatUsing(std::string_view mask, std::span<const UsingValue> values) {
  return UsingMask(mask).Format(values);
}

UsingMask::UsingMask(std::string_view mask) : tokens_(Tokenize(mask)) {}
UsingMask::~UsingMask() = default;
UsingMask::UsingMask(const UsingMask&) = default;
UsingMask& UsingMask::operator=(const UsingMask&) = default;

std::string UsingMask::Format(std::span<const UsingValue> values) const {
  std::string out;
  Append(out, values);
  return out;
}

void UsingMask::Append(std::string& out, std::span<const UsingValue> values) const {
  std::size_t next = 0;
  bool any_field = false;
  for (;;) {
    for (const Token& t : tokens_) {
      if (t.kind == Token::kLiteral) {
        out += t.literal;
        continue;
      }
      any_field = true;
      if (next == values.size()) return;  // printing stops at a field without a value
      const UsingValue& v = values[next++];
      if (t.kind == Token::kNumber) {
        if (v.is_text()) throw QxError(kTypeMismatch, __LINE__);
        AppendNumber(out, t, v);
      } else {
        AppendText(out, t, v);
      }
    }
    // The mask starts over while values remain.
    if (!any_field || next == values.size()) return;
  }
}

bool MaskShows(std::string_view mask, const UsingValue& value) {
  if (value.is_text() || !std::isfinite(value.number())) return false;
  // An overflow prints the whole number after "%", so it is always wider
  // than the field: the width of 0 through the same mask tells.
  return FormatUsing(mask, {value}).size() == FormatUsing(mask, {0.0}).size();
}

}  // namespace qx
