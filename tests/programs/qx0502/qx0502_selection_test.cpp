// Which items each job offers, and in which order.
#include "qx0502_fixture.h"

namespace qx::qx0502 {
namespace {

using namespace inventory_f;

TEST_F(Qx0502Test, ItemsDueByIntervalSortedByFlagsCategoryAndNumberText) {
  const char* intervals[] = {"P", "W", "D", "", "D", "D", "D", "D", "D", "DP"};
  MakeInventory(10, [&](Record& r, int i) {
    r.SetText(kInterval, intervals[i - 1]);
    r.SetText(kFlags, i == 3 ? "ZZZ" : "AB");  // "AB" pads to "AB " before the category
    r.SetText(kCategory, "C");
  });
  RecordFile inv = RecordFile::Open(Path("QXDINVT.001"), PostingInventoryLayout());
  struct Case {
    std::string wanted;
    std::vector<int> order;
  } cases[] = {
      {"W", {10, 2, 5, 6, 7, 8, 9, 3}},  // " 10" before " 2" and " 9"
      {"P", {1, 10, 2, 5, 6, 7, 8, 9, 3}},
      {"D", {10, 5, 6, 7, 8, 9, 3}},
      {"X", {1, 10, 2, 4, 5, 6, 7, 8, 9, 3}},  // nothing due: the retry offers every item
  };
  for (const Case& c : cases) EXPECT_EQ(ItemsDue(inv, c.wanted), c.order) << c.wanted;
}

TEST_F(Qx0502Test, BatchItemsAndTheItemsOfAVendor) {
  const char* names[] = {"(BAT) SAUCE", "SAUCE (bat)", "DOUGH(BAT)", "FLOUR"};
  const char* codes[][3] = {{"AB", "", ""}, {"XY", "AB", ""}, {"A", "B", ""}, {"ABC", "", ""}};
  MakeInventory(4, [&](Record& r, int i) {
    r.SetText(kDescription, names[i - 1]);
    for (int k = 0; k < 3; ++k) r.SetText(kVendorCode1 + k, codes[i - 1][k]);
  });
  RecordFile inv = RecordFile::Open(Path("QXDINVT.001"), PostingInventoryLayout());
  EXPECT_EQ(BatchItems(inv), (std::vector<int>{1, 3}));
  EXPECT_EQ(VendorItems(inv, "AB "), (std::vector<int>{1, 2}));  // never across two codes
  EXPECT_EQ(VendorItems(inv, "ZZZ"), std::vector<int>{});
}

}  // namespace
}  // namespace qx::qx0502
