// Formatted printing through print masks (see masks.h for the mask
// language). A mask is cut into tokens once per call; numbers are rounded
// in decimal, on the shortest digits of the value, never in binary.
#include "datafiles/masks.h"

#include <cmath>
#include <vector>

#include "datafiles/number_text.h"
#include "platform/qxerror.h"

namespace qx {
namespace {

struct Token {
  enum Kind { kLiteral, kText, kFirstChar, kWhole, kNumber } kind = kLiteral;
  char literal = 0;
  int width = 0;      // text field: characters; number: places left of the point
  bool point = false;
  int decimals = 0;
  bool commas = false;
  bool dollar = false;
  bool stars = false;        // "**": blanks on the left become asterisks
  char lead_sign = 0;        // '+' before the field: the sign always shown before the number
  char trail_sign = 0;       // '+' or '-' after the field: the sign (or a blank) after it
};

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
    out.push_back(t);
  }
  return out;
}

// |value| rounded to `decimals` places, half away from zero, as the digits
// of value * 10^decimals (at least decimals + 1 of them).
std::string RoundedDigits(const DecimalText& d, int decimals) {
  std::string r;
  const int shift = d.exponent + decimals;
  if (d.digits.empty()) {
    r = "0";
  } else if (shift >= 0) {
    r = d.digits + std::string(shift, '0');
  } else {
    const int keep = static_cast<int>(d.digits.size()) + shift;
    bool up = keep >= 0 && d.digits[keep] >= '5';
    r = keep > 0 ? d.digits.substr(0, keep) : "0";
    if (up) {
      int i = static_cast<int>(r.size()) - 1;
      while (i >= 0 && r[i] == '9') r[i--] = '0';
      if (i < 0) r.insert(r.begin(), '1'); else ++r[i];
    }
  }
  std::size_t nz = r.find_first_not_of('0');
  r = nz == std::string::npos ? "0" : r.substr(nz);
  if (static_cast<int>(r.size()) < decimals + 1) r.insert(0, decimals + 1 - r.size(), '0');
  return r;
}

std::string FormatNumber(const Token& t, const UsingValue& v) {
  if (!std::isfinite(v.number())) throw QxError(err::Overflow, __LINE__);
  const DecimalText d = v.is_single() ? ShortestDecimal(static_cast<float>(v.number()))
                                      : ShortestDecimal(v.number());
  const std::string r = RoundedDigits(d, t.decimals);
  std::string whole = r.substr(0, r.size() - t.decimals);
  const std::string frac = r.substr(r.size() - t.decimals);
  if (t.commas) {
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ",");
  }
  std::string sign;
  if (t.lead_sign) sign = d.negative ? "-" : "+";
  else if (!t.trail_sign && d.negative) sign = "-";
  std::string trail;
  if (t.trail_sign == '+') trail = d.negative ? "-" : "+";
  if (t.trail_sign == '-') trail = d.negative ? "-" : " ";
  std::string left = sign + (t.dollar ? "$" : "");
  std::string right = (t.point ? "." + frac : "") + trail;
  const int width = t.width + (t.point ? 1 : 0) + t.decimals + (t.lead_sign || t.trail_sign ? 1 : 0);
  auto fits = [&](const std::string& s) { return static_cast<int>(s.size()) <= width; };
  std::string full = left + whole + right;
  std::string body;
  if (fits(full) && !(whole == "0" && t.width == 0)) {
    body = full;
  } else if (whole == "0" && t.point && fits(left + right)) {
    body = left + right;  // no room for the leading zero
  } else {
    return "%" + (t.width == 0 && whole == "0" && t.point ? left + right : full);
  }
  return std::string(width - body.size(), t.stars ? '*' : ' ') + body;
}

std::string FormatText(const Token& t, const UsingValue& v) {
  if (!v.is_text()) throw QxError(kTypeMismatch, __LINE__);
  const std::string& s = v.text();
  switch (t.kind) {
    case Token::kFirstChar: return s.empty() ? " " : s.substr(0, 1);
    case Token::kWhole: return s;
    default: {
      std::string out = s.substr(0, t.width);
      out.resize(t.width, ' ');
      return out;
    }
  }
}

}  // namespace

std::string FormatUsing(std::string_view mask, std::initializer_list<UsingValue> values) {
  return FormatUsing(mask, std::span<const UsingValue>(values.begin(), values.size()));
}

std::string FormatUsing(std::string_view mask, std::span<const UsingValue> values) {
  const std::vector<Token> tokens = Tokenize(mask);
  std::string out;
  std::size_t next = 0;
  bool any_field = false;
  for (;;) {
    for (const Token& t : tokens) {
      if (t.kind == Token::kLiteral) {
        out += t.literal;
        continue;
      }
      any_field = true;
      if (next == values.size()) return out;  // printing stops at a field without a value
      const UsingValue& v = values[next++];
      if (t.kind == Token::kNumber) {
        if (v.is_text()) throw QxError(kTypeMismatch, __LINE__);
        out += FormatNumber(t, v);
      } else {
        out += FormatText(t, v);
      }
    }
    // The mask starts over while values remain.
    if (!any_field || next == values.size()) return out;
  }
}

bool MaskShows(std::string_view mask, const UsingValue& value) {
  if (value.is_text() || !std::isfinite(value.number())) return false;
  // An overflow prints the whole number after "%", so it is always wider
  // than the field: the width of 0 through the same mask tells.
  return FormatUsing(mask, {value}).size() == FormatUsing(mask, {0.0}).size();
}

}  // namespace qx
