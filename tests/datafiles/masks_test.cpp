#include "datafiles/masks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "datafiles/layouts.h"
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

TEST(Masks, SeveralValuesThroughOneMask) {
  EXPECT_EQ(FormatUsing("###,", {1, 2, 3}), "  1,  2,  3,");
  EXPECT_EQ(FormatUsing("\\ \\: ##.#; ", {"abc", 1.25, "de", 2.0}), "abc:  1.3; de :  2.0; ");
  // printing stops at the first field without a value
  EXPECT_EQ(FormatUsing("## + ## =##", {1, 2}), " 1 +  2 =");
  EXPECT_EQ(FormatUsing("##_-##_-####", {3, 7, 1989}), " 3- 7-1989");
  EXPECT_EQ(FormatUsing("   !   |  \\  \\", {"M", "000123"}), "   M   |  0001");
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
