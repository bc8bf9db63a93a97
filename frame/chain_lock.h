// Locks on small files of the data directory: the plain one a program holds
// for a while, and the chain lock, which a chain of programs holds from the
// program that takes it to the last program of the chain.
//
// The chain lock is an flock on a lock file, held through a descriptor that
// the hand-over passes on: it is close-on-exec like every other descriptor
// (a printer command started by a program never gets it), except across the
// exec of the next program, which takes it over at its start. Its number
// travels in the environment (QX_CHAIN_LOCK = "<fd>:<path>"). The system
// drops the lock when the last process holding the descriptor ends, in any
// way: a killed, hung-up or crashed terminal never leaves a stale lock.
//
//   switch (TakeChainLock(path)) {
//     case LockTry::kBusy: ...        another terminal's chain holds it
//     case LockTry::kTaken: ...       this chain holds it from now on
//     case LockTry::kHeldHere: ...    this chain held it already
//   }
//   StartProgram("QX0502");           the next program holds it too
//   DropChainLock();                  ...until one of them drops it
//
// A chain holds one chain lock at a time; taking another drops the first.
// Lock files are made when missing and never removed (a lock on a file
// removed and made again would not keep out a process that opens the new one).
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace qx {

inline constexpr const char* kChainLockEnv = "QX_CHAIN_LOCK";

// A lock on a file held while the object lives (and not passed on by a
// hand-over).
class FileLock {
 public:
  // nullopt when another holder has it; QxError when the file cannot be made
  // or opened.
  static std::optional<FileLock> TryTake(const std::string& path);
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

enum class LockTry { kTaken, kHeldHere, kBusy };

// Takes the chain lock on `path` for this chain. kBusy changes nothing (a
// chain lock held on another file stays held).
LockTry TakeChainLock(const std::string& path);
// Whether this chain holds the chain lock on `path` (the same file, by any name).
bool HoldsChainLock(const std::string& path);
// The path the chain lock was taken by, or "" when none is held.
const std::string& ChainLockPath();
// Drops the chain lock: neither this program nor the next of the chain holds it.
void DropChainLock();

// Two terminals in one process (the scenario tests): the chain lock held now
// is set aside, still held, and the chain holds none until it is resumed.
class ParkedChainLock {
 public:
  ParkedChainLock() = default;
  ParkedChainLock(ParkedChainLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }
  ParkedChainLock& operator=(ParkedChainLock&& other) noexcept;
  ~ParkedChainLock();  // a parked lock dropped: as if its terminal had ended

 private:
  friend ParkedChainLock ParkChainLock();
  friend void ResumeChainLock(ParkedChainLock&& parked);
  int fd_ = -1;
  std::string path_;
};
ParkedChainLock ParkChainLock();
// Drops the chain lock held now and makes the parked one the chain's.
void ResumeChainLock(ParkedChainLock&& parked);

// The runner's part: TakeOverChainLock at a program's start (the descriptor
// named in the environment, if it really holds that file, becomes this
// program's, close-on-exec again), PassChainLockOn just before the exec of
// the next program.
void TakeOverChainLock();
void PassChainLockOn();

}  // namespace qx
