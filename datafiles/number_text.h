// Numbers as text: the runtime's decimal conversion of typed or stored text,
// and the shortest decimal forms of stored values.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qx {

// The leading numeric part of a text as a number, as the runtime's VAL reads
// it: blanks are skipped anywhere, then an optional sign, digits, an optional
// point and digits, an optional exponent (E or D); anything else ends the
// number, and text without a number reads 0.
double Val(std::string_view text);

// The same, exactly: sign, decimal digits (no leading zeros, "" for 0) and
// the power of ten, so that value = digits * 10^exponent. Digits beyond
// kMaxDigits are dropped into `inexact`.
struct DecimalText {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool inexact = false;  // nonzero digits were dropped
  static constexpr int kMaxDigits = 40;
};
DecimalText ParseDecimal(std::string_view text);

// Whether the whole text (blanks around it allowed) is one number as above.
bool IsNumberText(std::string_view text);

// The shortest decimal text that reads back to the same stored value.
std::string ShortestText(double value);   // of an IEEE double
std::string ShortestText(float value);    // of an IEEE float
// A whole number or one of one or two decimals below 2^17 (there floats lie
// closer than 0.01, so the one such decimal that reads back as the value is
// its shortest text): |value| = units / 10^places, units > 0. False for 0
// and for any other value.
struct SmallDecimal {
  long units = 0;
  int places = 0;
};
bool SmallShortestDecimal(float value, SmallDecimal& out);
// The same texts written into `out` (kShortestTextRoom characters at
// least); the end of the text is returned.
inline constexpr int kShortestTextRoom = 48;
char* ShortestText(float value, char* out);
// The text of the fewest significant digits (1 up to max_digits - 1) whose
// scientific form `reads_back` accepts, else the one of max_digits: the
// shortest text of a value that a format of its own reads back (the MBF
// texts, mbf.h).
std::string ShortestTextReadingBack(long double value, int max_digits,
                                    const std::function<bool(const std::string&)>& reads_back);
// The digits of ShortestText: 0 has none.
DecimalText ShortestDecimal(double value);
DecimalText ShortestDecimal(float value);

}  // namespace qx
