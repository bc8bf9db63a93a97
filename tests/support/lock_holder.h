// The data directory's lock held by another process, as a program on a
// second terminal holds it during its update: a child that takes the lock
// and keeps it until Release(), the end of `hold`, or the object's end.
// Within one process the lock nests, so "another program" must be one.
//
//   LockHeldElsewhere other(data_dir);                       // until released
//   LockHeldElsewhere brief(data_dir, milliseconds(150));    // gives it up by itself
//   ShortLockWait wait(milliseconds(0), milliseconds(100));  // this test's bounds
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "datafiles/update_lock.h"

namespace qx::testkit {

class LockHeldElsewhere {
 public:
  explicit LockHeldElsewhere(const std::string& dir, std::chrono::milliseconds hold = std::chrono::hours(1)) {
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(done[1]);
      const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      (void)!::write(ready[1], "x", 1);
      pollfd p{done[0], POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(hold.count()));  // until released or the hold is over
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    done_ = done[1];
    char c;
    const bool held = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (!held) {
      Release();
      throw std::runtime_error("the lock holder could not take the lock of " + dir);
    }
  }
  ~LockHeldElsewhere() { Release(); }
  LockHeldElsewhere(const LockHeldElsewhere&) = delete;
  LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

  // The other program ends; the lock is free when this returns.
  void Release() {
    if (pid_ <= 0) return;
    ::close(done_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int done_ = -1;
};

// True when no one holds the lock (this program neither: a descriptor of its
// own conflicts with the one it holds the lock by).
inline bool LockIsFree(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) throw std::runtime_error("cannot open " + dir);
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The wait for the lock of this program set for a test, the notice kept;
// the settings come back at the end.
class ShortLockWait {
 public:
  ShortLockWait(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) : was_(TheLockWait()) {
    TheLockWait().quiet = quiet;
    TheLockWait().limit = limit;
  }
  ~ShortLockWait() { TheLockWait() = was_; }
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;

 private:
  LockWait was_;
};

}  // namespace qx::testkit
