/*
 * Checks DOS wildcard matching, directory listing and the file picker, the last two against real
 * files in a scratch directory. Keys are queued before the picker runs. A queue that ends in
 * Enter, F1 or Esc lets it return a result, while one that runs dry throws KeysExhausted and
 * leaves the picker drawn, so that its screen can be examined.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "screen/inkey.h"
#include "browse/directory_list.h"
#include "browse/file_picker.h"
#include "support/screens_fixture.h"
#include "support/temp_dir.h"

namespace qx::testing {
namespace {

namespace fs = std::filesystem;

class DirTest : public ScreensTest {
 protected:
  // The screen is set up before the directory and torn down after it, so the base fixture encloses
  // the files.
  void SetUp() override {
    ScreensTest::SetUp();
    dir_ = testkit::FreshDir("screens_dir").string();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ScreensTest::TearDown();
  }
  void Touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
  std::string Pattern(const std::string& wild) const { return dir_ + "/" + wild; }
  // The names of the directory in the order it delivers them.
  std::vector<std::string> InDirectoryOrder(const std::vector<std::string>& wanted) const {
    // The file system decides the order of readdir, so expected lists are read from the same
    // directory instead of being sorted. Wanted names that do not exist drop out.
    std::vector<std::string> out;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = readdir(d))
      if (std::find(wanted.begin(), wanted.end(), e->d_name) != wanted.end()) out.emplace_back(e->d_name);
    closedir(d);
    return out;
  }

  std::string dir_;
};

TEST(DosPattern, MatchesWithinNameAndExtension) {
  struct {
    const char* wild;
    const char* name;
    bool match;
  } cases[] = {
      {"*.TMP", "INVPST1.TMP", true},
      {"*.TMP", "invpst1.tmp", true},  // letter case does not count
      {"*.tmp", "A.TMP", true},
      {"*.TMP", "A.TMPX", false},
      {"*.TMP", "A.QXS", false},
      {"*.TMP", "TOOLONGNAME.TMP", false},  // not an 8.3 name
      {"*.TMP", "A.B.TMP", false},
      {"A?.TMP", "A.TMP", true},  // "?" also matches the padding
      {"A?.TMP", "AB.TMP", true},
      {"A?.TMP", "ABC.TMP", false},
      {"AB*X.TMP", "ABC.TMP", true},  // after "*" the rest of the part is ignored
      {"*", "README", true},
      {"*", "README.TXT", false},  // no extension in the pattern: none in the name
      {"*.*", "README", true},
      {"*.*", "README.TXT", true},
      {"*.P01", "ORD12.P01", true},
      {"*.P01", "ORD12.P02", false},
      {"*.T?P", "X.TOP", true},
      {"INVPST1.QXS", "INVPST1.QXS", true},
      {"INVPST1.QXS", "INVPST2.QXS", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.wild, c.name), c.match) << c.wild << " " << c.name;
}

TEST_F(DirTest, OrdinaryFilesInDirectoryOrder) {
  // Each file left out breaks one condition: C.QXS has another extension, LONGFILENAME is longer
  // than eight characters, and .HIDE.TMP has nothing before its first dot.
  for (const char* n : {"INVPST1.TMP", "b.tmp", "C.QXS", "LONGFILENAME.TMP", ".HIDE.TMP", "D.TMP"}) Touch(n);
  // The directory and the link both fit *.TMP by name, so only their file type can keep them off
  // the list.
  fs::create_directory(dir_ + "/SUB.TMP");
  fs::create_symlink(dir_ + "/D.TMP", dir_ + "/LINK.TMP");
  EXPECT_EQ(ListDirectory(Pattern("*.TMP")), InDirectoryOrder({"INVPST1.TMP", "b.tmp", "D.TMP"}));
  EXPECT_TRUE(ListDirectory(Pattern("*.XYZ")).empty());
  // A directory that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ListDirectory(dir_ + "/missing/*.TMP").empty());
}

TEST_F(DirTest, AtMostTwoHundredNames) {
  // Five files more than the limit; which 200 are kept depends on the directory order and is not
  // checked.
  for (int i = 0; i < 205; ++i) Touch("F" + std::to_string(i) + ".TMP");
  EXPECT_EQ(ListDirectory(Pattern("*.TMP")).size(), 200u);
}

TEST_F(DirTest, OnlyTheLastComponentIsAWildcard) {
  fs::create_directory(dir_ + "/SUB");
  // This file would turn up below if the "*" in the directory part were expanded.
  std::ofstream(dir_ + "/SUB/A.TMP") << "x";
  EXPECT_TRUE(ListDirectory(Pattern("*/*.TMP")).empty());  // no globbing of directories
  EXPECT_TRUE(ListDirectory(Pattern("*.TMP;touch X")).empty());
  // A directory written out in full is followed, and the names come back without it.
  EXPECT_EQ(ListDirectory(Pattern("SUB/*.TMP")), std::vector<std::string>{"A.TMP"});
}

