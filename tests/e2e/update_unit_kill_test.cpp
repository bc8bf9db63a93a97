// The update unit under SIGKILL: a real program posting 2 000-record units
// one after another is killed at random moments; after each kill the next
// program start leaves every record of the file from the same posting and
// the file and its log whole, and notes each rollback in QXDELOG.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <random>

#include "frame/context_file.h"
#include "datafiles/update_journal.h"
#include "datafiles/update_unit.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::PtySession;
using testkit::TempDir;

constexpr int kRecords = 2000;
constexpr int kLength = 64;

class UpdateUnitKill : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "data");
    fs::create_directories(dir_.path() / "site");
  }
  void Start(const std::string& operation) {
    ProgramContext ctx;
    ctx.StartedFlag = 2;
    ctx.DataPath = (dir_.path() / "data").string() + "/";
    ctx.Operation = operation;
    WriteContextFile(Context(), ctx, nullptr);
  }
  std::string Context() const { return dir_ / "context"; }
  std::string Site() const { return (dir_.path() / "site").string(); }
  std::string Data(const std::string& name) const { return (dir_.path() / "data" / name).string(); }

  // Starts the program once without posting; its start rolls back what a
  // kill left.
  void StartAndEnd() {
    Start("READY");
    PtySession run(QX_UNIT, Site(), {"QX_CONTEXT=" + Context()});
    ASSERT_EQ(run.Wait(30), 0) << run.output();
    EXPECT_NE(run.output().find("ready"), std::string::npos);
  }

  // Every record from one generation, the log naming each generation once:
  // that generation.
  long CheckWhole() {
    const std::string data = TempDir::Read(Data("QXDTEST"));
    EXPECT_EQ(data.size(), static_cast<std::size_t>(kRecords * kLength));
    const long generation = std::stol(data.substr(4, 8));
    for (int n = 1; n <= kRecords; ++n) {
      char want[32];
      std::snprintf(want, sizeof want, "gen %08ld rec %04d", generation, n);
      if (data.compare(static_cast<std::size_t>(n - 1) * kLength, std::strlen(want), want) != 0) {
        ADD_FAILURE() << "record " << n << " is not from generation " << generation;
        break;
      }
    }
    std::string log;
    for (long g = 1; g <= generation; ++g) log += "generation " + std::to_string(g) + "\n";
    EXPECT_EQ(TempDir::Read(Data("QXDTLOG")), log);
    return generation;
  }

  TempDir dir_;
};

TEST_F(UpdateUnitKill, EveryKillLeavesTheFileFromOnePostingOnly) {
  StartAndEnd();
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delay_ms(0, 250);
  long last = 0;
  int cut_short = 0;
  // Ten kills at random moments; on a loaded machine the moments may all
  // miss the short time a unit is open, so more follow until one falls in.
  for (int kill = 0; kill < 10 || (cut_short == 0 && kill < 80); ++kill) {
    Start("POST");
    {
      PtySession run(QX_UNIT, Site(), {"QX_CONTEXT=" + Context()});
      ASSERT_TRUE(run.WaitFor("posting", 30)) << run.output();
      // The first life runs until a posting is through, however slow the
      // disk, so that both outcomes are seen.
      for (int i = 0; kill == 0 && TempDir::Read(Data("QXDTLOG")).empty() && i < 3000; ++i)
        run.Pump(10);
      run.Pump(delay_ms(random));
      run.Kill();
    }
    // A journal whose header is cleared is a unit that had finished.
    cut_short += fs::exists(Data(kJournalName)) && IsJournalHeader(TempDir::Read(Data(kJournalName)));
    StartAndEnd();
    EXPECT_FALSE(fs::exists(Data(kJournalName)));
    const long generation = CheckWhole();
    EXPECT_GE(generation, last);
    last = generation;
  }
  EXPECT_GT(cut_short, 0) << "no kill fell inside a unit";
  EXPECT_GT(last, 0) << "no posting ever finished";
  // One line in the error log for each rollback.
  const std::string log = TempDir::Read((dir_.path() / "site" / "QXDELOG").string());
  EXPECT_EQ(log.size(), static_cast<std::size_t>(cut_short) * 74) << log;
}

}  // namespace
}  // namespace qx
