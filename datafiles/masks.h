// Print masks: formatted printing as the runtime's PRINT USING does it.
//
//   #  .  ,      digit positions, the point, thousands commas (a comma inside
//                the field, before the point, is one more position; a comma
//                ending the field prints as it stands: "###," gives "  1,")
//   $$           a floating dollar sign just left of the number (two places)
//   **  **$      asterisks in place of the leading blanks (two places; with
//                the dollar sign three)
//   +            before or after a number field: the sign, + or -, always
//   -            after a number field: a minus after negative numbers, a
//                blank after others (so dates use "##_-##_-####")
//   \  \         text field of n + 2 characters (the first n + 2, padded)
//   !            the first character of a text ("" gives a blank)
//   &            the whole text
//   _            prints the next character as it stands
//   anything else prints as it stands.
// Numbers are right-aligned; a minus sign takes one place; rounding is half
// away from zero on the value's shortest decimal form (2.675 as a single
// shows 2.68 through "###.##"), and a negative value that rounds to zero
// keeps its sign (NOT_ENTERED shows "-0.00" through "#####.##"). A number
// too wide for its field is printed in full after "%". Several values go
// through one mask, the mask starting over when it runs out of fields;
// printing stops at the first field without a value. A text given to a
// number field, or a number to a text field, is QxError 13 (type mismatch).
#pragma once
#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qx {

// A value to print: a single (float), a double, or a text. The kind matters:
// the shortest decimal form of a single is shorter than that of the double
// holding the same value.
class UsingValue {
 public:
  UsingValue(float v) : v_(v) {}
  UsingValue(double v) : v_(v) {}
  // Whole numbers of any width print as doubles (characters are no numbers).
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  UsingValue(T v) : v_(static_cast<double>(v)) {}
  UsingValue(std::string_view v) : v_(std::string(v)) {}
  UsingValue(const std::string& v) : v_(v) {}
  UsingValue(const char* v) : v_(std::string(v)) {}
  // The text itself, not a copy: for a value printed while the text lives
  // (the values of one line, formatted at once).
  static UsingValue View(std::string_view v) { return UsingValue(ViewTag{}, v); }

  bool is_text() const { return v_.index() >= 2; }
  bool is_single() const { return std::holds_alternative<float>(v_); }
  std::string_view text() const {
    if (const auto* view = std::get_if<std::string_view>(&v_)) return *view;
    return std::get<std::string>(v_);
  }
  double number() const {
    return is_single() ? static_cast<double>(std::get<float>(v_)) : std::get<double>(v_);
  }

 private:
  struct ViewTag {};
  UsingValue(ViewTag, std::string_view v) : v_(v) {}
  std::variant<float, double, std::string, std::string_view> v_;
};

std::string FormatUsing(std::string_view mask, std::initializer_list<UsingValue> values);
std::string FormatUsing(std::string_view mask, std::span<const UsingValue> values);

// Whether the mask's first field shows the number within its width: a
// finite value that is not printed after "%".
bool MaskShows(std::string_view mask, const UsingValue& value);

// A mask cut into its fields once, for the many lines of a report printed
// through it: Format gives what FormatUsing gives with the same mask.
struct MaskToken;
class UsingMask {
 public:
  explicit UsingMask(std::string_view mask);
  ~UsingMask();
  UsingMask(const UsingMask&);
  UsingMask& operator=(const UsingMask&);
  std::string Format(std::initializer_list<UsingValue> values) const {
    return Format(std::span<const UsingValue>(values.begin(), values.size()));
  }
  std::string Format(std::span<const UsingValue> values) const;
  // What Format gives, added to `out` (a line built in a buffer kept from
  // line to line takes no memory of its own).
  void Append(std::string& out, std::initializer_list<UsingValue> values) const {
    Append(out, std::span<const UsingValue>(values.begin(), values.size()));
  }
  void Append(std::string& out, std::span<const UsingValue> values) const;

 private:
  std::vector<MaskToken> tokens_;
};

constexpr int kTypeMismatch = 13;

}  // namespace qx
