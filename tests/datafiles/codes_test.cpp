/*
 * Checks that vendor codes are brought to three characters by padding or cutting, and that store
 * numbers are compared by value.
 */
#include <gtest/gtest.h>

#include "datafiles/codes.h"

namespace qx {
namespace {

TEST(Codes, VendorCodesMeetBlankPadded) {
  EXPECT_EQ(PadVendorCode("AB"), "AB ");
  EXPECT_EQ(PadVendorCode("ABCD"), "ABC");
  EXPECT_TRUE(SameVendorCode("AB", "AB "));
  EXPECT_FALSE(SameVendorCode("AB", "ABC"));
  EXPECT_TRUE(SameVendorCode("", "   "));
}

TEST(Codes, StoreNumbersByValue) {
  struct Case {
    const char* text;
    const char* number;  // nullptr: not a store number
  } cases[] = {{"5", "005"}, {" 5 ", "005"}, {"005", "005"}, {"123", "123"},
               {"1234", nullptr}, {"", nullptr}, {"5a", nullptr}, {"-1", nullptr}};
  for (const Case& c : cases) {
    const auto got = StoreNumberText(c.text);
    if (c.number) {
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, c.number) << c.text;
    } else {
      EXPECT_FALSE(got) << c.text;
    }
  }
  EXPECT_TRUE(SameStoreNumber("1", "001"));
  EXPECT_FALSE(SameStoreNumber("1", "002"));
  // These are not numbers, so there is no value to compare; they still match, with the blank in
  // front ignored.
  EXPECT_TRUE(SameStoreNumber("AB", " AB"));
}

}  // namespace
}  // namespace qx