// The picker in quadrant 3: frame rows 15 and 23, name cells from row 17,
// columns 34, 44, 54, 64.
class PickTest : public DirTest {
 protected:
  // n files NAME01.TMP ... and their names as the picker shows them.
  std::vector<std::string> MakeFiles(int n) {
    std::vector<std::string> want;
    for (int i = 1; i <= n; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "NAME%02d.TMP", i);
      Touch(buf);
      want.emplace_back(buf);
    }
    // The result follows the directory order and loses the extension, so names[0] is the first
    // name the picker shows and need not be NAME01.
    std::vector<std::string> shown;
    for (auto& s : InDirectoryOrder(want)) shown.push_back(s.substr(0, s.find('.')));
    return shown;
  }
  std::string Pick() { return PickFile(Pattern("*.TMP"), 3); }
  // Counts from 1, four names to a row: name 6 is at row 18, column 44, and name 20 at row 21,
  // column 64.
  static std::pair<int, int> CellOf(int i) { return {17 + (i - 1) / 4, 34 + 10 * ((i - 1) % 4)}; }
  bool Highlighted(int i) const {
    auto [r, c] = CellOf(i);
    return AttrsAre(r, c, 9, kHigh);
  }
};

TEST_F(PickTest, NoFilesGivesAnEmptyPageAndEnterLeaves) {
  FillPattern();
  const auto before = TheScreen().Cells();
  // Without files the moves do nothing, and Enter returns the same text as leaving with F1.
  con_->PushKeys({keys::Down, keys::PgDn, keys::Enter});
  EXPECT_EQ(Pick(), ExitKeyText());
  // The picker must put back every cell it covered, which the fill pattern makes visible.
  EXPECT_TRUE(TheScreen().Cells() == before);

  EXPECT_THROW(Pick(), KeysExhausted);
  EXPECT_EQ(Text(15, 45, 14), "◄Page 1 of 1 ►");
  EXPECT_EQ(Text(23, 32, 43), "Use arrow keys to select or enter file name");
  EXPECT_TRUE(AttrsAre(23, 32, 43, kHigh));
  EXPECT_EQ(Text(17, 34, 9), std::string(9, ' '));
}

TEST_F(PickTest, TwentyFilesMakeOnePage) {
  const auto names = MakeFiles(20);
  // The digits 2, 4 and 6 act as Down, Left and Right. In the third case 6 goes to name 2, four
  // times 2 to name 18, and 4 back to name 17. In the last case the highlight is already on name
  // 20, and the final Down and Right leave it there.
  struct {
    std::vector<Key> keys;
    int index;  // 1-based into names
  } cases[] = {
      {{keys::Enter}, 1},
      {{keys::Right, keys::Down, keys::Enter}, 6},
      {{'6', '2', '2', '2', '2', '4', keys::Enter}, 17},
      {{keys::Up, keys::Left, keys::PgUp, keys::Enter}, 1},  // nothing before page 1
      {{keys::PgDn, keys::Enter}, 1},
      {std::vector<Key>{'2', '2', '2', '2', '6', '6', '6', keys::Down, keys::Right, keys::Enter}, 20},
  };
  for (const auto& c : cases) {
    for (Key k : c.keys) con_->PushKey(k);
    EXPECT_EQ(Pick(), names[static_cast<std::size_t>(c.index - 1)]);
  }
  EXPECT_THROW(Pick(), KeysExhausted);
  EXPECT_EQ(Text(15, 45, 14), "◄Page 1 of 1 ►");
  // Six letters and three spaces fill the nine columns of a name cell.
  EXPECT_EQ(Text(17, 34, 9), names[0] + "   ");
  EXPECT_EQ(Text(21, 64, 9), names[19] + "   ");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(2));
}

