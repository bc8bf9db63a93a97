#include "datafiles/masks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafiles/layouts.h"
#include "datafiles/number_text.h"
#include "platform/qxerror.h"

namespace qx {
namespace {

struct Case {
  const char* mask;
  UsingValue value;
  const char* want;
};

TEST(Masks, OneValueThroughEachKindOfField) {
  const Case cases[] = {
      // digits, point, rounding half away from zero on the shortest form
      {"###.##", 2.675f, "  2.68"},
      {"###.##", 2.665f, "  2.67"},
      {"###.##", -2.675f, " -2.68"},
      {"###.##", 0.5f, "  0.50"},
      {"###.##", 0.0f, "  0.00"},
      {"##", 0.5, " 1"},  // the first digit dropped rounds up from nothing kept
      {"#.##", 0.005f, "0.01"},
      {"#.#", 0.004, "0.0"},
      {"#.#", -0.04f, "-.0"},
      {"######.##", 1e30, "%1000000000000000000000000000000.00"},
      {"#####.##", 1234.5, " 1234.50"},
      {"####", 12.5, "  13"},
      {"####", -12.5, " -13"},
      {"######", 123456.0f, "123456"},
      {"##", 7, " 7"},
      {"##.", 12, "12."},
      {".##", 0.5, ".50"},
      {"#.##", -0.5, "-.50"},
      // a negative value that rounds to zero keeps its sign
      {"#####.##", NOT_ENTERED, "   -0.00"},
      {"###.##", -0.004, " -0.00"},
      // too wide: the whole number after "%"
      {"###.##", 1234.5f, "%1234.50"},
      {"##", 100, "%100"},
      {"###.##", 999.999, "%1000.00"},
      {"###.##", -999.5f, "%-999.50"},
      // thousands commas and the floating dollar
      {"#,###.##", 1234.5, "1,234.50"},
      {"##,###,###", 1234567, " 1,234,567"},
      {"#,###", 999, "  999"},
      {"$$###.##", 12.5, "  $12.50"},
      {"$$###.##", -12.5, " -$12.50"},
      {"$$#", 1234, "%$1234"},
      {"**#.##", 1.5, "**1.50"},
      {"**$##.##", 1.5, "***$1.50"},
      // signs before or after the field
      {"+##.##", 1.5, " +1.50"},
      {"+##.##", -1.5, " -1.50"},
      {"##.##-", -1.5, " 1.50-"},
      {"##.##-", 1.5, " 1.50 "},
      {"##.##+", 1.5, " 1.50+"},
      {"##_-##_-####", 12, "12-"},
      // text fields
      {"\\  \\", "abcdef", "abcd"},
      {"\\  \\", "ab", "ab  "},
      {"\\\\", "xyz", "xy"},
      {"!", "Hello", "H"},
      {"!", "", " "},
      {"&", "whole text", "whole text"},
      // literals around fields, "_" quoting, a comma ending the field
      {"###,", 1, "  1,"},
      {"######.##,", 5, "     5.00,"},
      {"\"\\         \\\",", "123-45-6789", "\"123-45-6789\","},
      {"_##", 5, "#5"},
      {"_!!", "x", "!x"},
      {"Total: ##.## $", 3.14159, "Total:  3.14 $"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatUsing(c.mask, {c.value}), c.want) << "mask \"" << c.mask << "\"";
}

TEST(Masks, SinglesAndDoublesRoundOnTheirOwnShortestForms) {
  // 2.675 as a double is 2.67499999999999982236431605997495353221893310546875,
  // yet its shortest form is "2.675" too; 0.125 rounds up from the exact half.
  EXPECT_EQ(FormatUsing("#.##", {2.675}), "2.68");
  EXPECT_EQ(FormatUsing("#.##", {0.125f}), "0.13");
  // The single nearest 1.005 prints as 1.005 (shortest) and rounds up; a
  // double computed as 1.005f widened shows its long form 1.00499999523...
  EXPECT_EQ(FormatUsing("#.##", {1.005f}), "1.01");
  EXPECT_EQ(FormatUsing("#.##", {static_cast<double>(1.005f)}), "1.00");
}

// A single's digits are found directly for the usual figures and through
// its shortest text for the others; either way it prints as the double
// holding its shortest text does (the digits of that double's own shortest
// form are the same), through every kind of rounding.
TEST(Masks, SinglesPrintAsTheDoubleOfTheirShortestText) {
  const char* const masks[] = {"#####.##", "###", "#.####", ".##", "##,###.#-", "$$###.##", "+#.#"};
  std::vector<float> values = {0.005f, 0.015f, 0.125f, 2.675f, 99.995f, 0.1f, 0.01f, 0.001f, 1e-7f,
                               131071.99f, 131072.0f, 131072.5f, 123456.79f, 1e9f, 3.4e37f,
                               NOT_ENTERED, -0.0001f, 9.999f, 0.0999f, 1e5f, 25.5f, 7.0f};
  std::uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // A few hundredths, tenths and wholes of every size, then odd values.
    const float hundredths = static_cast<float>(seed % 20000000) / 100.0f;
    values.push_back(i % 2 ? hundredths : -hundredths / static_cast<float>(1 + seed % 7));
  }
  for (const float v : values) {
    char text[kShortestTextRoom];
    const double same = std::strtod(std::string(text, ShortestText(v, text)).c_str(), nullptr);
    for (const char* mask : masks) {
      std::string line = "line: ";
      UsingMask(mask).Append(line, {v});
      EXPECT_EQ(line, "line: " + FormatUsing(mask, {same})) << mask << " " << text;
    }
  }
}

// A whole double is printed from its whole number (below 2^53 it has no
// shorter form): as printf shows it, in the field or after "%".
TEST(Masks, WholeDoublesPrintTheirWholeNumber) {
  std::vector<double> values = {1, 9, 10, 99, 100, 999, 1000, 65535, 1e6, 123456789, 1e15,
                                4503599627370497.0, 9007199254740991.0, 9007199254740992.0};
  std::uint64_t seed = 99;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    values.push_back(static_cast<double>(((seed >> 11) >> (seed % 53)) + 1));
  }
  const struct {
    const char* mask;
    int width, decimals;
  } masks[] = {{"#####.##", 8, 2}, {"###", 3, 0}, {"############.#", 14, 1}};
  for (const double magnitude : values) {
    for (const double v : {magnitude, -magnitude}) {
      for (const auto& m : masks) {
        char text[64];
        const int n = std::snprintf(text, sizeof text, "%.*f", m.decimals, v);
        const std::string want = n <= m.width ? std::string(static_cast<std::size_t>(m.width - n), ' ') + text
                                              : std::string("%") + text;
        EXPECT_EQ(FormatUsing(m.mask, {v}), want) << m.mask << " " << text;
      }
    }
  }
}

TEST(Masks, SeveralValuesThroughOneMask) {
  EXPECT_EQ(FormatUsing("###,", {1, 2, 3}), "  1,  2,  3,");
  EXPECT_EQ(FormatUsing("\\ \\: ##.#; ", {"abc", 1.25, "de", 2.0}), "abc:  1.3; de :  2.0; ");
  // printing stops at the first field without a value
  EXPECT_EQ(FormatUsing("## + ## =##", {1, 2}), " 1 +  2 =");
  EXPECT_EQ(FormatUsing("##_-##_-####", {3, 7, 1989}), " 3- 7-1989");
  EXPECT_EQ(FormatUsing("   !   |  \\  \\", {"M", "000123"}), "   M   |  0001");
  // A text shown where it lies prints as a copy of it does.
  const std::string code = "000123";
  EXPECT_EQ(UsingMask("   !   |  \\  \\").Format({UsingValue::View("M"), UsingValue::View(code)}),
            "   M   |  0001");
  EXPECT_EQ(FormatUsing("#####", {std::size_t{12345}, -7L}), "12345   -7");
  // a mask without fields prints once
  EXPECT_EQ(FormatUsing("abc", {1}), "abc");
}

TEST(Masks, WrongKindOfValueIsTypeMismatch) {
  for (auto [mask, value] : {std::pair<const char*, UsingValue>{"###", "12"}, {"\\ \\", 12.0},
                             {"!", 1.0f}}) {
    try {
      FormatUsing(mask, {value});
      ADD_FAILURE() << mask;
    } catch (const QxError& e) {
      EXPECT_EQ(e.number(), kTypeMismatch) << mask;
    }
  }
}

// What a number field refuses: what its mask would print after "%".
TEST(Masks, MaskShowsWhatFitsTheFieldOnly) {
  const struct {
    const char* mask;
    double value;
    bool shown;
  } cases[] = {
      {"###.##", 999.99, true},  {"###.##", 999.995, false},  // rounds to 1000.00
      {"###.##", -99.99, true},  {"###.##", -100, false},     // the sign takes a place
      {"######.##", 9e99, false}, {"####", 9999, true},       {"####", 12345, false},
      {"$$###,###.##", 999999.99, true}, {"$$###,###.##", 1e6, false},
      {".##", 0.5, true},       {"###.##", HUGE_VAL, false},  {"###.##", NAN, false},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskShows(c.mask, c.value), c.shown) << c.mask << " " << c.value;
  EXPECT_FALSE(MaskShows("###", "12")) << "a text is no number";
}

}  // namespace
}  // namespace qx
