/*
 * Checks how a record maps numbered fields onto one fixed-length byte buffer: typed setters and
 * getters, conversion from typed text, and the errors for bad values, field numbers and sizes.
 * Most tests use a small layout with a field of each type and look at the raw bytes as well as the
 * values.
 */
#include "datafiles/record.h"

#include <gtest/gtest.h>

#include "datafiles/layouts.h"
#include "platform/qxerror.h"
#include "support/error_of.h"

namespace qx {
namespace {

// A small layout with one field of every type.
constexpr FieldDefinition kMixed[] = {
    {6, FieldType::A, "\\    \\", "text"},
    {5, FieldType::N, "#####", "numeric text"},
    {4, FieldType::I, "####", "integer"},
    {7, FieldType::S, "####.##", "single"},
    {9, FieldType::D, "######.##", "double"},
};
// The slices take 6, 5, 2, 4 and 8 bytes, 25 of the 30; the last 5 belong to no field. For the
// numeric types the first number in the table is not the size in bytes.
const Layout& Mixed() {
  static const Layout l("mixed", "MIXED", "MIXED", 30, kMixed);
  return l;
}

using testkit::ErrorOf;

TEST(Record, FreshRecordReadsBlankAndZero) {
  Record r(Mixed());
  EXPECT_EQ(r.bytes(), std::string(11, ' ') + std::string(14, '\0') + std::string(5, ' '));
  EXPECT_EQ(r.Text(1), "      ");
  EXPECT_EQ(r.Number(2), 0);
  EXPECT_EQ(r.Int(3), 0);
  EXPECT_EQ(r.Single(4), 0.0f);
  EXPECT_EQ(r.Double(5), 0.0);
}

TEST(Record, TextIsCutAndPadded) {
  Record r(Mixed());
  r.SetText(1, "ABCDEFGH");
  EXPECT_EQ(r.Text(1), "ABCDEF");
  r.SetText(1, "AB");
  EXPECT_EQ(r.Text(1), "AB    ");
  EXPECT_EQ(r.Trimmed(1), "AB");
  // The text is kept as typed, and reading it as a number stops at the first character that does
  // not fit.
  r.SetFromText(2, "12.5x");
  EXPECT_EQ(r.Text(2), "12.5x");
  EXPECT_EQ(r.Number(2), 12.5);
  EXPECT_EQ(r.bytes().substr(11), Record(Mixed()).bytes().substr(11));  // nothing else moved
}

TEST(Record, IntegersRoundHalvesAwayFromZeroAndOverflow) {
  struct {
    const char* typed;
    int want;
  } cases[] = {{"2.5", 3}, {"-2.5", -3}, {"2.4", 2}, {"32767", 32767}, {"-32768", -32768},
               {"-32768.4", -32768}, {"", 0}, {"x", 0}};
  Record r(Mixed());
  for (const auto& c : cases) {
    r.SetFromText(3, c.typed);
    EXPECT_EQ(r.Int(3), c.want) << c.typed;
  }
  r.SetFromText(3, "-2");
  EXPECT_EQ(r.Slice(3), std::string_view("\xfe\xff", 2));
  // The range is checked after rounding: 32767.5 becomes 32768 and is refused, while -32768.4
  // above becomes -32768 and fits.
  for (const char* bad : {"32767.5", "-32768.5", "40000"})
    EXPECT_EQ(ErrorOf([&] { r.SetFromText(3, bad); }), err::Overflow) << bad;
  EXPECT_EQ(r.Int(3), -2);  // a refused value leaves the field alone
}

TEST(Record, RealsThroughTypedTextAndValues) {
  Record r(Mixed());
  r.SetFromText(5, "0.1");
  // Typed text must not pass through a double, whose 53 bits would make the first byte d0 instead
  // of cd.
  EXPECT_EQ(r.Slice(5), std::string_view("\xcd\xcc\xcc\xcc\xcc\xcc\x4c\x7d", 8));
  r.SetFromText(4, "-1");
  EXPECT_EQ(r.Slice(4), std::string_view("\x00\x00\x80\x81", 4));
  EXPECT_EQ(r.Number(4), -1.0);
  r.SetNumber(4, NOT_ENTERED);
  EXPECT_EQ(r.Single(4), NOT_ENTERED);
  r.SetNumber(3, 7.0);
  EXPECT_EQ(r.Int(3), 7);
  r.SetNumber(2, 2.5);
  EXPECT_EQ(r.Text(2), "2.5  ");
  EXPECT_EQ(ErrorOf([&] { r.SetFromText(4, "1E39"); }), err::Overflow);
}

TEST(Record, UndeclaredFieldsHoldNoSlice) {
  Record r(Mixed());
  // Fields count from 1, so 0 and 6 lie just outside the five declared.
  for (int n : {0, 6, -1, 99})
    EXPECT_EQ(ErrorOf([&] { r.Slice(n); }), err::SubscriptOutOfRange) << n;
}

TEST(Record, TypedAccessNeverLeavesTheSlice) {
  Record r(Mixed());
  // an integer in the first two bytes of a single's slice, as the payroll
  // program keeps the meal allowance
  r.SetInt(4, 300);
  // 300 is 0x012c, stored low byte first; the other two bytes of the slice keep their zeros. A
  // type may be narrower than the slice, never wider.
  EXPECT_EQ(r.Int(4), 300);
  EXPECT_EQ(r.Slice(4), std::string_view("\x2c\x01\x00\x00", 4));
  EXPECT_EQ(ErrorOf([&] { r.Single(3); }), kFieldTooSmall);
  EXPECT_EQ(ErrorOf([&] { r.SetDouble(4, 1.0); }), kFieldTooSmall);
  EXPECT_EQ(ErrorOf([&] { r.Double(4); }), kFieldTooSmall);
}

TEST(Record, ShortBytesArePaddedLongOnesCut) {
  EXPECT_EQ(Record(Mixed(), "abc").bytes().size(), 30u);
  EXPECT_EQ(Record(Mixed(), std::string(40, 'x')).bytes(), std::string(30, 'x'));
}

TEST(Record, InventoryCopyWithoutField86LeavesItsBytesAlone) {
  Record full(InventoryLayout());
  full.SetText(86, "SCAN-1234567890123456");
  Record posting(PostingInventoryLayout(), full.bytes());
  // Each field the shorter layout declares is overwritten, so a slice reaching past offset 344
  // would show in the comparison below.
  for (int n = 1; n <= 85; ++n) posting.SetFromText(n, "1");
  EXPECT_EQ(ErrorOf([&] { posting.SetText(86, "x"); }), err::SubscriptOutOfRange);
  EXPECT_EQ(posting.bytes().substr(344), full.bytes().substr(344));
}

}  // namespace
}  // namespace qx
