#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/frame.h"
#include "platform/headless.h"
#include "programs/accts/account_table.h"
#include "programs/accts/accts.h"
#include "support/key_script.h"
#include "support/lock_holder.h"
#include "platform/text.h"
#include "support/help_steps.h"
#include "support/program_site.h"
#include "support/temp_dir.h"

namespace qx::accts {
namespace {

// Text attributes with the background in the high four bits and the foreground in the low four.
// SetUp's colours 14 on 1 would give 0x1E, so a screen drawn in the context's colours fails these
// checks.
constexpr std::uint8_t kNormal = 0x07, kReverse = 0x70;

// The last account gets its CR LF too, so six-digit accounts take 8 bytes each and a table of 32
// is 256 bytes.
std::string Lines(const std::vector<std::string>& accounts) {
  std::string text;
  for (const auto& a : accounts) text += a + "\r\n";
  return text;
}

// The table text with some accounts set (index, value); the rest "000000".
std::string TableWith(std::initializer_list<std::pair<int, const char*>> set) {
  // Indexes count from 0: 0 to 25 are categories A to Z, 26 is TAX and 27 to 31 are miscellaneous
  // 1 to 5. Index and width are not checked here, so pass six digits and an index below kAccounts.
  std::vector<std::string> a(kAccounts, "000000");
  for (auto [i, v] : set) a[static_cast<std::size_t>(i)] = v;
  return Lines(a);
}

class AcctsTest : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    ProgramContext& c = Ctx();
    // Must match the extension in TablePath, or the tests look at a file ACCTS does not use.
    c.StoreNumber = "002";
    c.CallerMode = 1;
    // Differs from the menu QX0000, so a run that ignores the return program cannot pass by
    // chance.
    c.ReturnProgram = "QX0204";
    // The site's colours are not ACCTS's.
    c.TextFg = 14, c.TextBg = 1;
  }
  // A fresh run on the same site.
  void Again() {
    // Files in the site's directory outlive this: TheFieldBeingTyped reads its table again after
    // it. A test that needs a known table must write it anew.
    TearDown();
    SetUp();
  }

  std::string TablePath() const { return dir_ / "QXDAPACC.002"; }
  std::string Table() const { return testkit::TempDir::Read(TablePath()); }

  // Runs ACCTS over the keys; the program it starts ("" when the keys ran out).
  std::string Run(std::initializer_list<Key> ks) { return RunOverKeys("ACCTS", Main, ks); }
  // Queues the text ahead of the closing keys. The cast keeps characters above 0x7F from turning
  // into negative key codes.
  std::string Typed(const std::string& text, std::initializer_list<Key> then) {
    for (char ch : text) con_->PushKey(static_cast<unsigned char>(ch));
    return Run(then);
  }

  static std::string Trimmed(const HeadlessConsole& h, int row) { return std::string(TrimRight(h.Text(row))); }
  std::uint8_t Attr(int row, int col) const { return TheScreen().AttrAt(row, col); }

};

TEST_F(AcctsTest, NewTableAndTheScreen) {
  // Shows that the hook really ran; without it a run that never waited for a key would skip every
  // check inside and still pass.
  bool checked = false;
  // Called when the program wants a key and none is queued, which here is its very first read.
  con_->on_empty = [&](HeadlessConsole& h) {
    // The file is there before the first key is read.
    EXPECT_EQ(Table(), TableWith({}));
    // 24 + 31 + 25 = 80 columns, compared untrimmed so that the blanks around the title count as
    // well.
    EXPECT_EQ(h.Text(1), std::string(24, ' ') + "QXS Inventory Transfer Accounts" + std::string(25, ' '));
    EXPECT_EQ(Attr(1, 30), kReverse);
    EXPECT_EQ(h.Text(25), "                         Press [F1] when update complete                        ");
    EXPECT_EQ(Attr(25, 1), kReverse);
    EXPECT_EQ(Trimmed(h, 2), "      CAT      Account Number                   CAT      Account Number");
    EXPECT_EQ(Trimmed(h, 3), "   ╔═══════╦══════════════════════╗          ╔═══════╦══════════════════════╗");
    EXPECT_EQ(Trimmed(h, 4), "   ║   A   ║       000000         ║          ║   N   ║       000000         ║");
    EXPECT_EQ(Trimmed(h, 16), "   ║   M   ║       000000         ║          ║   Z   ║       000000         ║");
    EXPECT_EQ(Trimmed(h, 17), "   ╚═══════╩══════════════════════╝          ╚═══════╩══════════════════════╝");
    EXPECT_EQ(Trimmed(h, 18), "      MISC     Account Number                   MISC     Account Number");
    EXPECT_EQ(Trimmed(h, 20), "   ║  TAX  ║       000000         ║          ║  M 3  ║       000000         ║");
    EXPECT_EQ(Trimmed(h, 22), "   ║  M 2  ║       000000         ║          ║  M 5  ║       000000         ║");
    EXPECT_EQ(Trimmed(h, 23), "   ╚═══════╩══════════════════════╝          ╚═══════╩══════════════════════╝");
    // Category A is the current field; the others are in the normal colours.
    EXPECT_EQ(Attr(4, 20), kReverse);
    EXPECT_EQ(Attr(4, 62), kNormal);
    EXPECT_EQ(TheScreen().Row(), 4);
    EXPECT_EQ(TheScreen().Col(), 20);
    checked = true;
    // Unhooked before F1 is queued, so a later wait for a key does not repeat these checks on a
    // changed screen.
    h.on_empty = nullptr;
    h.PushKey(keys::F1);
  };
  EXPECT_EQ(Run({}), "QX0204");
  EXPECT_TRUE(checked);
  EXPECT_EQ(con_->Text(1).substr(0, 20), "[F1] key was pressed");
}

