// The data directory's lock between programs (another one holds it in a
// child process) and within one program (it nests; a second unit does not).
#include "datafiles/update_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "datafiles/update_unit.h"
#include "support/error_of.h"
#include "support/lock_holder.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using namespace std::chrono_literals;
using testkit::ErrorOf;
using testkit::LockHeldElsewhere;
using testkit::ShortLockWait;
using testkit::TempDir;

class UpdateLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheLockWait().notice = [this](bool shown) { notices_.push_back(shown); };
  }
  void TearDown() override { TheLockWait().notice = nullptr; }
  std::string Dir() const { return dir_.path().string(); }

  TempDir dir_;
  std::vector<bool> notices_;
};

TEST_F(UpdateLockTest, AnotherProgramsShortUpdateIsWaitedForQuietly) {
  ShortLockWait wait(5s, 10s);
  LockHeldElsewhere other(Dir(), 100ms);
  const auto start = std::chrono::steady_clock::now();
  UpdateUnit unit(Dir());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms) << "the other program's lock was not waited for";
  EXPECT_TRUE(notices_.empty());
  unit.Commit();
}

TEST_F(UpdateLockTest, ALongerWaitShowsTheNoticeAndTakesItDown) {
  ShortLockWait wait(0ms, 10s);
  LockHeldElsewhere other(Dir(), 100ms);
  UpdateLock lock(Dir() + "/");
  EXPECT_EQ(notices_, (std::vector<bool>{true, false}));
}

TEST_F(UpdateLockTest, AWaitPastTheLimitIsRefusedWithTheMessage) {
  ShortLockWait wait(0ms, 60ms);
  LockHeldElsewhere other(Dir());
  for (const char* what : {"unit", "lock"}) {
    notices_.clear();
    try {
      if (std::string(what) == "unit") {
        UpdateUnit unit(Dir());
      } else {
        UpdateLock lock(Dir());
      }
      ADD_FAILURE() << what << " granted while another program holds the lock";
    } catch (const UpdateRefused& e) {
      EXPECT_EQ(e.number(), err::PermissionDenied) << what;
      EXPECT_EQ(std::string(e.what()), kDataFilesBusy) << what;
    }
    EXPECT_EQ(notices_, (std::vector<bool>{true, false})) << what;
  }
  other.Release();
  UpdateUnit unit(Dir());  // free again
}

// Within one program the lock nests: a read-modify-write under the lock may
// run an update unit, and the directory stays locked until the last goes.
TEST_F(UpdateLockTest, TheLockNestsWithinAProgramAndHoldsTillTheLastGoes) {
  ShortLockWait wait(0ms, 50ms);
  {
    UpdateLock outer(Dir());
    {
      UpdateUnit unit(Dir());
      UpdateLock inner(Dir());
      unit.Commit();
    }
    EXPECT_TRUE(notices_.empty()) << "a program waited for itself";
    EXPECT_FALSE(testkit::LockIsFree(Dir())) << "the lock went before the outer holder";
  }
  EXPECT_TRUE(testkit::LockIsFree(Dir()));
}

TEST_F(UpdateLockTest, ASecondUnitOverTheSameDirectoryIsAFault) {
  UpdateUnit first(Dir());
  EXPECT_EQ(ErrorOf([&] { UpdateUnit second(Dir() + "/."); }), err::IllegalFunctionCall);
  first.Commit();
  UpdateUnit third(Dir());  // the directory is free with the commit
}

}  // namespace
}  // namespace qx
