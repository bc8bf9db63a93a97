// Recovery reads the journal as outside input: whoever can write the data
// directory can leave a QXDJRNL there, and the next program to start must
// not put bytes back into (or remove) a file anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "datafiles/update_journal.h"
#include "datafiles/update_unit.h"
#include "platform/qxerror.h"
#include "support/error_of.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::ErrorOf;
using testkit::TempDir;

constexpr unsigned long long kNonce = 0x1234;

// site/data holds the data files and the journal; site/VICTIM and
// site/payroll/PADQXS.007 are outside the data directory.
class JournalInputTest : public ::testing::Test {
 public:
  void SetUp() override {
    fs::create_directories(Data());
    fs::create_directories(Payroll());
    fs::create_directories(site_ / "datax");
    TempDir::Write(DataFile(), "AAAAAAAA");
    TempDir::Write(Victim(), "precious");
    TempDir::Write(Transfer(), "OLD SEVEN");
  }
  std::string Data() const { return site_ / "data"; }
  std::string Payroll() const { return site_ / "payroll"; }
  std::string DataFile() const { return site_ / "data/QXDTEST.001"; }
  std::string Victim() const { return site_ / "VICTIM"; }
  std::string Transfer() const { return site_ / "payroll/PADQXS.007"; }
  std::string Journal() const { return site_ / "data/QXDJRNL"; }
  void Plant(const std::string& entries) { TempDir::Write(Journal(), JournalHeader(kNonce) + entries); }

  TempDir site_;
  TempDir cwd_;  // QXDELOG goes to the current directory
  fs::path was_ = fs::current_path();
  void TearDown() override { fs::current_path(was_); }
};

TEST_F(JournalInputTest, AJournalNamingAFileOutsideIsRefusedWholeAndNothingIsWritten) {
  fs::current_path(cwd_.path());
  struct Case {
    const char* what;
    std::function<std::string(JournalInputTest&)> entries;
  };
  const Case cases[] = {
      {"old bytes for a name climbing out",
       [](JournalInputTest&) { return FileEntry(kNonce, 1, 8, "../VICTIM") + BlockEntry(kNonce, 1, 0, "XXXXXXXX"); }},
      {"an absolute path made by the unit (removed on rollback)",
       [](JournalInputTest& t) { return FileEntry(kNonce, 1, -1, t.Victim()); }},
      {"a path cut to a shorter length",
       [](JournalInputTest& t) { return FileEntry(kNonce, 1, 2, t.Victim()); }},
      {"a data file first, then one outside",
       [](JournalInputTest& t) {
         return FileEntry(kNonce, 1, 4, "QXDTEST.001") + BlockEntry(kNonce, 1, 0, "zzzz") +
                FileEntry(kNonce, 2, -1, t.Victim());
       }},
      {"a sibling whose name begins like the data directory",
       [](JournalInputTest& t) { return FileEntry(kNonce, 1, -1, t.Data() + "x/FILE"); }},
  };
  for (const Case& c : cases) {
    TempDir::Write(site_ / "datax/FILE", "keep");
    Plant(c.entries(*this));
    EXPECT_EQ(ErrorOf([&] { RecoverUpdates(Data(), "QX0403"); }), err::BadFileName) << c.what;
    EXPECT_EQ(TempDir::Read(Victim()), "precious") << c.what;
    EXPECT_EQ(TempDir::Read(site_ / "datax/FILE"), "keep") << c.what;
    EXPECT_EQ(TempDir::Read(DataFile()), "AAAAAAAA") << c.what;
    EXPECT_TRUE(fs::exists(Journal())) << c.what << ": the journal stays for a look by hand";
    EXPECT_FALSE(fs::exists(cwd_ / "QXDELOG")) << c.what;
  }
}