TEST_F(AcctsTest, TypingStoringAndMovingAround) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string table;
  };
  const Key bs = keys::Backspace;
  // Some traces: in the second case the sixth digit stores 123456 and moves on by itself, so 7
  // lands in B and Down stores it. With '1', Backspace, Left, field A is empty again and keeps
  // 000000, and Left wraps from index 0 to 31. Backspace on an untouched field also steps back,
  // and Enter on 31 wraps forward to 0.
  const Case cases[] = {
      {"12 Enter is left-filled", {'1', '2', keys::Enter}, TableWith({{0, "000012"}})},
      {"six digits move on", {'1', '2', '3', '4', '5', '6', '7', keys::Down}, TableWith({{0, "123456"}, {1, "000007"}})},
      {"Enter on an untouched field keeps it", {keys::Enter, keys::Right, '5', keys::Enter}, TableWith({{2, "000005"}})},
      {"Backspace takes back a digit", {'1', '2', bs, '3', keys::Enter}, TableWith({{0, "000013"}})},
      {"all digits taken back keeps the field", {'1', bs, keys::Left, '4', keys::Enter}, TableWith({{31, "000004"}})},
      {"before A comes miscellaneous 5, after it A", {bs, '9', keys::Enter, '8', keys::Enter},
       TableWith({{31, "000009"}, {0, "000008"}})},
      {"Up goes back over stored fields", {'1', keys::Enter, '2', keys::Enter, keys::Up, keys::Up, '3', keys::Enter},
       TableWith({{0, "000003"}, {1, "000002"}})},
      {"digits typed but not stored are dropped by F1", {'7'}, TableWith({})},
      {"other keys are ignored", {'x', keys::F5, keys::Esc, '1', keys::Enter}, TableWith({{0, "000001"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Again();
    // Puts the zeros back, since the previous case's accounts are still in the file.
    testkit::TempDir::Write(TablePath(), TableWith({}));
    for (Key k : c.keys) con_->PushKey(k);
    EXPECT_EQ(Run({keys::F1}), "QX0204");
    EXPECT_EQ(Table(), c.table);
  }
}

TEST_F(AcctsTest, TheFieldBeingTyped) {
  // Index 13 is N, the top of the right column; 29 is M 3.
  testkit::TempDir::Write(TablePath(), TableWith({{13, "444444"}, {29, "333333"}}));
  // Down to category N: Enter 13 times.
  for (int i = 0; i < 13; ++i) con_->PushKey(keys::Enter);
  // No closing key, so the run stops with two digits typed and the old 444444 replaced by dots.
  EXPECT_EQ(Typed("12", {}), "");
  EXPECT_EQ(con_->TextAt(4, 62, 6), "12....");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Attr(4, 62 + i), kReverse) << i;
  EXPECT_EQ(con_->TextAt(4, 20, 6), "000000");
  EXPECT_EQ(Attr(4, 20), kNormal);  // A left behind
  // Column 62 plus the two digits typed.
  EXPECT_EQ(TheScreen().Col(), 64);

  // Miscellaneous 3 sits beside the sales tax.
  Again();
  for (int i = 0; i < 29; ++i) con_->PushKey(keys::Enter);
  EXPECT_EQ(Run({}), "");
  EXPECT_EQ(con_->TextAt(20, 62, 6), "333333");
  EXPECT_EQ(Attr(20, 62), kReverse);
}

TEST_F(AcctsTest, ModeZeroLeavesTheFileAsItWas) {
  // Two lines of 8 bytes. A save would also show by padding the file to 32 lines, even if the
  // typed 999999 were lost.
  const std::string before = "000001\r\n000002\r\n";  // short, but as the user left it
  testkit::TempDir::Write(TablePath(), before);
  Ctx().CallerMode = 0;
  EXPECT_EQ(Typed("999999", {keys::F1}), "QX0204");
  EXPECT_EQ(Table(), before);
}

TEST_F(AcctsTest, WithoutAReturnProgramTheMenuFollows) {
  Ctx().ReturnProgram.clear();
  EXPECT_EQ(Run({keys::F1}), "QX0000");
  EXPECT_EQ(Table(), TableWith({}));
}

TEST_F(AcctsTest, WithoutTheSuitesContextNothingIsTouched) {
  Ctx() = ProgramContext{};
  // The path is put back so that a stray file would land in the directory checked below.
  Ctx().DataPath = dir_.path().string() + "/";
  EXPECT_EQ(Run({keys::F1}), "");
  // The one key left is the F1 from Run: ACCTS returned without reading it.
  EXPECT_EQ(con_->PendingKeys(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));  // no table, no error log
}

// A line that is not one to six digits (or one the file lacks) shows as
// ??????, row 24 lists those lines, and F1 with nothing typed leaves the
// file byte for byte as it was.
TEST_F(AcctsTest, DamagedTablesShowWhatWasNotReadAndStayAsTheyWere) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::pair<int, const char*>> shown;  // field index, value on the screen
    std::string row24;
  } cases[] = {
      {"fewer lines", "123456\r\n000042\r\n", {{0, "123456"}, {1, "000042"}, {2, "??????"}},
       "Lines not read, shown ??????: 3-32  (type each, or Enter for 000000)"},
      {"a comma does not shift the next lines", TableWith({{0, "000011,000099"}, {1, "000022"}}),
       {{0, "000011"}, {1, "000022"}}, ""},
      {"short, blank-padded and LF-only lines", "  7  \n\n12\r\n" + TableWith({}).substr(3 * 8),
       {{0, "000007"}, {1, "??????"}, {2, "000012"}},
       "Lines not read, shown ??????: 2  (type each, or Enter for 000000)"},
      {"longer lines and other bytes",
       "1234567\r\nAB12\r\n00\x01" "01\r\n" + std::string(100000, '9') + "\r\n" + TableWith({{0, "000005"}}).substr(0, 28 * 8),
       {{0, "??????"}, {3, "??????"}, {4, "000005"}},
       "Lines not read, shown ??????: 1-4  (type each, or Enter for 000000)"},
      {"more than 32 lines", TableWith({{31, "000031"}}) + "777777\r\n", {{31, "000031"}}, ""},
      {"no line end at the end", TableWith({}).substr(0, 32 * 8 - 2), {{31, "000000"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Again();
    testkit::TempDir::Write(TablePath(), c.file);
    bool seen = false;
    con_->on_empty = [&](HeadlessConsole& h) {
      for (auto [i, value] : c.shown) {
        const int row = i < 13 ? 4 + i : i < 26 ? 4 + i - 13 : i == 26 ? 20 : i < 29 ? 21 + i - 27 : 20 + i - 29;
        const int col = i < 13 || (i >= 26 && i < 29) ? 20 : 62;
        EXPECT_EQ(h.TextAt(row, col, 6), value) << i;
      }
      EXPECT_EQ(Trimmed(h, 24), c.row24);
      seen = true;
      h.on_empty = nullptr;
      h.PushKey(keys::F1);
    };
    EXPECT_EQ(Run({}), "QX0204");
    EXPECT_TRUE(seen);
    EXPECT_EQ(Table(), c.file);
  }
}

// Only what was typed or confirmed with Enter is saved, over the lines of
// the file as it is at the save; the arrows pass a field by.
TEST_F(AcctsTest, OnlyTypedOrConfirmedLinesAreSavedOverTheFileAsItIsNow) {
  auto lines = [](std::vector<std::string> first) {
    std::vector<std::string> all(kAccounts, "000000");
    std::copy(first.begin(), first.end(), all.begin());
    return all;
  };
  testkit::TempDir::Write(TablePath(), Lines(lines({"000001", "XX", "000003", "YY"})));
  testkit::ScriptKeys(*con_, {{{keys::Down, keys::Enter}, [&] {  // A passed by, B confirmed
                                 EXPECT_EQ(con_->TextAt(5, 20, 6), "000000") << "B confirmed";
                                 EXPECT_EQ(con_->TextAt(7, 20, 6), "??????") << "D not yet";
                                 // Meanwhile another terminal changes category J.
                                 testkit::TempDir::Write(
                                     TablePath(), Lines(lines({"000001", "XX", "000003", "YY", "000000", "000000",
                                                               "000000", "000000", "000000", "101010"})));
                               }},
                              {{'7', keys::Enter, keys::Down, keys::F1}, nullptr}});  // C typed, D passed by
  EXPECT_EQ(Run({}), "QX0204");
  EXPECT_EQ(Table(), Lines(lines({"000001", "000000", "000007", "YY", "000000", "000000", "000000", "000000",
                                  "000000", "101010"})));
}

// Another terminal keeps the data files past the wait at F1: the accounts
// typed stay on the table with a pop-up, and F1 saves them once it is over.
TEST_F(AcctsTest, ASaveKeptWaitingByAnotherProgramKeepsWhatWasTyped) {
  testkit::TempDir::Write(TablePath(), TableWith({}));
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  auto other = std::make_unique<testkit::LockHeldElsewhere>(Ctx().DataPath);
  testkit::ScriptKeys(*con_, {{{'7', keys::Enter, keys::F1}, [&] {
                                 EXPECT_TRUE(con_->Dump().find("Another program is updating the data files.") !=
                                             std::string::npos)
                                     << con_->Dump();
                                 EXPECT_EQ(Table(), TableWith({}));
                               }},
                              {{keys::Enter}, [&] {
                                 EXPECT_EQ(con_->TextAt(4, 20, 6), "000007") << "the typed account kept";
                                 other.reset();
                               }},
                              {{keys::F1}, nullptr}});
  EXPECT_EQ(Run({}), "QX0204");
  EXPECT_EQ(Table(), TableWith({{0, "000007"}}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "QXDELOG"));
}

TEST_F(AcctsTest, ATableThatCannotBeReadGoesToTheErrorTrap) {
  // A directory under the table's name exists but cannot be read as a file.
  std::filesystem::create_directory(TablePath());
  // The error screen waits for Enter, then the menu starts.
  EXPECT_EQ(Run({keys::Enter}), "QX0000");
  // "PROG " and the name padded to 8 characters make 13.
  EXPECT_EQ(testkit::TempDir::Read(dir_ / "QXDELOG").substr(0, 13), "PROG ACCTS   ");
}

}  // namespace
}  // namespace qx::accts

namespace qx::accts {
namespace {

// The help key over the table, a field half typed: the text of the screen,
// then the table and the digits as they were; the main menu then says what
// F1 saved.
TEST_F(AcctsTest, HelpOverTheTableAndWhatF1SavedIsSaid) {
  testkit::TempDir::Write(TablePath(), TableWith({}));
  Ctx().ReturnProgram = "QX0000";
  testkit::InstallSuiteHelp();
  testkit::ScriptKeys(*con_, testkit::Steps({testkit::Do({'1'}),
                                             testkit::HelpSteps("Inventory transfer accounts", "left-filled"),
                                             testkit::Do({'2', keys::Enter, keys::F1})}));
  EXPECT_EQ(testkit::RunUntilHandOver("ACCTS", Main), "QX0000");
  EXPECT_EQ(Table(), TableWith({{0, "000012"}}));
  EXPECT_EQ(Ctx().StatusText, "Transfer accounts of store 002 saved in QXDAPACC.002 (1 account entered)");

  Again();
  Ctx().ReturnProgram = "QX0000";
  EXPECT_EQ(Run({keys::F1}), "QX0000");
  EXPECT_EQ(Ctx().StatusText, "Transfer accounts of store 002: nothing typed, QXDAPACC.002 unchanged");
}

}  // namespace
}  // namespace qx::accts
