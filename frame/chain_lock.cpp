#include "frame/chain_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "datafiles/update_lock.h"
#include "platform/qxerror.h"

namespace qx {

namespace {

struct Held {
  int fd = -1;
  std::string path;
};

Held& TheChainLock() {
  static Held held;
  return held;
}

// The lock file open close-on-exec (made when missing; a file that cannot be
// written, on a site mounted read-only, is still locked through a read).
int OpenLockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, __LINE__, path);
  return fd;
}

bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock file's descriptor holding its lock, or -1 when another holder has it.
int TakeLockFile(const std::string& path) {
  const int fd = OpenLockFile(path);
  try {
    if (TryFlock(fd, path)) return fd;
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return -1;
}

// The chain holds the lock through fd from now on, and says so to the next program.
void Hold(Held& h, int fd, std::string path) {
  h.fd = fd;
  h.path = std::move(path);
  ::setenv(kChainLockEnv, (std::to_string(h.fd) + ":" + h.path).c_str(), 1);
}

void Forget(Held& h) {
  if (h.fd >= 0) ::close(h.fd);
  h.fd = -1;
  h.path.clear();
  ::unsetenv(kChainLockEnv);
}

}  // namespace

std::optional<FileLock> FileLock::TryTake(const std::string& path) {
  const int fd = TakeLockFile(path);
  if (fd < 0) return std::nullopt;
  return FileLock(fd);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

LockTry TakeChainLock(const std::string& path) {
  Held& h = TheChainLock();
  if (h.fd >= 0 && SameFile(h.fd, path)) return LockTry::kHeldHere;
  const int fd = TakeLockFile(path);
  if (fd < 0) return LockTry::kBusy;
  Forget(h);
  Hold(h, fd, path);
  return LockTry::kTaken;
}

bool HoldsChainLock(const std::string& path) {
  const Held& h = TheChainLock();
  return h.fd >= 0 && SameFile(h.fd, path);
}

const std::string& ChainLockPath() { return TheChainLock().path; }

void DropChainLock() { Forget(TheChainLock()); }

ParkedChainLock& ParkedChainLock::operator=(ParkedChainLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

ParkedChainLock::~ParkedChainLock() {
  if (fd_ >= 0) ::close(fd_);
}

ParkedChainLock ParkChainLock() {
  Held& h = TheChainLock();
  ParkedChainLock p;
  p.fd_ = h.fd;
  p.path_ = h.path;
  h.fd = -1;
  Forget(h);
  return p;
}

void ResumeChainLock(ParkedChainLock&& parked) {
  Held& h = TheChainLock();
  Forget(h);
  if (parked.fd_ < 0) return;
  Hold(h, std::exchange(parked.fd_, -1), std::move(parked.path_));
}

void TakeOverChainLock() {
  Held& h = TheChainLock();
  const char* v = std::getenv(kChainLockEnv);
  if (h.fd >= 0 || !v) return;
  const std::string text(v);
  const auto colon = text.find(':');
  char* end = nullptr;
  const long fd = colon == std::string::npos ? -1 : std::strtol(text.c_str(), &end, 10);
  // Only a descriptor that is open on the named file and holds its lock is
  // taken over; anything else in the variable is dropped and no descriptor
  // of this program is touched.
  const std::string path = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  const bool named = fd > 2 && fd < 1 << 20 && end == text.c_str() + colon;
  if (!named || ::fcntl(static_cast<int>(fd), F_GETFD) < 0 || !SameFile(static_cast<int>(fd), path) ||
      ::flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) != 0) {
    ::unsetenv(kChainLockEnv);
    return;
  }
  ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  h.fd = static_cast<int>(fd);
  h.path = path;
}

void PassChainLockOn() {
  const Held& h = TheChainLock();
  if (h.fd >= 0) ::fcntl(h.fd, F_SETFD, 0);
}

}  // namespace qx