// A name that stays inside by its spelling but leads out through a
// symbolic link: at the file itself (to a file, to a directory, to nothing
// yet), at the first directory, deeper, behind a link that stays inside,
// and in the payroll directory.
TEST_F(JournalInputTest, ANameLeadingOutThroughALinkIsRefusedWhole) {
  fs::current_path(cwd_.path());
  const fs::path out = site_.path() / "out";  // outside every allowed directory
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, fs::path>> links;  // link (in the site) -> target
    std::string entries;
  };
  const std::string victim = Victim();
  const Case cases[] = {
      {"the file, a link to a file outside", {{"data/LINKED", victim}},
       FileEntry(kNonce, 1, 8, "LINKED") + BlockEntry(kNonce, 1, 0, "XXXXXXXX")},
      {"the file, a link to a file outside, cut short", {{"data/LINKED", victim}}, FileEntry(kNonce, 1, 2, "LINKED")},
      {"the file, a link to nothing yet (made again from the journal)", {{"data/LINKED", out / "NEW"}},
       FileEntry(kNonce, 1, 4, "LINKED") + BlockEntry(kNonce, 1, 0, "XXXX")},
      {"the file, a link to a directory outside (removed on rollback)", {{"data/LINKED", out}},
       FileEntry(kNonce, 1, -1, "LINKED")},
      {"the first directory", {{"data/sub", out}}, FileEntry(kNonce, 1, 8, "sub/x") + BlockEntry(kNonce, 1, 0, "XXXXXXXX")},
      {"the first directory, a file made by the unit", {{"data/sub", out}}, FileEntry(kNonce, 1, -1, "sub/x")},
      {"a deeper directory", {{"data/real/sub", out}},
       FileEntry(kNonce, 1, 8, "real/sub/x") + BlockEntry(kNonce, 1, 0, "XXXXXXXX")},
      {"behind a link that stays inside", {{"data/alias", site_.path() / "data/real"}, {"data/real/sub", out}},
       FileEntry(kNonce, 1, 8, "alias/sub/x") + BlockEntry(kNonce, 1, 0, "XXXXXXXX")},
      {"a directory of the payroll directory", {{"payroll/sub", out}},
       FileEntry(kNonce, 1, 8, Payroll() + "/sub/x") + BlockEntry(kNonce, 1, 0, "XXXXXXXX")},
      {"a link leading nowhere in the directory chain", {{"data/sub", out / "none"}},
       FileEntry(kNonce, 1, 4, "sub/x") + BlockEntry(kNonce, 1, 0, "XXXX")},
  };
  for (const Case& c : cases) {
    fs::remove_all(out);
    fs::create_directories(out);
    fs::create_directories(site_.path() / "data/real");
    TempDir::Write(out / "x", "precious");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, site_.path() / link);
    Plant(c.entries);
    EXPECT_EQ(ErrorOf([&] { RecoverUpdates(Data(), "QX0403", {Payroll()}); }), err::BadFileName) << c.what;
    EXPECT_EQ(TempDir::Read(victim), "precious") << c.what;
    EXPECT_EQ(TempDir::Read(out / "x"), "precious") << c.what;
    EXPECT_FALSE(fs::exists(out / "NEW")) << c.what;
    EXPECT_FALSE(fs::exists(out / "none")) << c.what;
    for (const auto& [link, target] : c.links) EXPECT_TRUE(fs::is_symlink(site_.path() / link)) << c.what;
    EXPECT_TRUE(fs::exists(Journal())) << c.what << ": the journal stays for a look by hand";
    EXPECT_FALSE(fs::exists(cwd_ / "QXDELOG")) << c.what;
    for (const auto& [link, target] : c.links) fs::remove(site_.path() / link);
  }
}

// Old bytes of every length read back as written: the check of an entry
// made from its head and its old bytes apart is the check of the whole.
TEST(JournalEntries, OldBytesOfEveryLengthReadBack) {
  std::string journal = JournalHeader(kNonce) + FileEntry(kNonce, 1, 1 << 20, "QXDTEST.001");
  std::vector<std::pair<long long, std::string>> blocks;
  for (int n = 0; n <= 700; n += 1 + n / 8) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(i * 37 + n);
    blocks.emplace_back(static_cast<long long>(blocks.size()) * 1000, bytes);
    journal += BlockEntry(kNonce, 1, blocks.back().first, bytes);
  }
  const std::vector<JournalFile> read = ParseJournal(journal);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].blocks, blocks);
}

// A journal left by a unit of the first version (its entries checked by a
// hash of one lane) still rolls back: a program killed just before the
// suite was brought up to date leaves one.
TEST_F(JournalInputTest, AJournalOfTheFirstVersionRollsBack) {
  fs::current_path(cwd_.path());
  // "QXJRNL01", nonce 0x1234; QXDTEST.001, old length 8; old bytes "old!" at 2.
  static const char kFirstVersion[] =
      "\x51\x58\x4a\x52\x4e\x4c\x30\x31\x34\x12\x00\x00\x00\x00\x00\x00"
      "\x18\x00\x00\x00\xd3\x55\xe3\x5a\xaa\xfb\x4b\x8a\x46\x01\x00\x00"
      "\x00\x08\x00\x00\x00\x00\x00\x00\x00\x51\x58\x44\x54\x45\x53\x54"
      "\x2e\x30\x30\x31\x11\x00\x00\x00\xcd\x33\x40\x1f\xa5\xe9\x32\xe7"
      "\x42\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x6f\x6c\x64"
      "\x21";
  TempDir::Write(Journal(), std::string(kFirstVersion, sizeof kFirstVersion - 1));
  EXPECT_TRUE(RecoverUpdates(Data(), "QX0403"));
  EXPECT_EQ(TempDir::Read(DataFile()), "AAold!AA");
  EXPECT_FALSE(fs::exists(Journal()));
}

