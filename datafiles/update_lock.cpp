/*
 * Lets one process hold a directory's exclusive flock through several lock objects. The
 * constructor opens the directory and looks its device and inode up in a process-wide table: a
 * match raises that entry's count, otherwise the flock is tried at once, then polled for, and a
 * new entry is added. Release lowers the count and closes the descriptor at zero. The mutex guards
 * the table only and is not held during the wait.
 */
#include "datafiles/update_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

namespace {

// A directory this program holds, and how many UpdateLocks share it.
struct Holding {
  dev_t dev;
  ino_t ino;
  int fd;
  int count;
};

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}
std::vector<Holding>& Holdings() {
  static std::vector<Holding> h;
  return h;
}

// Polls until the lock is free or the wait's limit has passed; the notice
// is up from `quiet` on and taken down before this returns or throws.
bool WaitForFlock(int fd, const std::string& dir) {
  const LockWait& wait = TheLockWait();
  const auto start = std::chrono::steady_clock::now();
  bool shown = false;
  auto take_down = [&] {
    if (shown && wait.notice) wait.notice(false);
  };
  auto pause = std::chrono::milliseconds(2);
  for (;;) {
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited >= wait.limit) {
      take_down();
      return false;
    }
    if (!shown && waited >= wait.quiet) {
      shown = true;
      if (wait.notice) wait.notice(true);
    }
    std::this_thread::sleep_for(pause);
    // Sleeps run 2, 4, 8, 16, then 20 ms: a short hold is noticed quickly, a long one costs few
    // calls.
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
    bool got;
    try {
      got = TryFlock(fd, dir);
    } catch (...) {
      take_down();
      throw;
    }
    if (got) {
      take_down();
      return true;
    }
  }
}

}  // namespace

bool TryFlock(int fd, const std::string& name) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    ThrowErrno(errno, __LINE__, name);
  }
  return true;
}

LockWait& TheLockWait() {
  static LockWait w;
  return w;
}

UpdateLock::UpdateLock(const std::string& data_dir) {
  std::string dir = data_dir.empty() ? "." : data_dir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Close-on-exec keeps an exec'd child from inheriting the descriptor, which would keep the flock
  // alive after Release.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, __LINE__, dir);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Saved first, since close may change errno.
    const int e = errno;
    ::close(fd);
    ThrowErrno(e, __LINE__, dir);
  }
  {
    std::lock_guard<std::mutex> guard(TableMutex());
    for (Holding& h : Holdings()) {
      // Compared by identity, so two spellings of one directory match. Without this, the second
      // open's flock would conflict with the process's own.
      if (h.dev == st.st_dev && h.ino == st.st_ino) {
        ++h.count;
        holder_ = h.fd;
        ::close(fd);
        return;
      }
    }
  }
  bool got = false;
  try {
    got = TryFlock(fd, dir) || WaitForFlock(fd, dir);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (!got) {
    ::close(fd);
    throw UpdateRefused(err::PermissionDenied, __LINE__, kDataFilesBusy);
  }
  std::lock_guard<std::mutex> guard(TableMutex());
  Holdings().push_back({st.st_dev, st.st_ino, fd, 1});
  holder_ = fd;
}

// The count stays as it is: the share moves over, and the emptied object's destructor releases
// nothing.
UpdateLock::UpdateLock(UpdateLock&& other) noexcept : holder_(other.holder_) { other.holder_ = -1; }

UpdateLock::~UpdateLock() { Release(); }

void UpdateLock::Release() {
  if (holder_ < 0) return;
  std::lock_guard<std::mutex> guard(TableMutex());
  std::vector<Holding>& all = Holdings();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->fd != holder_) continue;
    // With two locks nested, the first release leaves 1 and the flock stays.
    if (--it->count == 0) {
      ::close(it->fd);  // the system drops the lock with its last descriptor
      all.erase(it);
    }
    break;
  }
  holder_ = -1;
}

}  // namespace qx
