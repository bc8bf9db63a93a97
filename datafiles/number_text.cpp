#include "datafiles/number_text.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/qxerror.h"
#include "platform/text.h"

namespace qx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads a number from the front of `text` (blanks skipped anywhere);
// `used` gets the characters consumed, 0 when there is no number.
DecimalText Scan(std::string_view text, std::size_t* used) {
  DecimalText d;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    d.negative = text[i] == '-';
    ++i;
  }
  bool any_digit = false, point = false;
  int exponent = 0;
  for (;; ++i) {
    skip();
    if (i >= text.size()) break;
    char c = text[i];
    if (IsDigit(c)) {
      any_digit = true;
      // Leading zeros are not stored, but those behind the point still lower the exponent: "0.05"
      // ends as digits "5" with exponent -2.
      if (d.digits.empty() && c == '0') {
        if (point) --exponent;
        continue;
      }
      if (static_cast<int>(d.digits.size()) < DecimalText::kMaxDigits) {
        d.digits.push_back(c);
        if (point) --exponent;
      } else {
        // The digit store is full. A dropped digit before the point still counts as a power of
        // ten; one behind it changes nothing in the scale.
        if (c != '0') d.inexact = true;
        if (!point) ++exponent;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // A second point also lands here, so "1.2.3" reads as 1.2 with three characters used.
      break;
    }
  }
  // A lone sign, a lone point or "E5" is no number, and whatever was gathered so far is discarded.
  if (!any_digit) {
    *used = 0;
    return DecimalText{};
  }
  std::size_t end_of_mantissa = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    auto skip_j = [&] {
      while (j < text.size() && IsBlank(text[j])) ++j;
    };
    skip_j();
    bool neg = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      neg = text[j] == '-';
      ++j;
    }
    long e = 0;
    for (;; ++j) {
      skip_j();
      if (j >= text.size() || !IsDigit(text[j])) break;
      // Stops growing at six digits, so a long exponent cannot overflow; its further digits are
      // still consumed as part of the number.
      if (e < 100000) e = e * 10 + (text[j] - '0');
    }
    // "1E" with no digits is 1 E0, as the runtime reads it.
    exponent += static_cast<int>(neg ? -e : e);
    end_of_mantissa = j;
  }
  *used = end_of_mantissa;
  // Drop trailing zeros of the digits into the exponent.
  while (!d.digits.empty() && d.digits.back() == '0') {
    // "1500" becomes digits "15" with exponent 2, so equal values have equal digits however they
    // were typed.
    d.digits.pop_back();
    ++exponent;
  }
  d.exponent = d.digits.empty() ? 0 : exponent;
  // Zero has a single form, without digits, exponent or sign; "-0" therefore reads as plain 0.
  if (d.digits.empty()) d.negative = false;
  return d;
}

// "digits" and a power of ten as plain text: fixed notation for moderate
// magnitudes, otherwise the runtime's E notation.
std::string Compose(bool negative, std::string_view digits, int exp10) {
  std::string out = negative ? "-" : "";
  if (digits.empty()) return "0";
  const int n = static_cast<int>(digits.size());
  // Digits "12345" with exp10 -2 give point 3 and the text "123.45".
  const int point = n + exp10;  // digits before the decimal point
  // The last fixed forms are 21 digits before the point and six zeros behind it: 1E-7 has point -6
  // and is written 0.0000001, while 1E-8 becomes "1E-8".
  if (point > 21 || point < -6) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out += digits.substr(1);
    }
    int e = point - 1;
    out += e < 0 ? "E-" : "E+";
    out += std::to_string(std::abs(e));
    return out;
  }
  if (point <= 0) {
    out += "0.";
    out.append(-point, '0');
    out += digits;
  } else if (point >= n) {
    out += digits;
    out.append(point - n, '0');
  } else {
    out += digits.substr(0, point);
    out += '.';
    out += digits.substr(point);
  }
  return out;
}

// Splits to_chars scientific output ("-1.2345e+02") into sign, digits, exponent.
DecimalText FromScientific(std::string_view s) {
  // The input must hold an 'e', as to_chars writes it for finite values; the exponent is read from
  // the character behind it.
  DecimalText d;
  d.negative = !s.empty() && s[0] == '-';
  if (d.negative) s.remove_prefix(1);
  std::size_t i = 0;
  for (; i < s.size() && s[i] != 'e'; ++i)
    if (IsDigit(s[i])) d.digits.push_back(s[i]);
  int e = std::atoi(std::string(s.substr(i + 1)).c_str());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits == "0") return DecimalText{};
  // The exponent moves from the first digit to the last: "1.2345e+02" has five digits, so 2 - 5 +
  // 1 = -2 and the value is 12345 * 10^-2.
  d.exponent = e - static_cast<int>(d.digits.size()) + 1;
  return d;
}

std::string TextOf(const DecimalText& d) { return Compose(d.negative, d.digits, d.exponent); }

template <typename T>
std::string Scientific(T v, int precision) {
  // `precision` counts significant digits, to_chars counts those behind the point, hence the minus
  // 1.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
  return std::string(buf, r.ptr);
}