// Links that stay inside are a normal set-up: the data directory or the
// payroll directory named through a link, a link from one data file or
// directory to another.
TEST_F(JournalInputTest, LinksThatStayInsideRollBack) {
  fs::current_path(cwd_.path());
  fs::create_symlink(Data(), site_.path() / "data-link");
  fs::create_symlink(Payroll(), site_.path() / "payroll-link");
  fs::create_directories(site_.path() / "data/real");
  fs::create_symlink(site_.path() / "data/real", site_.path() / "data/sub");
  fs::create_symlink(DataFile(), site_.path() / "data/ALIAS");
  TempDir::Write(site_.path() / "data/real/x", "aaaa");
  TempDir::Write(DataFile(), "aaaaaaaa");
  TempDir::Write(Transfer(), "NEW SEVEN");
  const std::string transfer = (site_.path() / "payroll-link/PADQXS.007").string();
  Plant(FileEntry(kNonce, 1, 4, "sub/x") + BlockEntry(kNonce, 1, 0, "XXXX") +   //
        FileEntry(kNonce, 2, 8, "ALIAS") + BlockEntry(kNonce, 2, 0, "AAAAAAAA") +  //
        FileEntry(kNonce, 3, 9, transfer) + BlockEntry(kNonce, 3, 0, "OLD SEVEN"));
  EXPECT_TRUE(RecoverUpdates(site_ / "data-link", "QX0500", {site_ / "payroll-link"}));
  EXPECT_EQ(TempDir::Read(site_.path() / "data/real/x"), "XXXX");
  EXPECT_EQ(TempDir::Read(DataFile()), "AAAAAAAA");
  EXPECT_TRUE(fs::is_symlink(site_.path() / "data/ALIAS"));
  EXPECT_EQ(TempDir::Read(Transfer()), "OLD SEVEN");
  EXPECT_FALSE(fs::exists(Journal()));
}

TEST_F(JournalInputTest, AStagedNameIsAlwaysTheFilesOwnNeighbour) {
  fs::current_path(cwd_.path());
  TempDir::Write(DataFile() + ".qxnew", "half");
  Plant(FileEntry(kNonce, 1, 8, "QXDTEST.001") + BlockEntry(kNonce, 1, 0, "AAAAAAAA") +
        StagedEntry(kNonce, 1, "../VICTIM"));
  EXPECT_TRUE(RecoverUpdates(Data(), "QX0403"));
  EXPECT_EQ(TempDir::Read(Victim()), "precious");
  EXPECT_FALSE(fs::exists(DataFile() + ".qxnew"));
  EXPECT_FALSE(fs::exists(Journal()));
}

// Entries no unit writes are read as the end of the journal, like a torn
// one: old bytes before the file's start or past its old length.
TEST_F(JournalInputTest, OldBytesOutsideTheOldLengthEndTheJournal) {
  fs::current_path(cwd_.path());
  for (long long at : {-8LL, 4LL, 1LL << 40}) {
    TempDir::Write(DataFile(), "AAAAAAAAbbbbbbbb");  // a unit's append of a record
    Plant(FileEntry(kNonce, 1, 8, "QXDTEST.001") + BlockEntry(kNonce, 1, at, "XXXXXXXX"));
    EXPECT_TRUE(RecoverUpdates(Data(), "QX0403")) << at;
    EXPECT_EQ(TempDir::Read(DataFile()), "AAAAAAAA") << at;
    EXPECT_FALSE(fs::exists(Journal())) << at;
  }
}

// A payroll transfer replaces files of the payroll directory: recovery puts
// them back when it is told that directory, and without it leaves the whole
// unit (records too) to a program that knows it.
TEST_F(JournalInputTest, AUnitOverThePayrollDirectoryRollsBackWhereThatDirectoryIsGiven) {
  // As a kill in the commit leaves it: the records written, the transfer
  // file renamed into place, the journal not yet removed.
  TempDir::Write(DataFile(), "aaaaaaaa");
  TempDir::Write(Transfer(), "NEW SEVEN");
  Plant(FileEntry(kNonce, 1, 8, "QXDTEST.001") + BlockEntry(kNonce, 1, 0, "AAAAAAAA") +
        FileEntry(kNonce, 2, 9, Transfer()) + BlockEntry(kNonce, 2, 0, "OLD SEVEN") +
        StagedEntry(kNonce, 2, Transfer() + ".qxnew"));
  fs::current_path(cwd_.path());
  EXPECT_EQ(ErrorOf([&] { RecoverUpdates(Data(), "qxdata"); }), err::BadFileName);
  EXPECT_EQ(TempDir::Read(DataFile()), "aaaaaaaa") << "refused whole, not half rolled back";
  EXPECT_TRUE(RecoverUpdates(Data(), "QX0500", {Payroll() + "/"}));
  EXPECT_EQ(TempDir::Read(DataFile()), "AAAAAAAA");
  EXPECT_EQ(TempDir::Read(Transfer()), "OLD SEVEN");
}

// The unit's own rollback (an error before commit) knows its files.
TEST_F(JournalInputTest, AUnitOverThePayrollDirectoryRollsBackItself) {
  try {
    RecordFile f = RecordFile::Open(DataFile(), 8);
    UpdateUnit unit(Data());
    unit.Write(f, 1, "aaaaaaaa");
    unit.Replace(Transfer(), "NEW SEVEN");
    throw QxError(err::DiskFull, 1);
  } catch (const QxError&) {
  }
  EXPECT_EQ(TempDir::Read(DataFile()), "AAAAAAAA");
  EXPECT_EQ(TempDir::Read(Transfer()), "OLD SEVEN");
  EXPECT_FALSE(fs::exists(Journal()));
}

}  // namespace
}  // namespace qx
