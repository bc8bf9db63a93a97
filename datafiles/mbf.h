// Microsoft Binary Format reals as the record files store them.
//
// Single, bytes b0..b3 in file order: b3 is the exponent (0 = the value 0,
// whatever the rest holds), bit 7 of b2 the sign, mantissa
// m = (b2 | 0x80) << 16 | b1 << 8 | b0, value = m * 2^(b3 - 152).
// Double, b0..b7: b7 exponent, sign in bit 7 of b6, 56-bit mantissa,
// value = m * 2^(b7 - 184).
//
// Decoding is exact and always finite (singles into double, doubles into the
// 64-bit-mantissa long double). Encoding rounds to nearest (ties to even);
// magnitudes below the smallest value become 0; beyond the largest, and NaN
// or infinity, are the overflow error 6.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

using MbfSingle = std::array<std::uint8_t, 4>;
using MbfDouble = std::array<std::uint8_t, 8>;

// (Defined here: the posting steps decode millions of figures.)
inline double DecodeMbfSingle(const std::uint8_t* b) {
  if (b[3] == 0) return 0.0;
  const std::uint32_t m = (std::uint32_t{b[2]} | 0x80u) << 16 | std::uint32_t{b[1]} << 8 | b[0];
  // m x 2^(exponent - 152), exactly: the power of two (2^-151 .. 2^103) is a
  // normal double made from its exponent bits, cheaper than ldexp.
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + b[3] - 152) << 52);
  const double v = static_cast<double>(m) * scale;
  return (b[2] & 0x80) ? -v : v;
}
long double DecodeMbfDouble(const std::uint8_t* bytes);
inline double DecodeMbfSingle(const MbfSingle& b) { return DecodeMbfSingle(b.data()); }
inline long double DecodeMbfDouble(const MbfDouble& b) { return DecodeMbfDouble(b.data()); }

// The overflow error 6 of encoding a single.
[[noreturn]] void ThrowMbfSingleOverflow();

// (Defined here too: a posting stores millions of figures.) The double's own
// bits rounded to 24 in integers: a value below 2^-128 (a double's
// subnormals and zeros of either sign among them) is 0.
inline MbfSingle EncodeMbfSingle(double value) {
  const auto u = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>(u >> 52 & 0x7ff);
  if (biased == 0x7ff) ThrowMbfSingleOverflow();  // NaN, infinity
  // 53 bits to 24: the lower 29 go, ties to even.
  const std::uint64_t m = std::uint64_t{1} << 52 | (u & ((std::uint64_t{1} << 52) - 1));
  std::uint64_t q = m >> 29;
  const std::uint64_t rest = m & ((std::uint64_t{1} << 29) - 1), half = std::uint64_t{1} << 28;
  if (rest > half || (rest == half && (q & 1))) ++q;
  int exponent = biased - 894;  // 2^(biased - 1023) as m x 2^(exponent - 152)
  if (q >> 24) {
    q >>= 1;
    ++exponent;
  }
  if (biased == 0 || exponent <= 0) return {};
  if (exponent > 255) ThrowMbfSingleOverflow();
  return {static_cast<std::uint8_t>(q), static_cast<std::uint8_t>(q >> 8),
          static_cast<std::uint8_t>((q >> 16 & 0x7f) | (u >> 63) << 7), static_cast<std::uint8_t>(exponent)};
}
MbfDouble EncodeMbfDouble(long double value);

// Decimal text straight to the format, rounded once to the format's 24 or
// 56 mantissa bits (never through an IEEE double): "0.1" as a double is
// cd cc cc cc cc cc 4c 7d. The text is read as by Val (number_text.h).
MbfSingle MbfSingleFromText(std::string_view text);
MbfDouble MbfDoubleFromText(std::string_view text);

// The largest magnitudes the formats hold.
double MbfSingleMax();
long double MbfDoubleMax();

// The shortest decimal text that reads back to the same stored value, of the
// value of an MBF single / double; the single's also written into `out`
// (kShortestTextRoom characters at least, number_text.h), its end returned.
std::string ShortestSingleText(double value_of_single);
std::string ShortestDoubleText(long double value_of_double);
char* ShortestSingleText(double value_of_single, char* out);

}  // namespace qx
