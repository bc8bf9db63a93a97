// The chain lock: held by this chain until it is dropped or the chain ends,
// passed across the exec of the next program and to nothing else it starts,
// taken over at a program's start only from a descriptor that really holds it.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "frame/chain_lock.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

class ChainLockTest : public ::testing::Test {
 protected:
  void SetUp() override { DropChainLock(); }
  void TearDown() override { DropChainLock(); }
  // Another terminal trying the lock for a moment.
  bool FreeForOthers(const std::string& path) const { return FileLock::TryTake(path).has_value(); }

  testkit::TempDir dir_;
  const std::string a_ = dir_ / "QXDPLCK.001", b_ = dir_ / "QXDPLCK.002";
};

TEST_F(ChainLockTest, HeldUntilDroppedAndOneAtATime) {
  EXPECT_EQ(TakeChainLock(a_), LockTry::kTaken);
  EXPECT_EQ(TakeChainLock(a_), LockTry::kHeldHere);
  EXPECT_TRUE(HoldsChainLock(a_));
  EXPECT_FALSE(FreeForOthers(a_));
  EXPECT_EQ(ChainLockPath(), a_);

  // Another store's lock: the first one is dropped.
  EXPECT_EQ(TakeChainLock(b_), LockTry::kTaken);
  EXPECT_TRUE(FreeForOthers(a_));
  EXPECT_FALSE(HoldsChainLock(a_));

  // A lock another holder has is refused, and the one held stays held.
  std::optional<FileLock> other = FileLock::TryTake(a_);
  ASSERT_TRUE(other);
  EXPECT_EQ(TakeChainLock(a_), LockTry::kBusy);
  EXPECT_TRUE(HoldsChainLock(b_));
  other.reset();

  DropChainLock();
  EXPECT_TRUE(FreeForOthers(b_));
  EXPECT_EQ(ChainLockPath(), "");
  EXPECT_EQ(std::getenv(kChainLockEnv), nullptr);
}

// The next program of the chain (an exec) keeps the lock after this one has
// closed its descriptor; any other program started (a printer command)
// never holds it; the lock ends with the last process that holds it.
TEST_F(ChainLockTest, PassedAcrossTheExecOfTheNextProgramOnly) {
  for (bool pass_on : {true, false}) {
    SCOPED_TRACE(pass_on);
    ASSERT_EQ(TakeChainLock(a_), LockTry::kTaken);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (pass_on) PassChainLockOn();
      execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
      _exit(127);
    }
    DropChainLock();  // this process lets go; the chain goes on in the child
    // Give the exec its moment: the descriptor is closed (or not) by it.
    bool free = FreeForOthers(a_);
    for (int i = 0; i < 100 && pass_on == free; ++i) {
      usleep(10000);
      free = FreeForOthers(a_);
    }
    EXPECT_EQ(free, !pass_on);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(FreeForOthers(a_)) << "a killed chain leaves no lock";
  }
}

TEST_F(ChainLockTest, TakenOverOnlyFromADescriptorThatHoldsIt) {
  const auto held_fd = [&](const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    return fd;
  };
  // What the previous program of the chain left: its descriptor and the variable.
  const int fd = held_fd(a_);
  ::setenv(kChainLockEnv, (std::to_string(fd) + ":" + a_).c_str(), 1);
  TakeOverChainLock();
  EXPECT_TRUE(HoldsChainLock(a_));
  EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "close-on-exec again";
  DropChainLock();
  EXPECT_TRUE(FreeForOthers(a_));

  // Anything else in the variable is dropped and touches no descriptor.
  const int other = held_fd(b_);
  const std::string cases[] = {"", "junk", "1:" + a_, std::to_string(other) + ":" + a_, "999:" + a_,
                               std::to_string(other) + "x:" + b_};
  for (const std::string& v : cases) {
    SCOPED_TRACE(v);
    ::setenv(kChainLockEnv, v.c_str(), 1);
    TakeOverChainLock();
    EXPECT_EQ(ChainLockPath(), "");
    EXPECT_EQ(std::getenv(kChainLockEnv), nullptr);
    EXPECT_GE(::fcntl(other, F_GETFD), 0) << "not closed";
  }
  ::close(other);
}

TEST_F(ChainLockTest, AParkedLockStaysHeldUntilResumedOrDropped) {
  ASSERT_EQ(TakeChainLock(a_), LockTry::kTaken);
  ParkedChainLock parked = ParkChainLock();
  EXPECT_EQ(ChainLockPath(), "");
  EXPECT_FALSE(FreeForOthers(a_));
  EXPECT_EQ(TakeChainLock(a_), LockTry::kBusy) << "another terminal's now";
  ResumeChainLock(std::move(parked));
  EXPECT_EQ(TakeChainLock(a_), LockTry::kHeldHere);
  ParkedChainLock again = ParkChainLock();
  { ParkedChainLock gone = std::move(again); }
  EXPECT_TRUE(FreeForOthers(a_)) << "its terminal has ended";
}

}  // namespace
}  // namespace qx
