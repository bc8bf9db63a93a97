/*
 * Runs the SELECT and SELECTS menus and the ERRBEEP pop-up on a scripted console: keys are queued
 * first, then the call is made and its result, cells and tones are checked. A call that gets its
 * closing key must leave the screen as it found it. To look at a menu or pop-up while it is open,
 * a test queues too few keys, so the call ends in KeysExhausted with the window still drawn. The
 * windows are then reset, or SetUp run again, before another call.
 */
#include <gtest/gtest.h>

#include "screen/errbeep.h"
#include "screen/select.h"
#include "support/screens_fixture.h"

namespace qx::testing {
namespace {

using SelectTest = ScreensTest;

const std::vector<std::string> kItems = {" Add ", " Change ", " Delete "};

TEST_F(SelectTest, ThreeItemsWrapBothWaysAndF1OrEscTakesTheLast) {
  struct {
    std::vector<Key> keys;
    int choice;
  } cases[] = {
      {{keys::Enter}, 1},
      {{keys::Up, keys::Enter}, 3},
      {{keys::Down, keys::Down, keys::Down, keys::Enter}, 1},
      {{'2', '2', keys::Enter}, 3},
      {{'8', '8', keys::Enter}, 2},
      {{'x', keys::F2, keys::Down, keys::Enter}, 2},
      {{keys::F1}, 3},
      {{keys::Down, keys::Esc}, 3},
  };
  FillPattern();
  const auto before = TheScreen().Cells();
  for (const auto& c : cases) {
    // Each list ends with the key that makes the choice, so no key is left over for the next case.
    // The bar starts on item 1 and '8' moves it like Up: '8', '8' goes from 1 to 3 to 2.
    for (Key k : c.keys) con_->PushKey(k);
    EXPECT_EQ(SELECT(kItems, 5), c.choice);
    EXPECT_TRUE(TheScreen().Cells() == before);
    EXPECT_EQ(WindowLevel(), 0);
  }
}

TEST_F(SelectTest, PlacementBrightFrameAndTheMovingBar) {
  // Style 5: interior from row 8, column 29, as wide as the longest item + 1.
  con_->PushKey(keys::Up);
  // Up wraps the bar from item 1 to item 3, which stands on row 8 + 3 - 1 = 10; then no key is
  // left.
  EXPECT_THROW(SELECT(kItems, 5), KeysExhausted);
  EXPECT_EQ(Text(7, 28, 11), "╔═════════╗");
  EXPECT_EQ(Attr(7, 28), kBright);
  EXPECT_EQ(Text(9, 29, 9), " Change  ");
  EXPECT_TRUE(AttrsAre(8, 29, 9, kNormal));
  EXPECT_TRUE(AttrsAre(10, 29, 9, kHigh));
  ResetWindows();

  // Styles 0 and 6 are expected where style 1 puts its menu.
  for (auto [style, row, col] : std::vector<std::array<int, 3>>{
           {1, 2, 2}, {2, 2, 45}, {3, 10, 2}, {4, 10, 45}, {0, 2, 2}, {6, 2, 2}}) {
    SetUp();
    EXPECT_THROW(SELECT(kItems, style), KeysExhausted);
    EXPECT_EQ(Text(row, col, 5), " Add ") << style;
    EXPECT_EQ(Text(row - 1, col - 1, 1), "╔") << style;
  }
}

TEST_F(SelectTest, TitledListIsAsWideAsItsTitle) {
  EXPECT_THROW(SELECTS({"A", "B"}, 1, "Choose one"), KeysExhausted);
  // Interior columns 2-12; the title centred on the top frame row in bright.
  EXPECT_EQ(Text(1, 1, 13), "╔Choose one═╗");
  EXPECT_TRUE(AttrsAre(1, 2, 10, kBright));
}

TEST_F(SelectTest, ErrorPopUpLayoutTonesAndEscOnly) {
  FillPattern();
  const auto before = TheScreen().Cells();
  con_->PushKeys({'x', keys::Enter, keys::F1, keys::Esc, 'y'});
  ERRBEEP("12X");
  EXPECT_EQ(con_->PendingKeys(), 1u);  // waited for Esc and no further
  EXPECT_TRUE(TheScreen().Cells() == before);
  const std::vector<int> hz = {500, 700, 900, 700, 900, 700, 900};
  // A wrong count stops the test here, so the loop can't index past the recorded tones.
  ASSERT_EQ(con_->tones().size(), hz.size());
  for (std::size_t i = 0; i < hz.size(); ++i) {
    EXPECT_EQ(con_->tones()[i].hz, hz[i]);
    EXPECT_EQ(con_->tones()[i].ticks, 1);
  }

  SetUp();
  EXPECT_THROW(ERRBEEP("12X"), KeysExhausted);
  // round((58 - 3) / 2) = 28 (27.5 to even); round((80 - 17) / 2) = 32 (31.5 to even)
  EXPECT_EQ(Text(13, 28, 25), "Data entry error [ 12X ] ");
  EXPECT_EQ(Text(14, 32, 17), "Invalid selection");
  EXPECT_TRUE(AttrsAre(14, 32, 17, kBright));
  EXPECT_EQ(Text(15, 30, 21), "Press [Esc] to return");
  EXPECT_EQ(Text(11, 9, 1), "╔");
  EXPECT_EQ(Text(18, 71, 1), "╝");

  SetUp();
  EXPECT_THROW(ERRBEEP("", "Duplicate vendor found..."), KeysExhausted);
  // (80 - 25) / 2 = 27.5, and the half goes to the even column 28.
  EXPECT_EQ(Text(14, 28, 25), "Duplicate vendor found...");

  // Halves go to the even column: (58 - 5) / 2 = 26.5 -> 26, (80 - 15) / 2 = 32.5 -> 32.
  SetUp();
  EXPECT_THROW(ERRBEEP("ABCDE", "Vendor not here"), KeysExhausted);
  EXPECT_EQ(Text(13, 26, 27), "Data entry error [ ABCDE ] ");
  EXPECT_EQ(Text(14, 32, 15), "Vendor not here");
}

}  // namespace
}  // namespace qx::testing
