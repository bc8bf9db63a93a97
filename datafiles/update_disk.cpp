/*
 * Carries out file operations with POSIX calls. The reads and writes of PosixDisk that go by path
 * share two maps of open descriptors, one for reading and one for writing; Opened fills them on
 * first use and Forget drops a path before it is renamed or removed. ReadAt and WriteAt work on a
 * descriptor the caller owns and leave the maps alone. RecordFileDisk chooses the disk that record
 * files go through.
 */
#include "datafiles/update_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "datafiles/transfer_all.h"
#include "platform/qxerror.h"

namespace qx {

namespace {

// An open descriptor, closed on every way out.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// The caller passes its own line, so the error points there and not into this helper. The mode
// matters only with O_CREAT and is narrowed by the umask.
int OpenOrThrow(const std::string& path, int flags, int line) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) ThrowErrno(errno, line, path);
  return fd;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/x" the substr below would give an empty string, so the root is named outright.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

long long PosixDisk::Size(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // A path component that is not a directory also means there is no such file; other failures
    // throw, so -1 is not mistaken for a missing file.
    if (errno == ENOENT || errno == ENOTDIR) return -1;
    ThrowErrno(errno, __LINE__, path);
  }
  return st.st_size;
}

PosixDisk::~PosixDisk() {
  for (const auto& [path, fd] : readers_) ::close(fd);
  for (const auto& [path, fd] : writers_) ::close(fd);
}

// The descriptor stays owned by the map, so callers must not close it. Only writing creates a
// missing file, and without O_TRUNC the bytes of an existing one stay.
int PosixDisk::Opened(const std::string& path, bool write) {
  auto& open = write ? writers_ : readers_;
  auto it = open.find(path);
  if (it != open.end()) return it->second;
  const int fd = OpenOrThrow(path, write ? O_WRONLY | O_CREAT : O_RDONLY, __LINE__);
  open.emplace(path, fd);
  return fd;
}

// A descriptor follows the file, not its name: kept past a rename or removal, it would send later
// reads and writes to the old file.
void PosixDisk::Forget(const std::string& path) {
  for (auto* open : {&readers_, &writers_}) {
    auto it = open->find(path);
    if (it == open->end()) continue;
    ::close(it->second);
    open->erase(it);
  }
}

std::size_t UpdateDisk::ReadAt(int fd, const std::string& path, char* buf, std::size_t n, long long at) {
  return TransferAll(::pread, fd, buf, n, static_cast<off_t>(at), path);
}

void UpdateDisk::WriteAt(int fd, const std::string& path, long long at, std::string_view bytes) {
  // TransferAll stops without an error when pwrite takes nothing, so errno says nothing useful;
  // the short count is reported as a full disk.
  if (TransferAll(::pwrite, fd, bytes.data(), bytes.size(), static_cast<off_t>(at), path) < bytes.size())
    ThrowErrno(ENOSPC, __LINE__, path);
}

namespace {
UpdateDisk*& InstalledRecordFileDisk() {
  static UpdateDisk* disk = nullptr;
  return disk;
}
}  // namespace

UpdateDisk& RecordFileDisk() {
  static PosixDisk real;
  UpdateDisk* disk = InstalledRecordFileDisk();
  return disk ? *disk : real;
}

// The pointer is kept but not owned: the disk must live until another one or nullptr is installed.
void UseRecordFileDisk(UpdateDisk* disk) { InstalledRecordFileDisk() = disk; }

std::string PosixDisk::Read(const std::string& path, long long at, long long n) {
  std::string buf;
  PosixDisk::ReadTo(path, at, n, buf);
  return buf;
}

void PosixDisk::ReadTo(const std::string& path, long long at, long long n, std::string& out) {
  const int fd = Opened(path, false);
  out.resize(static_cast<std::size_t>(n));
  // Cut to the bytes really read, so a read at or past the end leaves out empty; the string's room
  // stays for the next call.
  out.resize(TransferAll(::pread, fd, out.data(), out.size(), static_cast<off_t>(at), path));
}