TEST_F(PickTest, TwentyOneFilesPageOverAndBack) {
  const auto names = MakeFiles(21);
  // Name 21 stands alone on page 2. Up from it goes back four names to 17 and Left one name to 20,
  // while PgUp goes to name 1. Five times Down from name 1 passes 5, 9, 13 and 17 before it turns
  // the page to 21.
  struct {
    std::vector<Key> keys;
    std::string result;
  } cases[] = {
      {{keys::PgDn, keys::Enter}, names[20]},
      {{'2', '2', '2', '2', '2', keys::Enter}, names[20]},  // Down from the last row
      {{keys::PgDn, keys::Up, keys::Enter}, names[16]},     // back onto name 17
      {{keys::PgDn, keys::Left, keys::Enter}, names[19]},   // back onto name 20
      {{keys::PgDn, keys::PgUp, keys::Enter}, names[0]},
      {{keys::PgDn, keys::Right, keys::Down, keys::PgDn, keys::Enter}, names[20]},
  };
  for (const auto& c : cases) {
    for (Key k : c.keys) con_->PushKey(k);
    EXPECT_EQ(Pick(), c.result);
  }
  con_->PushKey(keys::PgDn);
  EXPECT_THROW(Pick(), KeysExhausted);
  EXPECT_EQ(Text(15, 45, 14), "◄Page 2 of 2 ►");
  EXPECT_EQ(Text(17, 34, 9), names[20] + "   ");
  EXPECT_EQ(Text(17, 44, 9), std::string(9, ' '));
}

TEST_F(PickTest, TypedLetterStartsANewName) {
  MakeFiles(3);
  // The first letter opens the prompt and is also part of the name, which comes back in capitals.
  con_->PushKeys({'n', 'e', 'w', '1', keys::Enter});
  EXPECT_EQ(Pick(), "NEW1");

  // Backspace twice cancels: the prompt goes and the highlight comes back.
  con_->PushKeys({'n', keys::Backspace, keys::Backspace});
  // The first Backspace takes away the letter, the second closes the empty prompt.
  EXPECT_THROW(Pick(), KeysExhausted);
  EXPECT_EQ(Text(22, 34, 28), std::string(28, ' '));
  EXPECT_TRUE(Highlighted(1));

  // The first F1 leaves only the prompt; the second leaves the list.
  con_->PushKeys({'n', keys::F1, keys::F1});
  EXPECT_EQ(Pick(), ExitKeyText());
  // Esc leaves the list as F1 does.
  con_->PushKeys({keys::Right, keys::Esc});
  EXPECT_EQ(Pick(), ExitKeyText());

  con_->PushKey('n');
  // While a name is being typed no file is highlighted, so it is plain that Enter will take the
  // typed text.
  EXPECT_THROW(Pick(), KeysExhausted);
  EXPECT_EQ(Text(22, 34, 12), "New file : N");
  EXPECT_FALSE(Highlighted(1));
}

TEST_F(PickTest, OnlyPlainDosNamesAreAccepted) {
  for (const char* typed : {"n.x", "a/b", "a\\b", "a b", "[x]", "n?"}) {
    // The base SetUp is named outright because DirTest's would also ask for the directory anew. A
    // new console also lets the tone count below start from zero for each name.
    ScreensTest::SetUp();  // a fresh console over the same directory
    con_->Type(typed);
    con_->PushKeys({keys::Enter, 'z', keys::Esc, keys::F1});
    EXPECT_EQ(Pick(), ExitKeyText()) << typed;
    EXPECT_EQ(con_->tones().size(), 7u) << typed;  // the error pop-up
  }
  ScreensTest::SetUp();
  // Underscore, dollar sign, hyphen and number sign are allowed, even as the first character, and
  // come back unchanged.
  con_->Type("_$-#1");
  con_->PushKey(keys::Enter);
  EXPECT_EQ(Pick(), "_$-#1");
}

}  // namespace
}  // namespace qx::testing
