// The data directory's writer lock: one writer of a site's data files at a
// time, whichever terminal it runs on. Every update unit takes it, and so
// does every other read-modify-write of a shared file:
//
//   UpdateLock lock(Ctx().DataPath);  // waits for another writer to finish
//   ... read the record as it is now, change it, write it ...
//                                     // released when `lock` goes
//
// A directory another program holds is waited for: quietly for a moment (an
// invoice posting takes milliseconds), then with the waiting notice shown
// (the program frame puts it on row 24), up to a bound; still held then,
// the lock is refused with UpdateRefused (QxError 70), whose message the
// program shows where it keeps what the user typed.
//
// The lock is an advisory lock on the directory itself, so the system drops
// it when its holder ends in any way (a killed terminal leaves no stale
// lock). Within one program it nests: a lock taken while the program holds
// the directory already is granted at once and released with the last one.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "platform/qxerror.h"

namespace qx {

// A lock refused because another program holds the data directory; the
// error screen shows its message.
class UpdateRefused : public ShownError {
 public:
  using ShownError::ShownError;
};

class UpdateLock {
 public:
  explicit UpdateLock(const std::string& data_dir);  // waits (see above), or UpdateRefused
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  UpdateLock(UpdateLock&& other) noexcept;
  UpdateLock& operator=(UpdateLock&&) = delete;

  // Gives the lock up before the object goes (after an update's commit).
  void Release();

 private:
  int holder_ = -1;  // the program's holding of the directory, -1 when released
};

// How long a program waits for the lock: the notice goes up after `quiet`
// and the lock is refused after `limit`. `notice(true)` shows it,
// `notice(false)` takes it down again (nothing when not set: a tool says
// nothing while it waits). One setting for the whole program.
struct LockWait {
  std::chrono::milliseconds quiet{500};
  std::chrono::milliseconds limit{15000};
  std::function<void(bool shown)> notice;
};
LockWait& TheLockWait();

// Takes the exclusive flock of an open descriptor without waiting: false
// when another holder has it; any other failure is a QxError naming `name`
// (the descriptor stays open either way, for the caller to close).
bool TryFlock(int fd, const std::string& name);

// The message of a refusal.
inline constexpr const char* kDataFilesBusy =
    "Another program is updating the data files. Try again when it has finished.";

}  // namespace qx