template <typename T>
std::string ShortestScientific(T v) {
  // Without a precision to_chars gives the shortest text that reads back to the same T, so the
  // type matters: 0.1f gives 1e-01, but widened to double it would need many more digits.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return std::string(buf, r.ptr);
}

}  // namespace

DecimalText ParseDecimal(std::string_view text) {
  std::size_t used = 0;
  return Scan(text, &used);
}

double Val(std::string_view text) {
  DecimalText d = ParseDecimal(text);
  if (d.digits.empty()) return 0.0;
  // strtod gets a cleaned text without blanks, D exponents or a decimal point: "1 2D3" is passed
  // as "12e3". Having no point, it does not depend on the locale's decimal character.
  std::string s = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent);
  return std::strtod(s.c_str(), nullptr);
}

bool IsNumberText(std::string_view text) {
  std::size_t used = 0;
  Scan(text, &used);
  if (used == 0) return false;
  for (std::size_t i = used; i < text.size(); ++i)
    if (!IsBlank(text[i])) return false;
  return true;
}

DecimalText ShortestDecimal(double value) {
  if (value == 0) return {};
  return FromScientific(ShortestScientific(value));
}

DecimalText ShortestDecimal(float value) {
  if (value == 0) return {};
  return FromScientific(ShortestScientific(value));
}

std::string ShortestText(double value) {
  if (value == 0) return "0";
  return TextOf(ShortestDecimal(value));
}

bool SmallShortestDecimal(float value, SmallDecimal& out) {
  const float magnitude = std::fabs(value);
  if (!(magnitude < 131072.0f)) return false;
  // The nearest whole number of hundredths is the one: a whole number or
  // tenths that read back are its hundredths too (x * 100 is exact, and the
  // quotient of k / 100 the same double as that of k / 10 over 10).
  const double x = static_cast<double>(magnitude);
  // x * 100 below 2^52 rounded to a whole number as nearbyint does (the
  // addition rounds it in the current mode), without the library call.
  constexpr double kWhole = 4503599627370496.0;  // 2^52
  const double k = (x * 100 + kWhole) - kWhole;
  if (k == 0 || static_cast<float>(k / 100) != magnitude) return false;
  auto units = static_cast<long>(k);
  int places = 2;
  while (places > 0 && units % 10 == 0) {
    units /= 10;
    --places;
  }
  out.units = units;
  out.places = places;
  return true;
}

// ShortestText of a float without the intermediate texts: the same digits
// and layout as TextOf(ShortestDecimal(value)), built in the caller's buffer
// (qxdata dumps millions of them).
char* ShortestText(float value, char* out) {
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  if (SmallDecimal small; SmallShortestDecimal(value, small)) {
    const long whole = small.units;
    char* p = out;
    if (value < 0) *p++ = '-';
    if (small.places == 0) return std::to_chars(p, p + 24, whole).ptr;
    const long scale = small.places == 1 ? 10 : 100;
    const long units = whole / scale, part = whole % scale;
    if (units == 0) {
      *p++ = '0';
    } else {
      p = std::to_chars(p, p + 24, units).ptr;
    }
    *p++ = '.';
    if (scale == 100) {
      *p++ = static_cast<char>('0' + part / 10);
      if (part % 10) *p++ = static_cast<char>('0' + part % 10);
    } else {
      *p++ = static_cast<char>('0' + part);
    }
    return p;
  }
  char sci[48];
  const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  const char* p = sci;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[32];
  int n = 0;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (IsDigit(*p)) digits[n++] = *p;
  int e = 0;
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, e);
  while (n > 1 && digits[n - 1] == '0') --n;
  if (n == 1 && digits[0] == '0') {
    *out = '0';
    return out + 1;
  }
  const int point = e + 1;  // digits before the decimal point
  char* k = out;
  if (negative) *k++ = '-';
  if (point > 21 || point < -6) {
    *k++ = digits[0];
    if (n > 1) {
      *k++ = '.';
      for (int i = 1; i < n; ++i) *k++ = digits[i];
    }
    *k++ = 'E';
    *k++ = point - 1 < 0 ? '-' : '+';
    k = std::to_chars(k, k + 8, std::abs(point - 1)).ptr;
  } else if (point <= 0) {
    *k++ = '0';
    *k++ = '.';
    for (int i = 0; i < -point; ++i) *k++ = '0';
    for (int i = 0; i < n; ++i) *k++ = digits[i];
  } else if (point >= n) {
    for (int i = 0; i < n; ++i) *k++ = digits[i];
    for (int i = n; i < point; ++i) *k++ = '0';
  } else {
    for (int i = 0; i < point; ++i) *k++ = digits[i];
    *k++ = '.';
    for (int i = point; i < n; ++i) *k++ = digits[i];
  }
  return k;
}

std::string ShortestText(float value) {
  char out[kShortestTextRoom];
  return std::string(out, ShortestText(value, out));
}

std::string ShortestTextReadingBack(long double value, int max_digits,
                                    const std::function<bool(const std::string&)>& reads_back) {
  for (int p = 1; p < max_digits; ++p) {
    const std::string s = Scientific(value, p);
    if (reads_back(s)) return TextOf(FromScientific(s));
  }
  return TextOf(FromScientific(Scientific(value, max_digits)));
}

}  // namespace qx
