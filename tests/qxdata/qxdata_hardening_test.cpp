// qxdata against input made to hurt it and files that are not what they
// seem: its messages say what is wrong, stay short, and the data stays put.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>

#include "datafiles/layouts.h"
#include "datafiles/record.h"
#include "datafiles/update_journal.h"
#include "datafiles/update_unit.h"
#include "qxdata_fixture.h"
#include "support/lock_holder.h"
#include "support/temp_dir.h"
#include "tools/qxdata/qxdata.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

// Each test gets a new object and so its own directory. Qx empties out_ and err_ at the start of
// each call, so their text must be checked before the next one.
class QxdataHardening : public testkit::QxdataRun {};

// Column 1 is record and column 2 the first f2, so column 3 is the first repeat. The bad header is
// refused before the 400,000-digit cell below it counts for anything.
TEST_F(QxdataHardening, AHeaderOfRepeatedNamesGivesOneMessage) {
  const std::string file = dir_ / "LABSTD.001";
  const std::string before = Record::BlankBytes(*LayoutForFile("LABSTD.001"));
  TempDir::Write(file, before);
  std::string header = "record";
  for (int i = 0; i < 200000; ++i) header += ",f2";
  EXPECT_EQ(Qx({"load", file, "--csv", "-"}, header + "\n1," + std::string(400000, '1') + "\n"), 1);
  // The header is over 600,000 bytes long, so this bound fails if the message echoes it or if each
  // repeat gets a message.
  EXPECT_LT(err_.str().size(), 300u) << err_.str().substr(0, 300);
  EXPECT_NE(err_.str().find("row 1, column 3 (f2): field 2 appears twice (also column 2)"), std::string::npos)
      << err_.str();
  EXPECT_EQ(TempDir::Read(file), before);

  // Rows full of bad cells: the messages stop at a fixed number.
  std::string rows = "record,f2\n";
  for (int i = 0; i < 5000; ++i) rows += "1,bad\n";
  EXPECT_EQ(Qx({"load", file, "--csv", "-"}, rows), 1);
  const std::string said = err_.str();
  EXPECT_LT(std::count(said.begin(), said.end(), '\n'), 25) << said;
}

TEST_F(QxdataHardening, ALinkedDataFileHasItsTargetReplaced) {
  fs::create_directories(dir_.path() / "real");
  const std::string target = (dir_.path() / "real" / "LABSTD.001").string();
  const std::string link = dir_ / "LABSTD.001";
  TempDir::Write(target, Record::BlankBytes(*LayoutForFile("LABSTD.001")));
  fs::create_symlink(target, link);
  // Renaming a new file over the link would make it a plain file and leave the target blank. So
  // the link must still be one, and a dump by the target's own path must show the 7.
  ASSERT_EQ(Qx({"load", link, "--csv", "-"}, "record,f2\n1,7\n"), 0) << err_.str();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Qx({"dump", target, "--fields", "2"}), 0);
  EXPECT_EQ(out_.str(), "record,f2\n1,7\n");
}

TEST_F(QxdataHardening, MessagesThatSayWhatIsWrong) {
  fs::create_directories(dir_.path() / "QXDINVT.001");
  EXPECT_EQ(Qx({"dump", dir_ / "QXDINVT.001"}), 1);
  EXPECT_NE(err_.str().find("QXDINVT.001 is a directory, not a data file"), std::string::npos) << err_.str();
  EXPECT_EQ(Qx({"load", dir_ / "QXDINVT.001", "--csv", "-"}, "record,f2\n1,1\n"), 1);
  EXPECT_NE(err_.str().find("is a directory"), std::string::npos) << err_.str();

  const std::string fifo = dir_ / "LABSTD.002";
  // Opening a FIFO to read normally blocks until a writer opens it, and none comes here, so an
  // ordinary open would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Qx({"dump", fifo}), 1);  // never waits for a writer
  EXPECT_NE(err_.str().find("is not a plain file"), std::string::npos) << err_.str();

  const std::string file = dir_ / "LABSTD.001";
  TempDir::Write(file, Record::BlankBytes(*LayoutForFile("LABSTD.001")));
  // The length is given because the NUL would end the text early; 15 bytes stop after the 2 and
  // leave the last line end off. The literal is split so that \0 and 2 do not join into one octal
  // escape.
  EXPECT_EQ(Qx({"load", file, "--csv", "-"}, std::string("record,f2\n1,1\0" "2\n", 15)), 1);
  // The NUL must be shown as U+2400, a visible sign, here in its three UTF-8 bytes. The split
  // keeps the 2 out of the hex escape.
  EXPECT_NE(err_.str().find("\"1\xE2\x90\x80" "2\" is not a number"), std::string::npos) << err_.str();
}

