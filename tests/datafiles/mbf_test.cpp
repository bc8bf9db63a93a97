/*
 * Pins the byte form of 4-byte and 8-byte floating-point numbers: values and decimal texts are
 * encoded and compared as hex strings, and bytes are decoded back to values. Fixed tables cover
 * exact patterns, rounding and the limits of the range; seeded random patterns then go through
 * decoding and encoding, and through shortest texts and back. Bytes are listed in storage order,
 * with the exponent last and the sign in the top bit of the byte before it.
 */
#include "datafiles/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "datafiles/number_text.h"
#include "platform/qxerror.h"
#include "support/error_of.h"

namespace qx {
namespace {

std::string Hex(const std::uint8_t* b, int n) {
  std::string s;
  // Exactly the longest piece: a space, two hex digits and the terminating zero.
  char buf[4];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", b[i]);
    s += buf;
  }
  return s;
}
std::string Hex(const MbfSingle& b) { return Hex(b.data(), 4); }
std::string Hex(const MbfDouble& b) { return Hex(b.data(), 8); }

using testkit::ErrorOf;

// 10.0 is 0.625 * 2^4: the last byte is 128 + 4 = 0x84, and the mantissa's top byte 0xa0 gives its
// leading 1 up to the sign bit, leaving 0x20.
TEST(Mbf, SingleBytesAndValues) {
  struct {
    double value;
    const char* bytes;
  } cases[] = {
      {1.0, "00 00 00 81"},          {-1.0, "00 00 80 81"},
      {0.5, "00 00 00 80"},          {10.0, "00 00 20 84"},
      {-0.0001, "17 b7 d1 73"},      {0.0, "00 00 00 00"},
      {0.1, "cd cc 4c 7d"},          {std::ldexp(1.0, -128), "00 00 00 01"},
      {std::ldexp(16777215.0, 103), "ff ff 7f ff"},  // the largest single
      {-std::ldexp(16777215.0, 103), "ff ff ff ff"},
      {-std::ldexp(1.0, -128), "00 00 80 01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(EncodeMbfSingle(c.value)), c.bytes) << c.value;
    MbfSingle b = EncodeMbfSingle(c.value);
    // 0.1 and -0.0001 lose bits when encoded, so the expected value is first cut to a float, which
    // keeps the same 24 bits and still holds 2^-128 exactly.
    EXPECT_EQ(DecodeMbfSingle(b), static_cast<double>(static_cast<float>(c.value))) << c.value;
  }
}

TEST(Mbf, DoubleBytesAndValues) {
  struct {
    // The largest value has the mantissa 2^56 - 1, which a 53-bit double would round up to 2^56;
    // the table and the exact comparison after decoding need the wider type.
    long double value;
    const char* bytes;
  } cases[] = {
      {1.0L, "00 00 00 00 00 00 00 81"},
      {-1.0L, "00 00 00 00 00 00 80 81"},
      {-2.5L, "00 00 00 00 00 00 a0 82"},
      {0.0L, "00 00 00 00 00 00 00 00"},
      {std::ldexp(72057594037927935.0L, 71), "ff ff ff ff ff ff 7f ff"},  // the largest double
      {-std::ldexp(72057594037927935.0L, 71), "ff ff ff ff ff ff ff ff"},
      {std::ldexp(1.0L, -128), "00 00 00 00 00 00 00 01"},  // the smallest double
      {-std::ldexp(1.0L, -128), "00 00 00 00 00 00 80 01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(EncodeMbfDouble(c.value)), c.bytes);
    EXPECT_EQ(DecodeMbfDouble(EncodeMbfDouble(c.value)), c.value);
  }
  EXPECT_EQ(MbfDoubleMax(), std::ldexp(72057594037927935.0L, 71));
  EXPECT_EQ(MbfSingleMax(), std::ldexp(16777215.0, 103));
}

// A last byte of 0 alone makes the value zero, even with the sign bit set, as it is in both
// patterns.
TEST(Mbf, ExponentZeroIsZeroWhateverTheRest) {
  const MbfSingle s = {0xff, 0x12, 0x80, 0x00};
  const MbfDouble d = {0xff, 1, 2, 3, 4, 5, 0xff, 0x00};
  EXPECT_EQ(DecodeMbfSingle(s), 0.0);
  EXPECT_EQ(DecodeMbfDouble(d), 0.0L);
}

TEST(Mbf, EncodingRoundsToNearestTiesToEven) {
  const double one = 1.0, ulp = std::ldexp(1.0, -23);  // a unit in the last place at 1
  EXPECT_EQ(Hex(EncodeMbfSingle(one + ulp / 2)), "00 00 00 81");       // tie: stays even
  EXPECT_EQ(Hex(EncodeMbfSingle(one + 3 * ulp / 2)), "02 00 00 81");   // tie: up to even
  EXPECT_EQ(Hex(EncodeMbfSingle(one + ulp * 0.5000001)), "01 00 00 81");
  // rounding up carries into the exponent
  EXPECT_EQ(Hex(EncodeMbfSingle(2.0 - ulp / 4)), "00 00 00 82");
  // a double's 56 bits: the last bit and the carry
  const long double dulp = std::ldexp(1.0L, -55);
  EXPECT_EQ(Hex(EncodeMbfDouble(1.0L + dulp)), "01 00 00 00 00 00 00 81");
  // 1 + 2^-56 needs 57 bits, one more than are kept, so this is a tie and goes to the even
  // mantissa.
  EXPECT_EQ(Hex(EncodeMbfDouble(1.0L + dulp / 2)), "00 00 00 00 00 00 00 81");
  EXPECT_EQ(Hex(EncodeMbfDouble(2.0L - dulp / 4)), "00 00 00 00 00 00 00 82");
}

TEST(Mbf, RangeLimits) {
  // below the smallest value: 0; beyond the largest: overflow
  EXPECT_EQ(Hex(EncodeMbfSingle(std::ldexp(1.0, -130))), "00 00 00 00");
  // zeros and a double's subnormals of either sign: 0, no sign bit
  for (const double zero : {0.0, -0.0, 4.9e-324, -4.9e-324, -std::ldexp(1.0, -129)})
    EXPECT_EQ(Hex(EncodeMbfSingle(zero)), "00 00 00 00") << zero;
  EXPECT_EQ(ErrorOf([] { EncodeMbfSingle(1e39); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { EncodeMbfSingle(-std::ldexp(1.0, 127)); }), err::Overflow);
  // The limit applies after rounding: 16777215.5 is a tie that goes to the even 16777216, which
  // makes 2^127, just past the largest single.
  EXPECT_EQ(ErrorOf([] { EncodeMbfSingle(std::ldexp(16777215.5, 103)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { EncodeMbfSingle(NAN); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { EncodeMbfDouble(INFINITY); }), err::Overflow);
  // 2E38 would fit an IEEE single, but the largest value here is about 1.7E38.
  EXPECT_EQ(ErrorOf([] { MbfSingleFromText("2E38"); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { MbfDoubleFromText("1E39"); }), err::Overflow);
  // Too small is no error for text either: 1E-45 is below 2^-128, about 2.9E-39.
  EXPECT_EQ(Hex(MbfSingleFromText("1E-45")), "00 00 00 00");
  EXPECT_EQ(Hex(EncodeMbfDouble(std::ldexp(1.0L, -130))), "00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(EncodeMbfDouble(-std::ldexp(1.0L, -130))), "00 00 00 00 00 00 00 00");
  EXPECT_EQ(ErrorOf([] { EncodeMbfDouble(std::ldexp(1.0L, 127)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { EncodeMbfDouble(-std::ldexp(1.0L, 127)); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { EncodeMbfDouble(NAN); }), err::Overflow);
}

// 16777217 lies midway between the singles 16777216 and 16777218 and goes to the even one. The
// distant last 1 in the final case breaks that tie upward; rounding to a long double first would
// drop it and give the wrong bytes.
TEST(Mbf, DecimalTextIsRoundedOnceToTheFormat) {
  struct {
    const char* text;
    const char* bytes;
  } doubles[] = {
      {"0.1", "cd cc cc cc cc cc 4c 7d"},
      {"-0.1", "cd cc cc cc cc cc cc 7d"},
      {"1", "00 00 00 00 00 00 00 81"},
      {"  12.5 ", "00 00 00 00 00 00 48 84"},
      {"", "00 00 00 00 00 00 00 00"},
      {"abc", "00 00 00 00 00 00 00 00"},
      {"170141183460469229370504062281061498880", "ff ff ff ff ff ff 7f ff"},
  };
  for (const auto& c : doubles) EXPECT_EQ(Hex(MbfDoubleFromText(c.text)), c.bytes) << c.text;
  struct {
    const char* text;
    const char* bytes;
  } singles[] = {
      {"0.1", "cd cc 4c 7d"},
      {"2.675", "33 33 2b 82"},
      {"-0.0001", "17 b7 d1 73"},
      {"1D2", "00 00 48 87"},
      // ties go to even; digits beyond the kept ones still count
      {"16777217", "00 00 00 99"},
      {"16777219", "02 00 00 99"},
      {"16777217.00000000000000000000000000000000000001", "01 00 00 99"},
  };
  for (const auto& c : singles) EXPECT_EQ(Hex(MbfSingleFromText(c.text)), c.bytes) << c.text;
}

TEST(Mbf, EveryBytePatternDecodesFiniteAndSinglesRoundTrip) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    MbfSingle s;
    MbfDouble d;
    for (auto& b : s) b = static_cast<std::uint8_t>(rng());
    for (auto& b : d) b = static_cast<std::uint8_t>(rng());
    const double sv = DecodeMbfSingle(s);
    const long double dv = DecodeMbfDouble(d);
    ASSERT_TRUE(std::isfinite(sv) && std::isfinite(dv));
    // With a last byte of 0 the other bytes are lost in decoding and come back as zeros, so such
    // patterns cannot round trip.
    if (s[3] != 0) {
      ASSERT_EQ(Hex(EncodeMbfSingle(sv)), Hex(s));
    }
    if (d[7] != 0) {
      ASSERT_EQ(Hex(EncodeMbfDouble(dv)), Hex(d));
    }
  }
}

TEST(Mbf, DecimalTextAgreesWithCorrectlyRoundedSingles) {
  // In the IEEE single range both formats round 24 bits alike, so the
  // library's correctly rounded strtof is a reference.
  std::mt19937 rng(3);
  for (int i = 0; i < 5000; ++i) {
    std::string text = std::to_string(rng() % 100000) + "." + std::to_string(rng());
    // Exponents run from -35 to 24, which keeps the values well inside the normal range of both
    // formats. The cast comes before the subtraction because unsigned arithmetic would wrap below
    // zero.
    text += "E" + std::to_string(static_cast<int>(rng() % 60) - 35);
    ASSERT_EQ(Hex(MbfSingleFromText(text)), Hex(EncodeMbfSingle(std::strtof(text.c_str(), nullptr))))
        << text;
  }
}

TEST(Mbf, ShortestTextsReadBackToTheSameBytes) {
  std::mt19937 rng(9);
  for (int i = 0; i < 3000; ++i) {
    MbfSingle s;
    MbfDouble d;
    for (auto& b : s) b = static_cast<std::uint8_t>(rng());
    for (auto& b : d) b = static_cast<std::uint8_t>(rng());
    // Forces a nonzero exponent byte, since a pattern that decodes to zero would read back as all
    // zero bytes.
    s[3] |= 1;
    d[7] |= 1;
    const std::string st = ShortestSingleText(DecodeMbfSingle(s));
    const std::string dt = ShortestDoubleText(DecodeMbfDouble(d));
    ASSERT_EQ(Hex(MbfSingleFromText(st)), Hex(s)) << st;
    ASSERT_EQ(Hex(MbfDoubleFromText(dt)), Hex(d)) << dt;
  }
}

}  // namespace
}  // namespace qx