void PosixDisk::Write(const std::string& path, long long at, std::string_view bytes) {
  // The qualified name bypasses virtual dispatch, so an override of WriteAt in a derived class
  // does not affect this write.
  UpdateDisk::WriteAt(Opened(path, true), path, at, bytes);
}

void PosixDisk::WriteJoined(const std::string& path, long long at, std::string_view a, std::string_view b) {
  const int fd = Opened(path, true);
  std::size_t done = 0;
  const std::size_t total = a.size() + b.size();
  // One pwritev may stop anywhere, even inside a. With 12 bytes in a, 100 in b and 50 written, the
  // next turn skips a and sends b from byte 38, 62 bytes long.
  while (done < total) {
    // What is left of the two parts after the bytes written so far.
    iovec left[2];
    int n = 0;
    // iovec has no const pointer, but pwritev only reads from it.
    if (done < a.size()) left[n++] = {const_cast<char*>(a.data()) + done, a.size() - done};
    const std::size_t in_b = done > a.size() ? done - a.size() : 0;
    if (in_b < b.size()) left[n++] = {const_cast<char*>(b.data()) + in_b, b.size() - in_b};
    const ssize_t r = ::pwritev(fd, left, n, static_cast<off_t>(at + static_cast<long long>(done)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ThrowErrno(errno, __LINE__, path);
    // Without this, a write that takes nothing would loop forever.
    if (r == 0) ThrowErrno(ENOSPC, __LINE__, path);
    done += static_cast<std::size_t>(r);
  }
}

// Works by path and leaves the file in place, so the descriptors in the maps remain good. A length
// beyond the end extends the file with zeros.
void PosixDisk::Truncate(const std::string& path, long long length) {
  if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) ThrowErrno(errno, __LINE__, path);
}

void PosixDisk::Sync(const std::string& path) {
  auto it = writers_.find(path);
  // A flush concerns the file and not the descriptor's own writes, so a read descriptor serves
  // when this disk has not written the file.
  const int fd = it != writers_.end() ? it->second : Opened(path, false);
  if (::fdatasync(fd) != 0) ThrowErrno(errno, __LINE__, path);
}

void PosixDisk::StartWriteOut(const std::string& path) {
  auto it = writers_.find(path);
  // Nothing written through this disk: nothing to start. A failure here
  // shows again at the Sync.
  if (it != writers_.end()) (void)::sync_file_range(it->second, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void PosixDisk::SyncDir(const std::string& dir) {
  // A creation, rename or removal lives in the directory, so syncing the file alone does not make
  // it durable.
  Fd f(OpenOrThrow(dir, O_RDONLY | O_DIRECTORY, __LINE__));
  // Some file systems cannot flush a directory; their entries are as safe
  // as they get.
  if (::fsync(f.fd) != 0 && errno != EINVAL && errno != ENOTSUP) ThrowErrno(errno, __LINE__, dir);
}

void PosixDisk::Rename(const std::string& from, const std::string& to) {
  // Both names are dropped: from is about to disappear, and descriptors under to would go on using
  // the file being replaced.
  Forget(from);
  Forget(to);
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, __LINE__, from + " -> " + to);
}

void PosixDisk::Remove(const std::string& path) {
  Forget(path);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, __LINE__, path);
}

void PosixDisk::KeepMode(const std::string& old_file, const std::string& new_file) {
  struct stat st;
  if (::stat(old_file.c_str(), &st) != 0) return;  // a file new to the site: the usual permissions
  // The mask keeps the permission, set-id and sticky bits and leaves out the file type that
  // st_mode also holds.
  if (::chmod(new_file.c_str(), st.st_mode & 07777) != 0) ThrowErrno(errno, __LINE__, new_file);
}

}  // namespace qx
