#include <gtest/gtest.h>

#include <cstdio>

#include "browse/browse_list.h"
#include "support/screens_fixture.h"

namespace qx::testing {
namespace {

// 30 vendors in a 10-line window at frame corner (5, 10): list lines are rows
// 6-15, columns 11-30; the bar is on line 5, row 10.
constexpr int kBarRow = 10;

std::vector<std::string> Vendors() {
  std::vector<std::string> v;
  for (int i = 1; i <= 30; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Vendor %02d", i);
    v.emplace_back(buf);
  }
  v[16] = "Blue Harbor Fish";  // entry 17 of the real list
  v[24] = "blue water farms";  // entry 25
  return v;
}

class BrowseTest : public ScreensTest {
 protected:
  BrowseTest() : list_(PadBrowseList(Vendors(), 10)) {
    args_.row = 5, args_.col = 10, args_.height = 10, args_.width = 20;
  }
  std::string Bar() const { return Text(kBarRow, 11, 20); }
  std::string Line(int n) const { return Text(5 + n, 11, 20); }
  void Run(const BrowseOptions& o = {}) { BROWS4(list_, args_, o); }

  std::vector<std::string> list_;
  BrowseArgs args_;
};

std::string Padded(std::string s) {
  s.resize(20, ' ');
  return s;
}

TEST_F(BrowseTest, PaddingPutsTheFirstEntryOnTheBarAndPasteTakesIt) {
  EXPECT_EQ(list_.size(), 39u);  // 4 empty before, 5 after
  EXPECT_EQ(BrowseMiddle(10), 5);
  EXPECT_EQ(BrowseMiddle(1), 1);
  FillPattern();
  const auto before = TheScreen().Cells();
  con_->PushKey(keys::Enter);
  Run();
  EXPECT_EQ(args_.selected, 5);
  EXPECT_EQ(args_.result, "Vendor 01");
  EXPECT_FALSE(args_.window_open);
  EXPECT_EQ(TheScreen().RowText(25), std::string(80, ' '));
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(TheScreen().At(r, c), before[(r - 1) * 80 + c - 1]);
}

TEST_F(BrowseTest, OpeningShowsTheBarAndTheHelpLine) {
  EXPECT_THROW(Run(), KeysExhausted);
  EXPECT_EQ(Line(1), Padded(""));
  EXPECT_EQ(Bar(), Padded("Vendor 01"));
  EXPECT_EQ(Line(10), Padded("Vendor 06"));
  EXPECT_TRUE(AttrsAre(kBarRow, 11, 20, kHigh));
  EXPECT_TRUE(AttrsAre(kBarRow + 1, 11, 20, kNormal));
  EXPECT_EQ(con_->Text(25).find("Browse  │ ESC-end search │ ◄┘-Paste │ PgDn │ PgUp │ ↑↓ scroll │ ?-search │ "), 0u);
  EXPECT_EQ(Attr(25, 1), kBright);
}

TEST_F(BrowseTest, MovesStopAtBothEndsAndNeverWrap) {
  struct {
    const char* name;
    std::vector<Key> keys;
    int top;
    std::string bar;
  } cases[] = {
      {"Up at the start", {keys::Up, '8'}, 1, "Vendor 01"},
      {"Down", {keys::Down, '2'}, 3, "Vendor 03"},
      {"PgDn", {keys::PgDn}, 11, "Vendor 11"},
      {"PgDn twice, PgUp", {'3', '3', keys::PgUp}, 11, "Vendor 11"},
      {"PgUp past the start", {keys::PgDn, keys::Down, keys::PgUp, '9'}, 1, "Vendor 01"},
      {"to the end", std::vector<Key>(45, keys::Down), 30, "Vendor 30"},
      {"PgDn past the end", {'3', '3', '3', '3', '3'}, 30, "Vendor 30"},
  };
  for (const auto& c : cases) {
    SetUp();
    args_.top = 0;
    args_.window_open = false;
    for (Key k : c.keys) con_->PushKey(k);
    con_->PushKey(keys::Enter);
    Run();
    EXPECT_EQ(args_.top, c.top) << c.name;
    EXPECT_EQ(args_.result, c.bar) << c.name;
  }
  // At the end the last real entry is on the bar and the lines below are empty.
  SetUp();
  args_.top = 30;
  EXPECT_THROW(Run(), KeysExhausted);
  EXPECT_EQ(Bar(), Padded("Vendor 30"));
  EXPECT_EQ(Line(6), Padded(""));
  EXPECT_EQ(Line(10), Padded(""));
}

TEST_F(BrowseTest, ArgumentsWrittenBackReopenTheSameEntries) {
  con_->PushKeys({keys::PgDn, keys::Down, keys::Esc});
  Run();
  EXPECT_EQ(args_.selected, 0);
  EXPECT_EQ(args_.result, "");
  EXPECT_EQ(args_.top, 12);
  EXPECT_EQ(WindowLevel(), 0);
  con_->PushKey(keys::Enter);
  Run();
  EXPECT_EQ(args_.result, "Vendor 12");

  args_.start = 20;  // a start request wins and is reset
  con_->PushKey(keys::F1);
  Run();
  EXPECT_EQ(args_.top, 20);
  EXPECT_EQ(args_.start, 0);
}

TEST_F(BrowseTest, PasteTakesTheMiddleLineOfAShortList) {
  // A list no longer than the window cannot scroll; paste takes line m.
  const std::vector<std::string> short_list = {"A", "B", "C", "D", "E", "F", "G", "H"};
  con_->PushKeys({keys::Down, keys::PgDn, keys::Enter});
  BROWS4(short_list, args_);
  EXPECT_EQ(args_.selected, 5);
  EXPECT_EQ(args_.result, "E");

  // Shorter than the middle line, or empty: nothing to paste.
  for (const std::vector<std::string>& tiny : {std::vector<std::string>{"A", "B"}, std::vector<std::string>{}}) {
    args_.top = 0;
    con_->PushKey(keys::Enter);
    BROWS4(tiny, args_);
    EXPECT_EQ(args_.selected, 0) << tiny.size();
    EXPECT_EQ(args_.result, "") << tiny.size();
    EXPECT_FALSE(args_.window_open);
  }
}

TEST_F(BrowseTest, KeepOpenPasteOnlyWhenAskedWithMinusOne) {
  args_.selected = -1;
  con_->PushKeys({keys::Down, keys::Enter});
  Run({.keep_open_paste = true});
  EXPECT_EQ(args_.result, "Vendor 02");
  EXPECT_TRUE(args_.window_open);
  EXPECT_EQ(WindowLevel(), 1);
  con_->PushKeys({keys::Down, keys::Enter});  // reopened without a second window
  Run({.keep_open_paste = true});
  EXPECT_EQ(args_.result, "Vendor 03");
  EXPECT_FALSE(args_.window_open);
  EXPECT_EQ(WindowLevel(), 0);

  SetUp();
  args_.selected = -1;
  con_->PushKey(keys::Enter);
  Run();
  EXPECT_FALSE(args_.window_open);
}

TEST_F(BrowseTest, SearchWindowAndFieldEditor) {
  con_->PushKeys({'?', 'b', 'l', 'x', keys::Backspace});
  EXPECT_THROW(Run(), KeysExhausted);
  EXPECT_EQ(WindowLevel(), 2);
  // The search window's interior is rows 9-12 over the list's columns.
  EXPECT_EQ(Text(8, 10, 1), "╔");
  EXPECT_EQ(Text(13, 31, 1), "╝");
  EXPECT_EQ(Text(kBarRow, 11, 20), "bl " + std::string(17, '.'));
  EXPECT_EQ(Attr(kBarRow, 11), AttrOf(kTextBg, kTextFg));
  EXPECT_EQ(TheScreen().Col(), 13);
}

TEST_F(BrowseTest, SearchStopsOnTheFirstMatchLetterCaseCounting) {
  con_->Type("?blue");
  con_->PushKey(keys::Enter);
  EXPECT_THROW(Run(), KeysExhausted);  // stopped, waiting for a key
  EXPECT_EQ(Bar(), Padded("blue water farms"));
  EXPECT_EQ(args_.top, 25);
  EXPECT_EQ(WindowLevel(), 1);
  EXPECT_EQ(con_->Text(25).find("     Search active    │   Scroll  ↑↓   │   [Esc] exit   │   ◄┘ Paste   │"), 0u);
  EXPECT_EQ(Attr(25, 6), AttrOf(kTextFg + 16, kTextBg));
}

TEST_F(BrowseTest, CaseBlindSearchStopsEarlier) {
  con_->Type("?blue");
  con_->PushKey(keys::Enter);
  EXPECT_THROW(Run({.case_blind_search = true}), KeysExhausted);
  EXPECT_EQ(Bar(), Padded("Blue Harbor Fish"));
}

TEST_F(BrowseTest, SearchRunsToTheEndThenUpSearchesBackAndEnterPastes) {
  args_.start = 18;  // bar on entry 22 (Vendor 18), past "Blue Harbor Fish"
  con_->Type("?Blue");
  con_->PushKey(keys::Enter);
  bool turned = false;
  con_->on_empty = [&](HeadlessConsole& c) {
    if (!turned && args_.top == 30) {  // at the end, waiting
      turned = true;
      c.PushKey(keys::Up);
    } else if (turned && Bar() == Padded("Blue Harbor Fish")) {
      c.PushKey(keys::Enter);
    }
  };
  Run();
  EXPECT_TRUE(turned);
  EXPECT_EQ(args_.selected, 21);
  EXPECT_EQ(args_.result, "Blue Harbor Fish");
  EXPECT_EQ(WindowLevel(), 0);
}

TEST_F(BrowseTest, EscLeavesTheSearchForTheNormalKeys) {
  con_->Type("?Vendor 0");
  con_->PushKeys({keys::Esc, keys::Esc, keys::Down, keys::Enter});
  Run();
  // Esc in the field still searches (stops on Vendor 02); Esc again leaves
  // the search; Down moves one line.
  EXPECT_EQ(args_.result, "Vendor 03");
  EXPECT_EQ(TheScreen().RowText(25), std::string(80, ' '));
}

TEST_F(BrowseTest, EmptySearchTextStopsOnTheNextNonEmptyEntry) {
  args_.top = 30;  // bar on the last entry; the list then ends
  con_->PushKeys({'?', keys::Enter, keys::Up, keys::Enter});
  // Down finds the end at once; Up moves one line and matches at once.
  con_->on_empty = nullptr;
  Run();
  EXPECT_EQ(args_.result, "Vendor 29");
}

}  // namespace
}  // namespace qx::testing
