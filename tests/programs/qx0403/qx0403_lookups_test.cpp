// The lookups of an invoice: the vendor list, the terms list and the vendor
// item list, each chosen from as a manager would.
#include "qx0403_fixture.h"

namespace qx::qx0403 {
namespace {

class LookupsTest : public Qx0403Test {
 protected:
  void SetUp() override {
    Qx0403Test::SetUp();
    WriteItems({{.description = "BEEF PATTY"},
                {.description = "ONIONS", .vendor = "PR", .stock = "200"},
                {.description = "BACON", .stock = "300"}});
  }
  void WriteTerms(const std::vector<std::pair<std::string, std::string>>& terms) {
    RecordFile f = FreshRecordFile(DataFileName(TermsLayout()), TermsLayout());
    int n = 0;
    for (const auto& [code, text] : terms) {
      Record r(TermsLayout());
      r.SetText(terms_f::kCode, code);
      r.SetText(terms_f::kDescription, text);
      f.Write(++n, r);
    }
  }
};

TEST_F(LookupsTest, TheVendorListHoldsOnlyUsedRecordsFromFirstToLastAndABlankCodeIsNotOnFile) {
  Script({{K("\r   "), [this] {
             EXPECT_TRUE(ScreenHas("The vendor that you selected is not on file..."))
                 << "the unused vendor record is no vendor";
           }},
          {K("\x1b?"), [this] {
             // The first vendor on the highlight bar, the unused record left out.
             EXPECT_EQ(At(8, 41, 25), "SYS   SYSCO FOOD SERVICES");
             EXPECT_EQ(At(9, 41, 25), "PR    FRESH POINT PRODUCE");
           }},
          // Down as far as it goes stops on the last vendor.
          {{keys::Down, keys::Down, keys::Down, keys::Enter}, [this] {
             EXPECT_EQ(At(4, 18, 3), "PR ");
             EXPECT_EQ(At(4, 56, 19), "FRESH POINT PRODUCE");
           }}});
  Run();
}

TEST_F(LookupsTest, TermsArePickedFromTheListOrKeptAsTypedWhenNoneIsChosen) {
  WriteTerms({{"1", "NET 30 DAYS"}, {"2", "COD"}});
  Script({{K("\rSYS\r\r\r77\r?"), [this] {
             EXPECT_EQ(At(12, 21, 11), "Term 1 NET ") << "frame at row 3, 18 lines: the bar on row 12";
           }},
          {{keys::Down, keys::Down, keys::Enter}, [this] {
             EXPECT_EQ(At(6, 18, 11), "Term 2 COD ") << "the last term reaches the bar";
           }},
          // Back from the due date to the terms: "?" and Esc keep "?".
          {K("\x08?\x1b"), [this] { EXPECT_EQ(At(6, 18, 11), "?          "); }}});
  Run();
}

TEST_F(LookupsTest, AnEmptyTermsFileOnlyBeeps) {
  WriteTerms({});
  Script({{K("\rSYS\r\r\r77\r?"), [this] {
    EXPECT_EQ(con_->beeps(), 1);
    EXPECT_EQ(At(6, 18, 2), "? ");
  }}});
  Run();
}

TEST_F(LookupsTest, TheItemListHoldsTheVendorsItemsAndReopensAtOnceAfterTheHeader) {
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "5"));
  add(K("?"));
  Script({{keys, [this] {
             // Window frame at row 9, column 30: the bar on row 14.
             EXPECT_EQ(At(14, 31, 17), "100   \xE2\x96\xA0" "BEEF PATTY");
             EXPECT_EQ(At(15, 31, 10), "300   \xE2\x96\xA0" "BAC");
             EXPECT_FALSE(ScreenHas("ONIONS")) << "another vendor's item";
           }},
          {{keys::Down, keys::Enter}, [this] {
             EXPECT_EQ(At(15, 55, 5), "BACON");
             EXPECT_EQ(At(15, 25, 6), "300   ");
           }},
          // Back to the header's amount and on again: the list opens at once.
          {K("\x08\x08\r"), [this] { EXPECT_TRUE(ScreenHas("BEEF PATTY")); }},
          {{keys::Enter}, [this] { EXPECT_EQ(At(15, 25, 6), "100   "); }},
          // F8 from the quantity field takes the stock number as if typed.
          {{keys::Enter, keys::F8, keys::Down, keys::Enter}, [this] {
             EXPECT_EQ(At(15, 55, 5), "BACON");
           }}});
  Run();
}

}  // namespace
}  // namespace qx::qx0403
