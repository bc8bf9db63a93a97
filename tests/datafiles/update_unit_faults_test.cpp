// The update unit against a disk that fails at every operation in turn:
// whatever is cut short, recovery leaves exactly the state before the unit
// or exactly the state after it, and a unit that committed is never lost.
// Each case runs with the unit holding everything until the commit, and
// holding two records at a time (old bytes journaled and records written in
// several rounds, a record written again after its first round).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "datafiles/update_journal.h"
#include "datafiles/update_unit.h"
#include "fault_disk.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::Crash;
using testkit::FaultDisk;
using testkit::TempDir;
using Image = FaultDisk::Image;

constexpr int kLen = 8;

std::string Rec(const char* tag, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%02d...", tag, n);
  return std::string(buf, kLen);
}

// 40 records and a partial one.
Image Before() {
  std::string data;
  for (int i = 1; i <= 40; ++i) data += Rec("old", i);
  return {{"QXDTEST.001", data + "ttt"},
          {"QXDINVO", "log 1\r\n"},
          {"QXDINVT.$$$", "old save contents"},
          {"P0011224.p01", "order"}};
}

Image After() {
  std::string data = Before()["QXDTEST.001"].substr(0, 40 * kLen);
  data.replace(1 * kLen, kLen, Rec("two", 2));
  data.replace(16 * kLen, kLen, Rec("new", 17));
  data.replace(38 * kLen, kLen, Rec("new", 39));
  data += std::string(kLen, ' ') + Rec("new", 42);
  return {{"QXDTEST.001", data},
          {"QXDINVO", "log 1\r\nlog 2\r\n"},
          {"NEWLOG", "first\r\n"},
          {"QXDINVT.$$$", "new save"}};
}

// A posting of the usual shape: rewrites here and there, the same record
// twice, an append past the end (over the partial record), log lines, a
// replaced file, a removed one.
void RunUnit(UpdateDisk& disk, const std::string& dir, bool* commit_started) {
  RecordFile f = RecordFile::Open(dir + "/QXDTEST.001", kLen);
  UpdateUnit unit(dir, disk);
  unit.Write(f, 2, Rec("new", 2));
  unit.Write(f, 17, Rec("new", 17));
  unit.Write(f, 39, Rec("new", 39));
  unit.Write(f, 2, Rec("two", 2));
  unit.Write(f, 42, Rec("new", 42));
  unit.Append(dir + "/QXDINVO", "log 2\r\n");
  unit.Append(dir + "/NEWLOG", "first\r\n");
  unit.Replace(dir + "/QXDINVT.$$$", "new save");
  unit.Remove(dir + "/P0011224.p01");
  *commit_started = true;
  unit.Commit();
}

class UpdateUnitFaultsTest : public ::testing::TestWithParam<long long> {
 protected:
  void SetUp() override {
    was_ = fs::current_path();
    fs::current_path(cwd_.path());  // QXDELOG goes here
  }
  void TearDown() override { fs::current_path(was_); }

  std::string Dir() const { return data_.path().string(); }

  // Recovery on a disk that does not fail (and does not really flush).
  void Recover() {
    FaultDisk disk(Dir());
    RecoverUpdates(Dir(), "TEST", disk);
  }
  // A disk over the directory, the unit holding GetParam() bytes on it.
  std::unique_ptr<FaultDisk> Disk() const {
    auto disk = std::make_unique<FaultDisk>(Dir());
    disk->SetHoldLimit(GetParam());
    return disk;
  }

  // How many operations the unit makes on a disk that does not fail.
  int OperationsOfTheUnit() {
    FaultDisk::Put(Dir(), Before());
    auto counting = Disk();
    bool started = false;
    RunUnit(*counting, Dir(), &started);
    return counting->ops();
  }

  // The directory is exactly one of the two states (or, with `only`, that one).
  void ExpectWhole(const std::string& what, const Image* only = nullptr) {
    const Image now = FaultDisk::Take(Dir());
    if (only) {
      EXPECT_EQ(now, *only) << what;
    } else {
      EXPECT_TRUE(now == Before() || now == After()) << what;
    }
  }

  // The directory as a crash leaves it at the first operation after the
  // whole journal is written (its last entry names the staged replacement).
  Image FirstCrashWithTheWholeJournal() {
    for (int k = 1;; ++k) {
      FaultDisk::Put(Dir(), Before());
      auto disk = Disk();
      disk->FailAt(k, true);
      bool started = false;
      try {
        RunUnit(*disk, Dir(), &started);
      } catch (const Crash&) {
      }
      EXPECT_TRUE(disk->failed()) << "write " << k;
      Image image = FaultDisk::Take(Dir());
      if (!started || !image.count(kJournalName)) continue;
      for (const JournalFile& f : ParseJournal(image[kJournalName]))
        if (!f.staged.empty()) return image;
    }
  }

