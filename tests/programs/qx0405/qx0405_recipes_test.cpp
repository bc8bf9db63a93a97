// Recipe cost recalculation and batch posting.
#include "programs/qx0405/recipes.h"

#include <cmath>

#include "programs/qx0405/posting.h"
#include "qx0405_fixture.h"

namespace qx::qx0405 {
namespace {

// A price of 0 in field 61 counts as no price, which sends the cost calculation to the average of
// the vendor prices.
Record Priced(std::string_view description, float price61) {
  Record r = Qx0405Test::Item(description);
  r.SetSingle(61, price61);
  return r;
}

TEST_F(Qx0405Test, RecipeCostsFollowTheUnitCostRuleThroughTwoLevels) {
  Record flour = Priced("Flour", 0);  // vendor prices per count unit 2.50 and 3.00
  flour.SetSingle(f::kVendorPrice1, 10);
  flour.SetSingle(f::kCountPerPurchase1, 4);
  flour.SetSingle(f::kVendorPrice1 + 1, 9);
  flour.SetSingle(f::kCountPerPurchase1 + 1, 3);
  Record yeast = Priced("Yeast", 5);
  yeast.SetSingle(f::kServingToCount, 0);  // no serving units: costs nothing
  Record big = Priced("Saffron", 1e38f);
  std::vector<Record> items{flour, yeast,           Priced("Dough", 0), Priced("Pizza base", 0),
                            Priced("Sauce", 9),     Priced("Loop A", 3), Priced("Loop B", 4),
                            Priced("Self", 6),      Priced("Huge", 7),   big};
  WriteInventory(items);
  AddRecipe(4, 1, {{3, 1000}, {1, 500}});          // pizza base from dough: listed first
  AddRecipe(3, 2, {{1, 2000}, {2, 1000}, {99, 1000}, {1, 0}});  // dough; bad entries skipped
  AddRecipe(5, 0.005f, {{1, 1000}});               // yield below 0.01: price 0
  AddRecipe(6, 1, {{7, 1000}});                    // a loop of two: costed like any recipe
  AddRecipe(7, 1, {{6, 1000}});
  AddRecipe(8, 1, {{8, 1000}, {1, 1000}});         // names itself: + 2.75 a pass
  AddRecipe(9, 0.01f, {{10, 30000}});              // 1e38 x 30 / 0.01: no single holds it
  MidWeekSession();

  EXPECT_EQ(Post(true), "QX0int");

  EXPECT_EQ(ReadItem(1).Single(61), 0.0f) << "the ingredient's average is not written back";
  EXPECT_FLOAT_EQ(ReadItem(3).Single(61), (2 * 2.75f + 0) / 2);
  EXPECT_FLOAT_EQ(ReadItem(4).Single(61), 2.75f + 0.5f * 2.75f) << "passed on from the dough";
  EXPECT_EQ(ReadItem(5).Single(61), 0.0f);
  EXPECT_EQ(ReadItem(6).Single(61), 4.0f);
  EXPECT_EQ(ReadItem(7).Single(61), 4.0f);
  EXPECT_FLOAT_EQ(ReadItem(8).Single(61), 6 + 5 * 2.75f);
  EXPECT_EQ(ReadItem(9).Single(61), 7.0f) << "a cost no single holds keeps the price";
  const std::string out = Printed();
  EXPECT_NE(out.find("\r\n   7    Huge                     Cost out of range: price not changed\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("No batches posted..."), std::string::npos) << "the note is no batch posted";
}

// A starter made of half itself and another item (2.75 a unit), yield 2, at
// 3.00 before: five passes of (0.5 x price + 2.75) / 2.
TEST_F(Qx0405Test, ARecipeThatReachesItsOwnItemIsCostedByFivePasses) {
  WriteInventory({Priced("Starter", 3), Priced("Flour", 2.75f)});
  AddRecipe(1, 2, {{1, 500}, {2, 1000}});
  MidWeekSession();
  EXPECT_EQ(Post(true), "QX0int");
  EXPECT_FLOAT_EQ(ReadItem(1).Single(61), 1.8344727f);
  EXPECT_EQ(Printed().find("Cost out of range"), std::string::npos);
}

// A starter made of twice itself at 1e37: its cost doubles each pass and the
// fifth leaves the range of a single. The price is the one it had before the
// run, as the report says, not the fourth pass's.
TEST_F(Qx0405Test, ACostOutOfRangeOnTheLastPassKeepsThePriceOfBeforeTheRun) {
  WriteInventory({Priced("Starter", 1e37f)});
  AddRecipe(1, 1, {{1, 2000}});
  MidWeekSession();
  EXPECT_EQ(Post(true), "QX0int");
  EXPECT_EQ(ReadItem(1).Single(61), 1e37f);
  EXPECT_NE(Printed().find("   1    Starter                  Cost out of range: price not changed"),
            std::string::npos)
      << Printed();
}

TEST_F(Qx0405Test, UnitCostTakesTheVendorAverageOnlyWithoutAPrice) {
  Record r = Item("Oil");
  r.SetSingle(f::kVendorPrice1, 10);
  r.SetSingle(f::kCountPerPurchase1, 4);
  r.SetSingle(f::kVendorPrice1 + 1, 9);
  r.SetSingle(f::kCountPerPurchase1 + 1, 3);
  // The two vendors give 10 / 4 = 2.50 and 9 / 3 = 3.00, and their average is 2.75.
  EXPECT_FLOAT_EQ(UnitCost(r, 61), 2.75f);
  r.SetSingle(70, 1.5f);
  EXPECT_FLOAT_EQ(UnitCost(r, 70), 1.5f);
  r.SetSingle(f::kCountPerPurchase1, 0);
  // The average divides by the number of vendors used: 3.00 / 1, not 3.00 / 2.
  EXPECT_FLOAT_EQ(UnitCost(r, 61), 3.0f) << "a vendor without count units is left out";
  r.SetSingle(f::kServingToCount, 0);
  EXPECT_EQ(UnitCost(r, 61), 0.0f);
}

TEST_F(Qx0405Test, APostingDatedInThePreviousPeriodCostsIntoField79) {
  Record flour = Priced("Flour", 0);
  // Fields 61 and 79 hold different prices, so the result tells which was read: 3 x 2 / 4 = 1.5
  // comes from field 79, while the empty field 61 would lead to 0.
  flour.SetSingle(79, 2);
  WriteInventory({flour, Priced("Dough", 0)});
  AddRecipe(2, 4, {{1, 3000}});
  Session({Marks("   x x"), Marks("      "), Marks("      "), Marks("   x x"), Marks("   x x"), Marks("   x x")},
          {2026, 12, 24}, {2026, 12, 10});
  EXPECT_EQ(Post(true), "QX0int");
  EXPECT_FLOAT_EQ(ReadItem(2).Single(79), 1.5f);
  EXPECT_EQ(ReadItem(2).Single(61), 0.0f);
}

TEST_F(Qx0405Test, BatchesCreditTheItemAndChargeIngredientsOnlyWithAnActualYield) {
  Record dough = Item("Dough");
  dough.SetText(f::kCountUnit, "LB");
  dough.SetSingle(f::kBatchesMade, 4);
  dough.SetSingle(f::kBatchYield, 7.5);
  // The description already has the prefix that posting a batch puts in front; it must not be
  // added twice.
  Record sauce = Item("(BAT)Sauce");
  sauce.SetSingle(f::kBatchesMade, 3);  // no actual yield: credited, nothing charged
  WriteInventory({Item("Flour"), Item("Water"), dough, sauce, Item("Tomato")});
  AddRecipe(3, 2, {{1, 2000}, {2, 1000}});
  AddRecipe(4, 1.5f, {{5, 1000}});
  MidWeekSession();

  EXPECT_EQ(Post(true), "QX0int");

  const Record d = ReadItem(3);
  EXPECT_EQ(d.Trimmed(f::kDescription), "(BAT)Dough");
  EXPECT_EQ(d.Single(f::kBatchesMade), 0.0f);
  EXPECT_EQ(d.Single(f::kBatchYield), 0.0f);
  // Four batches at the recipe's yield of 2 credit 8, not the actual 7.5.
  EXPECT_EQ(d.Single(f::kCurDay + f::kTransIn), 8.0f) << "M x Y, then posted with the rest";
  // Four batches charge 4 x 2 = 8 of flour and 4 x 1 = 4 of water.
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kTransOut), 8.0f);
  EXPECT_EQ(ReadItem(2).Single(f::kCurDay + f::kTransOut), 4.0f);
  EXPECT_EQ(ReadItem(4).Trimmed(f::kDescription), "(BAT)Sauce");
  // Three batches at 1.5 credit 4.5. Without an actual yield the tomato is not charged the 3 x 1
  // it would otherwise lose.
  EXPECT_EQ(ReadItem(4).Single(f::kCurDay + f::kTransIn), 4.5f);
  EXPECT_EQ(ReadItem(5).Single(f::kCurDay + f::kTransOut), 0.0f);

  const std::string out = Printed();
  // The variance is actual less theoretical, 7.50 - 8.00 = -0.50. The description is printed
  // without the prefix, and the leading 1 is not the item's record number, which is 3.
  EXPECT_NE(out.find("\r\n   1    Dough                       4.00           8.00LB       7.50LB     -0.50LB\r\n"),
            std::string::npos)
      << out;
  // The sauce does appear in the inventory report for its transfer in, so the search has to stop
  // where that report begins.
  const std::string batches = out.substr(0, out.find("Inventory adjustment report"));
  EXPECT_EQ(batches.find("Sauce"), std::string::npos) << "no batch line for the sauce";
  EXPECT_EQ(out.find("No batches posted..."), std::string::npos);
  EXPECT_LT(out.find("***END OF REPORT***\r\n\f\r\n"), out.find("Inventory adjustment report"));
}

// The batch step's status blinks; the text after it does not.
TEST_F(Qx0405Test, TheBatchStatusIsFollowedByItsNoteInTheNormalColours) {
  WriteInventory({Item("Flour"), Item("Dough")});
  AddRecipe(2, 2, {{1, 1000}});
  MidWeekSession();
  std::vector<std::pair<std::string, std::string>> shown;
  int status_attr = 0, note_attr = 0;
  // Calling the posting step directly lets the test supply the status callback. The callback has
  // to draw the status first, because the lines after it read the screen back.
  PostToInventory(SessionOf(Ctx()), [&](std::string_view status, std::string_view then) {
    shown.emplace_back(status, then);
    ShowStatus(status, then);
    if (then.empty()) return;
    seen_ = TheScreen().RowText(23);
    status_attr = TheScreen().AttrAt(23, 1);
    // "Posting batches..." takes columns 1 to 18, so column 19 holds the first character of the
    // note.
    note_attr = TheScreen().AttrAt(23, 19);
  });
  // A fatal check, because the next line reads the second element.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"Posting batches...", "Posting batch recipes..."}));
  EXPECT_EQ(seen_.rfind("Posting batches...Posting batch recipes...", 0), 0u) << seen_;
  EXPECT_EQ(status_attr, AttrOf(static_cast<int>(Ctx().TextFg) + 24, static_cast<int>(Ctx().TextBg)));
  EXPECT_EQ(note_attr, AttrOf(static_cast<int>(Ctx().TextFg), static_cast<int>(Ctx().TextBg)));
}

TEST_F(Qx0405Test, OverflowingBatchFiguresLeaveTheFieldAsItWas) {
  Record big = Item("Vast");
  big.SetSingle(f::kBatchesMade, 1e30f);
  big.SetSingle(f::kBatchYield, 1);
  // The credit of 1e30 x 1e30 does not fit a single. The 2 entered beforehand must survive it and
  // be posted alone, as the last check expects.
  big.SetSingle(f::kTransInPost, 2);
  WriteInventory({Item("Flour"), big});
  AddRecipe(2, 1e30f, {{1, 30000}});
  MidWeekSession();
  EXPECT_EQ(Post(true), "QX0int");
  for (int n : {1, 2})
    for (int field = 35; field <= 85; ++field)
      EXPECT_TRUE(std::isfinite(ReadItem(n).Single(field))) << n << " " << field;
  EXPECT_EQ(ReadItem(2).Single(f::kCurDay + f::kTransIn), 2.0f);
}

// A batch whose yield (made x theoretical yield) or whose charge to an
// ingredient leaves the range of a single is not posted at all: neither the
// batch item nor any ingredient changes, the batches made and the actual
// yield stay for a later posting, and the batch report says so. The other
// batches post as before.
TEST_F(Qx0405Test, ABatchWhoseFiguresLeaveTheRangeIsNotPostedAndTheReportSaysSo) {
  Record vast = Item("Vast");
  vast.SetSingle(f::kBatchesMade, 1e30f);
  vast.SetSingle(f::kBatchYield, 1);
  Record brine = Item("Brine");
  brine.SetSingle(f::kBatchesMade, 1e37f);
  brine.SetSingle(f::kBatchYield, 5);
  Record dough = Item("Dough");
  dough.SetSingle(f::kBatchesMade, 2);
  dough.SetSingle(f::kBatchYield, 4);
  WriteInventory({Item("Flour"), vast, Item("Salt"), brine, dough});
  AddRecipe(2, 1e30f, {{1, 30000}});  // 1e30 batches of 1e30: no single holds the yield
  AddRecipe(4, 1, {{3, 30000}});      // 1e37 x 30 of salt: no single holds the charge
  AddRecipe(5, 2, {{1, 1000}});
  MidWeekSession();

  EXPECT_EQ(Post(true), "QX0int");

  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kTransOut), 2.0f) << "charged by the dough only";
  EXPECT_EQ(ReadItem(3).Single(f::kCurDay + f::kTransOut), 0.0f);
  for (int n : {2, 4}) {
    const Record r = ReadItem(n);
    EXPECT_EQ(r.Single(f::kCurDay + f::kTransIn), 0.0f) << n;
    EXPECT_EQ(r.Single(f::kTransInPost), 0.0f) << n;
    EXPECT_NE(r.Single(f::kBatchesMade), 0.0f) << n << ": the batches stay to be posted";
    EXPECT_NE(r.Single(f::kBatchYield), 0.0f) << n;
  }
  EXPECT_EQ(ReadItem(5).Single(f::kCurDay + f::kTransIn), 4.0f);
  EXPECT_EQ(ReadItem(5).Single(f::kBatchesMade), 0.0f);

  const std::string out = Printed();
  const std::string batches = out.substr(0, out.find("Inventory adjustment report"));
  for (const char* line : {"\r\n   1    Vast ", "\r\n   2    Brine "}) {
    const std::size_t at = batches.find(line);
    ASSERT_NE(at, std::string::npos) << line << batches;
    EXPECT_NE(batches.substr(at + 2, batches.find('\r', at + 2) - at - 2).find("NOT POSTED"), std::string::npos)
        << batches;
  }
  EXPECT_NE(batches.find("\r\n   3    Dough                       2.00           4.00EA       4.00EA      0.00EA\r\n"),
            std::string::npos)
      << batches;
}

}  // namespace
}  // namespace qx::qx0405
