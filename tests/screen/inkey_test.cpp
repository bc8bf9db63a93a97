/*
 * Checks the single-field entry routine by queuing keys and comparing the returned text, the
 * flags, the field's cells and the keys left unread. Tests that let the keys run out catch the
 * exception to look at the field in the middle of an entry. The later tests each turn on one
 * option: display only, page keys, or one of the kinds of exit key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screen/inkey.h"
#include "support/screens_fixture.h"

namespace qx::testing {
namespace {

using InkeyTest = ScreensTest;

// The code is 80 x row + column - 1, here 409. The prompt's six characters fill columns 10 to 15.
constexpr int kPos = PositionCode(5, 10);  // prompt "Code: ", field from column 16
constexpr int kLen = 5;

// 1860 is 80 x 23 + 20, so row 23, column 21; a code divisible by 80, such as 320, is column 1.
TEST(PositionCode, RowsAndColumns) {
  for (auto [p, row, col] : std::vector<std::array<int, 3>>{{1860, 23, 21}, {320, 4, 1}, {595, 7, 36}}) {
    EXPECT_EQ(PositionRow(p), row) << p;
    EXPECT_EQ(PositionCol(p), col) << p;
    EXPECT_EQ(PositionCode(row, col), p);
  }
}

// One entry from start to end. The keys left over tell an entry that ended by itself from one that
// read on to Enter.
struct Case {
  const char* name;
  std::vector<Key> keys;
  InkeyOptions options;
  std::string text;        // result
  bool back;
  std::string shown;       // the 5 field cells afterwards
  std::size_t left_over;   // keys not read
};

// Enter on an untouched field returns an empty text and blanks the old value on the screen, so a
// caller that wants to keep it must restore it. A normal end turns the pad dots into blanks, while
// F1 leaves them, hence "A....". The fifth character ends the entry, so the 6 stays queued.
TEST_F(InkeyTest, KeyTable) {
  const std::string f1 = KeyText(keys::F1);
  const std::string mask2 = std::string(2, kMaskChar) + "   ";
  const std::vector<Case> cases = {
      {"Enter on the untouched field", {keys::Enter}, {}, "", false, "     ", 0},
      {"Backspace on the empty field", {keys::Backspace}, {}, "", true, "     ", 0},
      {"Up on the empty field", {keys::Up}, {}, "", true, "     ", 0},
      {"Left on the empty field", {keys::Left}, {}, "", true, "     ", 0},
      {"? as the first key", {'?', 'X'}, {}, "?", false, "?    ", 1},
      {"? later is a character", {'a', '?', keys::Enter}, {}, "A?", false, "A?   ", 0},
      {"letters upper-cased", {'a', 'b', keys::Right}, {}, "AB", false, "AB   ", 0},
      {"keep case", {'a', 'B', keys::Down}, {.keep_case = true}, "aB", false, "aB   ", 0},
      {"maximum length ends the entry", {'1', '2', '3', '4', '5', '6'}, {}, "12345", false, "12345", 1},
      {"Backspace edits", {'a', 'b', 'c', keys::Backspace, 'd', keys::Enter}, {}, "ABD", false, "ABD  ", 0},
      {"Backspace to empty, then back", {'a', keys::Backspace, keys::Backspace}, {}, "", true, "     ", 0},
      {"Esc, Tab and F2 ignored", {'a', keys::Esc, keys::Tab, keys::F2, keys::Enter}, {}, "A", false, "A    ", 0},
      {"masked echo", {'a', 'b', keys::Enter}, {.masked = true}, "AB", false, mask2, 0},
      {"F1 leaves at once", {'a', keys::F1}, {}, f1, false, "A....", 0},
      {"F1 disabled", {keys::F1, 'a', keys::Enter}, {.f1_disabled = true}, "A", false, "A    ", 0},
      {"first key already typed", {'b', keys::Enter}, {.first_key = 'n'}, "NB", false, "NB   ", 0},
      {"PgUp ignored without page keys", {keys::PgUp, keys::Enter}, {}, "", false, "     ", 0},
      {"an accept key takes the text", {'4', keys::Tab, '2'}, {.accept_keys = {keys::Tab}}, "4", false, "4    ", 1},
      {"an accept key on the empty field is ignored", {keys::Tab, '2', keys::Enter}, {.accept_keys = {keys::Tab}},
       "2", false, "2    ", 0},
  };
  for (const Case& c : cases) {
    // Some cases leave a key unread on purpose; starting afresh keeps it from becoming the next
    // case's first key.
    SetUp();
    TheScreen().PrintAt(5, 16, "OLD12");
    for (Key k : c.keys) con_->PushKey(k);
    InkeyResult r = INKEY("Code: ", kPos, kLen, c.options);
    EXPECT_EQ(r.text, c.text) << c.name;
    EXPECT_EQ(r.back, c.back) << c.name;
    // The string counts from 0, so offset 15 is screen column 16, the field's first cell.
    EXPECT_EQ(TheScreen().RowText(5).substr(15, 5), c.shown) << c.name;
    EXPECT_EQ(con_->PendingKeys(), c.left_over) << c.name;
    EXPECT_EQ(TheScreen().CurrentAttr(), kNormal) << c.name;
  }
}

// The old value stays until the first key, which replaces it with the typed character and pad
// dots. The cursor stands at column 16 plus the characters typed: 18 after two, 17 after one is
// taken back.
TEST_F(InkeyTest, FieldShowsTheOldValueHighlightedThenPadDotsWhileTyping) {
  TheScreen().PrintAt(5, 16, "OLD12");
  EXPECT_THROW(INKEY("Code: ", kPos, kLen), KeysExhausted);
  EXPECT_EQ(Text(5, 10, 11), "Code: OLD12");
  EXPECT_TRUE(AttrsAre(5, 10, 6, kNormal));
  EXPECT_TRUE(AttrsAre(5, 16, 5, kHigh));
  EXPECT_EQ(TheScreen().Col(), 16);

  SetUp();
  TheScreen().PrintAt(5, 16, "OLD12");
  con_->Type("ab");
  EXPECT_THROW(INKEY("Code: ", kPos, kLen), KeysExhausted);
  EXPECT_EQ(Text(5, 16, 5), "AB...");
  EXPECT_TRUE(AttrsAre(5, 16, 5, kHigh));
  EXPECT_EQ(TheScreen().Col(), 18);

  SetUp();
  con_->PushKeys({'a', 'b', keys::Backspace});
  EXPECT_THROW(INKEY("Code: ", kPos, kLen), KeysExhausted);
  EXPECT_EQ(Text(5, 16, 5), "A....");
  EXPECT_EQ(TheScreen().Col(), 17);
}

// No key is queued and nothing throws, which proves the call does not wait for one.
TEST_F(InkeyTest, DisplayOnlyPrintsThePromptAndLeavesTheNormalColours) {
  TheScreen().Color(kHighFg, kHighBg);
  InkeyResult r = INKEY("ENTER SELECTION  : ", 1860, 1, {.display_only = true});
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(Text(23, 21, 19), "ENTER SELECTION  : ");
  EXPECT_TRUE(AttrsAre(23, 21, 19, kHigh));  // the prompt in the colours it found
  EXPECT_EQ(TheScreen().CurrentAttr(), kNormal);
  EXPECT_EQ(con_->PendingKeys(), 0u);
}

// The second call has PgUp alone: the flag is set with an empty text, and the page-down flag of
// the first call does not carry over.
TEST_F(InkeyTest, PageKeysEndLikeEnterAndSetTheirFlag) {
  con_->PushKeys({'7', keys::PgDn});
  InkeyResult r = INKEY("Code: ", kPos, kLen, {.page_keys = true});
  EXPECT_EQ(r.text, "7");
  EXPECT_TRUE(r.page_down);
  EXPECT_FALSE(r.page_up);
  con_->PushKeys({keys::PgUp});
  r = INKEY("Code: ", kPos, kLen, {.page_keys = true});
  EXPECT_TRUE(r.page_up);
  EXPECT_FALSE(r.page_down);
  EXPECT_EQ(r.text, "");
}

// The key's own text replaces the typed "12", so what was typed is lost to the caller. Row 25 is
// blanked, and a screen that goes on must print its key line again.
TEST_F(InkeyTest, FurtherExitKeysEndAtOnceAndClearRow25) {
  TheScreen().PrintAt(25, 1, "F3=Balance F4=Post");
  con_->PushKeys({'1', '2', keys::F4});
  InkeyResult r = INKEY("Code: ", kPos, kLen, {.exit_keys = {keys::F3, keys::F4}});
  EXPECT_EQ(r.text, KeyText(keys::F4));
  EXPECT_EQ(r.exit_key, keys::F4);
  EXPECT_EQ(TheScreen().RowText(25), std::string(80, ' '));
  EXPECT_EQ(TheScreen().CurrentAttr(), kNormal);
}

// Here the text holds what was typed and the key is told by exit_key alone, which matters on an
// empty field, where the text is empty as after Enter. The field ends in blanks, not pad dots.
TEST_F(InkeyTest, ExitKeysCanKeepTheTypedText) {
  con_->PushKeys({'1', '2', keys::F10});
  InkeyResult r = INKEY("Code: ", kPos, kLen, {.exit_keys = {keys::F10}, .exit_keys_keep_text = true});
  EXPECT_EQ(r.text, "12");
  EXPECT_EQ(r.exit_key, keys::F10);
  EXPECT_EQ(Text(PositionRow(kPos), PositionCol(kPos) + 6, kLen), "12" + std::string(kLen - 2, ' '));
  con_->PushKeys({keys::F10});
  r = INKEY("Code: ", kPos, kLen, {.exit_keys = {keys::F10}, .exit_keys_keep_text = true});
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.exit_key, keys::F10);
}

TEST_F(InkeyTest, EmptyFieldExitKeysComeBackAsTheirIndex) {
  // The index counts from 1 in this order, so Tab gives 2 and F10 gives 5; 0 means that none of
  // these keys ended the entry.
  const InkeyOptions o{.empty_exit_keys = {keys::Backspace, keys::Tab, 127, keys::F9, keys::F10}};
  struct {
    std::vector<Key> keys;
    int index;
    std::string text;
  } cases[] = {
      {{keys::Tab}, 2, ""},
      {{keys::F10}, 5, ""},
      {{keys::Up}, 1, ""},  // Up and Left count as Backspace
      {{'a', keys::Tab, keys::F9, keys::Enter}, 0, "A"},  // not on a typed field
      {{keys::Enter}, 0, ""},
  };
  // The cases share one console without a new SetUp, which works because each reads all its keys.
  // Once a character is typed, Tab and F9 are passed over and Enter ends the entry.
  for (const auto& c : cases) {
    for (Key k : c.keys) con_->PushKey(k);
    InkeyResult r = INKEY("Code: ", kPos, kLen, o);
    EXPECT_EQ(r.exit_index, c.index) << c.keys.front();
    EXPECT_EQ(r.text, c.text) << c.keys.front();
  }
}

}  // namespace
}  // namespace qx::testing
