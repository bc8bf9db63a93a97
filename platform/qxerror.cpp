/*
 * Translates errno values into the suite's error numbers and throws them as QxError, ThrowErrno
 * taking its number from ErrorFromErrno; PrepareExceptions works apart from both.
 */
#include "platform/qxerror.h"

#include <cerrno>

namespace qx {

// The one table from the operating system's errors to the suite's numbers.
int ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: case ELOOP: return err::PathNotFound;
    case ENOMEM: return err::OutOfMemory;
    case ENOSPC: case EFBIG: return err::DiskFull;
#ifdef EDQUOT
    // Not every system defines EDQUOT, hence the guard.
    case EDQUOT: return err::DiskFull;
#endif
    case EACCES: case EPERM: case EROFS: return err::PermissionDenied;
    case EEXIST: return err::FileAlreadyExists;
    case EMFILE: case ENFILE: return err::TooManyFiles;
    case ENAMETOOLONG: case EINVAL: return err::BadFileName;
    case EISDIR: return err::PathFileAccess;
    case EBUSY: case ETXTBSY: return err::PathFileAccess;
    case ENXIO: case ENODEV: return err::DeviceUnavailable;
    case EPIPE: return err::DeviceFault;
    case ETIMEDOUT: return err::DeviceTimeout;
    case EIO: return err::DeviceIoError;
    // Any value not listed, even 0, becomes 57.
    default: return err::DeviceIoError;
  }
}

void PrepareExceptions() {
  static bool done = false;
  // ReadKey may come here at each idle wait; only the first call pays for a throw.
  if (done) return;
  done = true;
  try {
    throw QxError(err::InternalError, __LINE__, "unwinder tables made ready");
  } catch (const QxError&) {
  }
}

void ThrowErrno(int e, int location, const std::string& what) {
  // ENOSPC with an empty what gives number 61 and the text "run-time error 61".
  throw QxError(ErrorFromErrno(e), location, what);
}

}  // namespace qx