TEST_F(QxdataHardening, ALoadWaitsForNoUnitAndRefusesDuringOne) {
  const std::string file = dir_ / "LABSTD.001";
  const std::string before = Record::BlankBytes(*LayoutForFile("LABSTD.001"));
  TempDir::Write(file, before);
  {
    testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
    testkit::LockHeldElsewhere unit(dir_.path().string());  // a program's update, still open
    EXPECT_EQ(Qx({"load", file, "--csv", "-"}, "record,f2\n1,7\n"), 1);
    EXPECT_NE(err_.str().find("Another program is updating the data files"), std::string::npos) << err_.str();
    EXPECT_EQ(TempDir::Read(file), before);
    EXPECT_EQ(Qx({"dump", file, "--fields", "2"}), 0) << "reading needs no lock";
  }
  // The same rows load once the block has ended and unit is destroyed, so only the lock had
  // stopped them.
  EXPECT_EQ(Qx({"load", file, "--csv", "-"}, "record,f2\n1,7\n"), 0) << err_.str();
}

// A journal planted in the data directory whose name leads out through a
// link: refused like one naming an outside path, before any file is read.
TEST_F(QxdataHardening, AJournalLeadingOutThroughALinkIsRefused) {
  fs::create_directories(dir_.path() / "data");
  fs::create_directories(dir_.path() / "out");
  const std::string file = dir_ / "data/LABSTD.001";
  TempDir::Write(file, Record::BlankBytes(*LayoutForFile("LABSTD.001")));
  TempDir::Write(dir_ / "out/x", "precious");
  fs::create_symlink(dir_.path() / "out", dir_.path() / "data/sub");
  // By its text sub/x stays inside data; only the link takes it to out. The block is 8 bytes, as
  // long as "precious", so a rollback through the link would show in the content, not in the size.
  TempDir::Write(dir_ / "data/QXDJRNL",
                 JournalHeader(7) + FileEntry(7, 1, 8, "sub/x") + BlockEntry(7, 1, 0, "XXXXXXXX"));
  // Even a dump, which only reads, must deal with the journal first, and refusing leaves the
  // journal where it was.
  EXPECT_EQ(Qx({"dump", file}), 1);
  EXPECT_NE(err_.str().find("cannot roll back an unfinished update"), std::string::npos) << err_.str();
  EXPECT_EQ(TempDir::Read(dir_ / "out/x"), "precious");
  EXPECT_TRUE(fs::exists(dir_ / "data/QXDJRNL"));
}

// Random malformed input (seeded): quotes, separators, line ends, NULs,
// headers and numbers of every kind. A load succeeds or refuses with status
// 1; a refusal leaves the file exactly as it was.
TEST_F(QxdataHardening, RandomInputNeverHurtsTheFile) {
  const std::string file = dir_ / "QXDINVT.001";
  std::string before;
  for (int i = 0; i < 3; ++i) before += Record::BlankBytes(InventoryLayout());
  std::mt19937 random(18);
  const std::vector<std::string> pieces = {"record", "f1", "f80", "f86", "f87", "f0", ",", "\"", "\n", "\r\n",
                                           "1", "2", "4", "5", "-1", "1e39", "nan", "0x10", " ", "", "\xE2\x90\x80",
                                           std::string(1, '\0'), "\xFF", "12.5", "Tomatoes", std::string(40, 'x')};
  for (int round = 0; round < 300; ++round) {
    TempDir::Write(file, before);
    // Rounds 0, 3, 6 and so on get no header, so random pieces stand in its place; the other 200
    // start with a good one, so the rows are tried too.
    std::string input = round % 3 ? "record,f1,f80\n" : "";
    for (int i = 0, n = static_cast<int>(random() % 40); i < n; ++i) input += pieces[random() % pieces.size()];
    const int status = Qx({"load", file, "--csv", "-"}, input);
    ASSERT_TRUE(status == 0 || status == 1) << status << " for " << input;
    const std::string after = TempDir::Read(file);
    if (status == 1) {
      EXPECT_EQ(after, before) << input;
    }
    // This holds after a successful load too: the file may have grown, but only by whole records.
    EXPECT_EQ(after.size() % InventoryLayout().record_length(), 0u) << input;
  }
}

}  // namespace
}  // namespace qx
