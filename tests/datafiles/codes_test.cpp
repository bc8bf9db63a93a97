/*
 * Checks how vendor codes and store numbers are compared and normalized, and that a store's file
 * name is made only from exactly three digits, with a displayable error otherwise.
 */
#include <gtest/gtest.h>

#include "datafiles/codes.h"

#include <string>

#include "datafiles/layout.h"
#include "datafiles/layouts.h"
#include "platform/qxerror.h"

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
      // ASSERT, because the next check dereferences the optional.
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, c.number) << c.text;
    } else {
      EXPECT_FALSE(got) << c.text;
    }
  }
  EXPECT_TRUE(SameStoreNumber("1", "001"));
  EXPECT_FALSE(SameStoreNumber("1", "002"));
  // Texts that are not numbers are still compared, with the leading blank ignored.
  EXPECT_TRUE(SameStoreNumber("AB", " AB"));
}

// A store number names the store's files: only three digits make a name;
// anything else is refused where the name would be made.
TEST(Codes, OnlyAStoreNumberOfThreeDigitsNamesAFile) {
  EXPECT_EQ(StoreFileName("data/", InventoryLayout(), "001"), "data/QXDINVT.001");
  EXPECT_EQ(StoreFileName("data/", "QXDAPACC", "999"), "data/QXDAPACC.999");
  // The test is on the exact text, not its value: "1" is refused here although "5" alone
  // normalizes to "005". The explicit length 3 keeps the NUL byte in the string; without it the
  // text would end after "00".
  const std::string refused[] = {"", "1", " 01", "0001", "../1", "1/2", "abc", std::string("00\0", 3),
                                 std::string(50, 'A'), "00\xFF"};
  for (const std::string& store : refused) {
    EXPECT_FALSE(IsStoreNumber(store)) << store;
    try {
      StoreFileName("data/", InventoryLayout(), store);
      ADD_FAILURE() << store << " named a file";
    } catch (const ShownError& e) {
      EXPECT_EQ(e.number(), err::BadFileName) << store;
      EXPECT_NE(std::string(e.what()).find("is not three digits: it names no file."), std::string::npos) << e.what();
      // The limit must hold for the fifty-character store too, so the message cannot simply grow
      // with the refused text.
      EXPECT_LE(std::string(e.what()).size(), 80u) << "it fits the error screen's line";
    }
  }
}

}  // namespace
}  // namespace qx
