// WriteFileAtomically (declared with the update unit).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "datafiles/update_unit.h"
#include "platform/qxerror.h"
#include "platform/write_all.h"

namespace qx {

// The file a path stands for: a symbolic link is followed to its target, so
// that replacing the file keeps the link (and the data reaches the file the
// link points at).
std::string ReplacementTarget(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) ThrowErrno(ec.value(), __LINE__, path);
  return target.string();
}

void CommitReplacement(int fd, const std::string& temp, const std::string& target) {
  // The new file keeps the old one's permissions (a fresh one gets the usual
  // ones under the umask).
  struct stat st;
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int e = 0;
  if (::fchmod(fd, mode) != 0) e = errno;
  if (!e && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && !e) e = errno;
  if (!e && ::rename(temp.c_str(), target.c_str()) != 0) e = errno;
  if (e) {
    ::unlink(temp.c_str());
    ThrowErrno(e, __LINE__, target);
  }
  PosixDisk().SyncDir(DirectoryOf(target));
}

void WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string target = ReplacementTarget(path);
  std::string temp = target + ".qxnew-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowErrno(errno, __LINE__, "a new file beside " + target);
  if (int e = WriteAll(fd, contents)) {
    ::close(fd);
    ::unlink(temp.c_str());
    ThrowErrno(e, __LINE__, target);
  }
  CommitReplacement(fd, temp, target);
}

}  // namespace qx
