// Positional reads and writes of a whole span: short transfers go on where
// they stopped, a signal's interruption is retried.
#pragma once
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/qxerror.h"

namespace qx {

// pread or pwrite until `size` bytes are done, or (reading) the file ends;
// returns the bytes done. A failure is thrown as a QxError naming `path`.
template <typename Op, typename Bytes>
std::size_t TransferAll(Op op, int fd, Bytes* data, std::size_t size, off_t at, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t r = op(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ThrowErrno(errno, __LINE__, path);
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

}  // namespace qx
