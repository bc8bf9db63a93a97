/*
 * Repeats write() from the first unsent byte until the buffer is out or an error ends it.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace qx {

int WriteAll(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A zero return sets no errno, so EIO stands in for it and the loop cannot spin without
    // progress.
    return n < 0 ? errno : EIO;
  }
  return 0;
}

}  // namespace qx
