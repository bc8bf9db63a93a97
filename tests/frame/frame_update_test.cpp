// The frame and the update unit: a unit cut short is rolled back before a
// program's body reads anything, and a unit refused because another program
// holds the data directory says so on the error screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "frame/frame.h"
#include "support/test_launcher.h"
#include "frame/run_program.h"
#include "datafiles/update_unit.h"
#include "platform/headless.h"
#include "support/eager_disk.h"
#include "support/lock_holder.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

class FrameUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    was_ = fs::current_path();
    fs::current_path(site_.path());
    fs::create_directories(site_.path() / "data");
    TempDir::Write(Data(), "old record");
    SetContext();
  }
  // (a TestLauncher empties the context when it is made)
  void SetContext() {
    Ctx().StartedFlag = 2;
    Ctx().DataPath = (site_.path() / "data").string() + "/";
  }
  void TearDown() override { fs::current_path(was_); }
  std::string Data() const { return (site_.path() / "data" / "QXDTEST").string(); }

  TempDir site_;
  fs::path was_;
};

TEST_F(FrameUpdate, AUnitCutShortIsRolledBackBeforeTheBodyRuns) {
  pid_t pid = fork();
  if (pid == 0) {
    RecordFile f = RecordFile::Open(Data(), 10);
    auto* unit = new UpdateUnit(Ctx().DataPath, *new testkit::EagerDisk);
    unit->Write(f, 1, "new record");
    _exit(0);  // as a kill leaves it
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(TempDir::Read(Data()), "new record");

  InstallHeadless();
  TestLauncher launcher;
  SetContext();
  std::string seen;
  EXPECT_TRUE(RunInFrame("QX0403", [&] { seen = TempDir::Read(Data()); }));
  EXPECT_EQ(seen, "old record");
  EXPECT_EQ(TempDir::Read(site_ / "QXDELOG").substr(0, 38), "PROG QX0403    UPDATE UNIT ROLLED BACK");
}

// While the program waits for another one's update, row 24 says so; the
// row comes back when the wait is over.
TEST_F(FrameUpdate, AWaitForAnotherProgramShowsTheNoticeOnRow24) {
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::seconds(10));
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  SetContext();
  std::string during, after;
  EXPECT_TRUE(RunInFrame("QX0405", [&] {
    TheScreen().PrintAt(24, 1, "row 24 as it was");
    auto notice = TheLockWait().notice;
    TheLockWait().notice = [&](bool shown) {
      notice(shown);
      if (shown) during = con.Text(24);
    };
    testkit::LockHeldElsewhere other(Ctx().DataPath, std::chrono::milliseconds(100));
    UpdateUnit mine(Ctx().DataPath);
    after = con.Text(24);
  }));
  EXPECT_EQ(during.substr(0, 71), "Another program is updating the data files: waiting for it to finish...");
  EXPECT_EQ(after.substr(0, 16), "row 24 as it was");
}

TEST_F(FrameUpdate, ARefusedUnitSaysWhyOnTheErrorScreen) {
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  testkit::LockHeldElsewhere other(Ctx().DataPath);  // another program's unit, still open
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  SetContext();
  con.on_empty = [&](HeadlessConsole& c) {
    EXPECT_EQ(c.Text(1).substr(0, 25), "PROG. QX0405 ERROR # 70  ");
    EXPECT_EQ(c.Text(2).substr(0, 48), "Another program is updating the data files. Try ");
    c.PushKey(keys::Enter);
    c.on_empty = nullptr;
  };
  EXPECT_THROW(RunInFrame("QX0405", [&] { UpdateUnit mine(Ctx().DataPath); }), HandOver);
  EXPECT_EQ(launcher.last().program, "QX0000");
  EXPECT_EQ(TempDir::Read(Data()), "old record");
}

}  // namespace
}  // namespace qx
