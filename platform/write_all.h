// Writing a whole buffer to a file descriptor: short writes go on where they
// stopped, a signal's interruption is retried.
#pragma once
#include <cstddef>
#include <string_view>

namespace qx {

// 0 when every byte went out, else the errno of the failure (EIO for a write
// that took nothing); `written` is what went out before it.
int WriteAll(int fd, std::string_view bytes, std::size_t& written);
inline int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  return WriteAll(fd, bytes, written);
}

}  // namespace qx