  TempDir data_, cwd_;
  fs::path was_;
  const Image before_ = Before();
};

TEST_P(UpdateUnitFaultsTest, WithoutFaultsTheUnitCommitsTheNewState) {
  FaultDisk::Put(Dir(), Before());
  auto disk = Disk();
  bool started = false;
  RunUnit(*disk, Dir(), &started);
  EXPECT_EQ(FaultDisk::Take(Dir()), After());
  disk->PowerCut();
  EXPECT_EQ(FaultDisk::Take(Dir()), After()) << "a committed unit survives a power cut";
}

// A crash at every operation, seen as a kill leaves the files (everything
// written is there) and as a power cut does (only what was flushed, once
// with half of the journal's unflushed tail, once with some of the
// unflushed writes of every file); then recovery, itself crashed at every
// operation of its own and run again.
TEST_P(UpdateUnitFaultsTest, ACrashAtEveryOperationRecoversToOldOrNew) {
  const int total = OperationsOfTheUnit();
  ASSERT_GT(total, 20);
  std::mt19937 random(26);
  for (int k = 1; k <= total; ++k) {
    for (int view = 0; view < 4; ++view) {
      const char* const views[] = {", kill", ", power cut", ", torn journal", ", power cut keeping some writes"};
      const std::string what =
          "crash at operation " + std::to_string(k) + " of " + std::to_string(total) + views[view];
      FaultDisk::Put(Dir(), Before());
      auto disk = Disk();
      disk->FailAt(k, true);
      bool started = false;
      EXPECT_THROW(RunUnit(*disk, Dir(), &started), Crash) << what;
      if (view == 1 || view == 2) disk->PowerCut(view == 2);
      if (view == 3) disk->PowerCutKeeping(random);
      const Image crashed = FaultDisk::Take(Dir());
      Recover();
      ExpectWhole(what, started ? nullptr : &before_);
      const Image recovered = FaultDisk::Take(Dir());
      if (view >= 2) continue;
      // Recovery cut short anywhere and run again ends the same.
      for (int j = 1;; ++j) {
        FaultDisk::Put(Dir(), crashed);
        FaultDisk again(Dir());
        again.FailAt(j, true);
        try {
          RecoverUpdates(Dir(), "TEST", again);
          break;  // j is past its last operation
        } catch (const Crash&) {
        }
        again.PowerCut();
        Recover();
        ExpectWhole(what + ", recovery crashed at " + std::to_string(j), &recovered);
      }
    }
  }
}

// A kill at every operation, the next program's recovery on the same
// machine, then a power cut before anything else is flushed: what that
// recovery found (a unit rolled back, or one that finished) is what the
// directory holds after the power cut too. The programs after the kill
// went on from it; a unit they took for finished must not come back to be
// rolled back over their work.
TEST_P(UpdateUnitFaultsTest, APowerCutAfterAKillAndItsRecoveryKeepsWhatTheRecoveryFound) {
  const int total = OperationsOfTheUnit();
  std::mt19937 random(2626);
  for (int k = 1; k <= total; ++k) {
    for (const bool keeping : {false, true}) {
      const std::string what = "kill at operation " + std::to_string(k) + (keeping ? ", some writes kept" : "");
      FaultDisk::Put(Dir(), Before());
      auto disk = Disk();
      disk->FailAt(k, true);
      bool started = false;
      EXPECT_THROW(RunUnit(*disk, Dir(), &started), Crash) << what;
      disk->Revive();
      RecoverUpdates(Dir(), "TEST", *disk);
      const Image found = FaultDisk::Take(Dir());
      ExpectWhole(what, started ? nullptr : &before_);
      if (keeping)
        disk->PowerCutKeeping(random);
      else
        disk->PowerCut();
      Recover();
      ExpectWhole(what + ", then a power cut", &found);
    }
  }
}

