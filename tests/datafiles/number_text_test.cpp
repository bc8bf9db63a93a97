/*
 * Pins how typed text turns into numbers and how stored numbers turn back into text. Val and
 * IsNumberText run over tables of input, the first taking the leading part of a string and the
 * second judging the whole of it. The shortest-text cases mostly pass through the MBF encoders and
 * decoders, so the text is made from a value a field can hold. RoundCents is checked apart, on
 * plain doubles.
 */
#include "datafiles/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "datafiles/mbf.h"
#include "datafiles/money.h"

namespace qx {
namespace {

TEST(NumberText, ValReadsTheLeadingNumericPart) {
  struct {
    const char* text;
    double want;
  } cases[] = {
      {"", 0},         {"   ", 0},       {"abc", 0},     {"12", 12},      {"  12.5  ", 12.5},
      {"-3", -3},      {"+4", 4},        {"1 2 3", 123}, {"12abc", 12},   {".5", 0.5},
      {"1.5E2", 150},  {"1.5d-1", 0.15}, {"2E", 2},      {"--1", 0},      {"1.2.3", 1.2},
      {"007", 7},      {"-", 0},         {"0.000", 0},
  };
  // Exact comparison: "1.5d-1" has to give the same double as the literal 0.15. Inner blanks are
  // skipped ("1 2 3" is 123) and an exponent without digits is dropped ("2E" is 2).
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumberText, IsNumberTextWantsTheWholeText) {
  for (const char* yes : {"0", " 12 ", "-1.5", "1E5", ".5", "1 000"}) EXPECT_TRUE(IsNumberText(yes)) << yes;
  // Val still gets 12 from "12x" and 1.2 from "1.2.3"; here the unread rest makes the text no
  // number.
  for (const char* no : {"", " ", "12x", "x12", "-", ".", "1.2.3"}) EXPECT_FALSE(IsNumberText(no)) << no;
}

TEST(NumberText, ShortestFormsReadBackToTheSameStoredValue) {
  EXPECT_EQ(ShortestSingleText(DecodeMbfSingle(MbfSingleFromText("2.675"))), "2.675");
  EXPECT_EQ(ShortestSingleText(DecodeMbfSingle(EncodeMbfSingle(-0.0001))), "-0.0001");
  EXPECT_EQ(ShortestSingleText(1e20), "100000000000000000000");
  EXPECT_EQ(ShortestSingleText(DecodeMbfSingle(MbfSingleFromText("1.5E30"))), "1.5E+30");
  EXPECT_EQ(ShortestDoubleText(DecodeMbfDouble(MbfDoubleFromText("0.1"))), "0.1");
  EXPECT_EQ(ShortestDoubleText(DecodeMbfDouble(MbfDoubleFromText("123456.789012345678"))),
            "123456.789012345678");
  EXPECT_EQ(ShortestText(0.0), "0");
  EXPECT_EQ(ShortestText(-2.5f), "-2.5");
  // the smallest singles lie below the IEEE single range
  const MbfSingle tiny = {0x01, 0x00, 0x00, 0x01};
  const std::string t = ShortestSingleText(DecodeMbfSingle(tiny));
  // Compared as stored bytes, so text with too few digits to bring back the lowest mantissa bit
  // fails.
  EXPECT_EQ(MbfSingleFromText(t), tiny) << t;
}

TEST(Money, RoundCentsHalfAwayFromZero) {
  struct {
    double amount, want;
  } cases[] = {// 1.005 is 1.00499999... in binary, yet it rounds as written
               {1.005, 1.01}, {-1.005, -1.01}, {0.285, 0.29}, {-0.285, -0.29},
               {1.0051, 1.01}, {-1.0051, -1.01}, {1.0049999, 1.00}, {100.004, 100.00},
               {0.015, 0.02}, {1234567.895, 1234567.90},
               {2.344, 2.34}, {2.345, 2.35}, {-2.345, -2.35},
               {0, 0},        {-0.004, 0},     {123.4567, 123.46}, {0.0049, 0}};
  // 1.005 must go up while 1.0049999 must not, so any allowance for binary error has to stay below
  // 0.0000001 at this size.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundCents(c.amount), c.want) << c.amount;
  // 0 and -0.0 compare equal, so the table above cannot notice a negative zero.
  EXPECT_FALSE(std::signbit(RoundCents(-0.004)));
}

}  // namespace
}  // namespace qx