// A failing write or flush (a full disk) at every operation: the error
// reaches the program and the unit rolls itself back on the way out.
TEST_P(UpdateUnitFaultsTest, AFailureAtEveryOperationRollsBack) {
  for (int k = 1;; ++k) {
    const std::string what = "failure at operation " + std::to_string(k);
    FaultDisk::Put(Dir(), Before());
    auto disk = Disk();
    disk->FailAt(k, false);
    bool started = false;
    try {
      RunUnit(*disk, Dir(), &started);
    } catch (const QxError& e) {
      EXPECT_EQ(e.number(), err::DiskFull) << what;
    }
    if (!disk->failed()) break;
    ExpectWhole(what, started ? nullptr : &before_);
    const Image left = FaultDisk::Take(Dir());
    EXPECT_FALSE(left.count(kJournalName)) << what;
    Recover();
    EXPECT_EQ(FaultDisk::Take(Dir()), left) << what;
  }
}

// The flush of the journal's removal is the unit's last operation: the
// journal is gone, so no program rolls the unit back, and a failure there
// must not tell the program the update failed (it would post it again).
TEST_P(UpdateUnitFaultsTest, AFailingFlushAfterTheJournalIsGoneIsNoFailure) {
  const int total = OperationsOfTheUnit();
  FaultDisk::Put(Dir(), Before());
  auto disk = Disk();
  disk->FailAt(total, false);
  bool started = false;
  EXPECT_NO_THROW(RunUnit(*disk, Dir(), &started));
  EXPECT_TRUE(disk->failed());
  EXPECT_EQ(FaultDisk::Take(Dir()), After());
}

// The journal cut at every length reads as the entries wholly inside the
// cut, never more and never garbage; a damaged last entry ends it there.
TEST_P(UpdateUnitFaultsTest, EveryPrefixOfTheJournalReadsAsItsWholeEntries) {
  std::string journal = FirstCrashWithTheWholeJournal()[kJournalName];
  auto count = [](const std::vector<JournalFile>& files) {
    std::size_t n = 0;
    for (const JournalFile& f : files) n += 1 + f.blocks.size() + f.staged.size();
    return n;
  };
  const std::vector<JournalFile> whole = ParseJournal(journal);
  ASSERT_EQ(whole.size(), 5u);
  std::size_t last = 0;
  for (std::size_t cut = 0; cut <= journal.size(); ++cut) {
    const std::vector<JournalFile> part = ParseJournal(std::string_view(journal).substr(0, cut));
    ASSERT_LE(part.size(), whole.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
      EXPECT_EQ(part[i].path, whole[i].path);
      EXPECT_EQ(part[i].old_length, whole[i].old_length);
      ASSERT_LE(part[i].blocks.size(), whole[i].blocks.size());
      for (std::size_t b = 0; b < part[i].blocks.size(); ++b) EXPECT_EQ(part[i].blocks[b], whole[i].blocks[b]);
    }
    EXPECT_GE(count(part), last) << "cut at " << cut;
    last = count(part);
  }
  EXPECT_EQ(last, count(whole));
  std::string damaged = journal;
  damaged[damaged.size() - 3] ^= 0x20;
  EXPECT_EQ(count(ParseJournal(damaged)), count(whole) - 1);
}

// A journal that names a file someone removed since: a file the journal
// holds whole comes back from it; one it holds only in part stays missing,
// everything else is restored and the log says the rollback is partial.
TEST_P(UpdateUnitFaultsTest, AJournalNamingAMissingFile) {
  Image crashed = FirstCrashWithTheWholeJournal();  // before a byte of the commit's writes
  crashed.erase("P0011224.p01");  // journaled whole (it was to be removed)
  FaultDisk::Put(Dir(), crashed);
  Recover();
  EXPECT_EQ(FaultDisk::Take(Dir()), Before());

  crashed.erase("QXDTEST.001");  // only the records written are in the journal
  FaultDisk::Put(Dir(), crashed);
  Recover();
  Image expected = Before();
  expected.erase("QXDTEST.001");
  EXPECT_EQ(FaultDisk::Take(Dir()), expected);
  const std::string log = TempDir::Read(cwd_ / "QXDELOG");
  EXPECT_NE(log.find("PROG TEST      UPDATE UNIT ROLLED BACK"), std::string::npos) << log;
  EXPECT_NE(log.find("PROG TEST      UPDATE UNIT PART UNDONE"), std::string::npos) << log;
}

// Everything held to the commit; two records at a time.
INSTANTIATE_TEST_SUITE_P(Holding, UpdateUnitFaultsTest, ::testing::Values(1LL << 20, 16LL),
                         [](const auto& info) { return info.param > 16 ? "AllToTheCommit" : "TwoRecords"; });

}  // namespace
}  // namespace qx
