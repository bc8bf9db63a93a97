// The file operations an update unit and its recovery use, behind a small
// interface so that tests can fail any one of them (a full disk, an I/O
// error, a crash at that moment). Paths are plain file paths; every call
// throws QxError on failure.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace qx {

class UpdateDisk {
 public:
  virtual ~UpdateDisk() = default;
  // The file's length in bytes, -1 when there is no such file.
  virtual long long Size(const std::string& path) = 0;
  // Up to n bytes from `at` (fewer at the end of the file).
  virtual std::string Read(const std::string& path, long long at, long long n) = 0;
  // The same into `out`, whose room is used again (a unit reads the old
  // bytes of a long run piece by piece).
  virtual void ReadTo(const std::string& path, long long at, long long n, std::string& out) {
    out = Read(path, at, n);
  }
  // Writes bytes at `at`, creating the file when missing.
  virtual void Write(const std::string& path, long long at, std::string_view bytes) = 0;
  // The bytes of `a` and then of `b` at `at`, as one write (a journal entry's
  // head and the old bytes where they were read).
  virtual void WriteJoined(const std::string& path, long long at, std::string_view a, std::string_view b) {
    std::string both(a);
    both += b;
    Write(path, at, both);
  }
  virtual void Truncate(const std::string& path, long long length) = 0;
  // Makes the file's contents durable.
  virtual void Sync(const std::string& path) = 0;
  // Starts writing the file's bytes written so far out to the disk without
  // waiting: only a hint, so that the Sync to come finds most of them there
  // (it still makes them durable).
  virtual void StartWriteOut(const std::string& path) { (void)path; }
  // Makes the directory's entries (creations, renames, removals) durable.
  virtual void SyncDir(const std::string& dir) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // An open record file's own reads and writes (RecordFile), by its
  // descriptor: up to n bytes at `at` into buf (fewer at the end of the
  // file), and every byte written or an error. The real file system unless
  // a test's disk makes them fail.
  virtual std::size_t ReadAt(int fd, const std::string& path, char* buf, std::size_t n, long long at);
  virtual void WriteAt(int fd, const std::string& path, long long at, std::string_view bytes);
  // Removes the file; a missing one is no error.
  virtual void Remove(const std::string& path) = 0;
  // Gives `new_file` the permissions of `old_file`, when that exists (a
  // replacement keeps the file's access for the other users of the site).
  virtual void KeepMode(const std::string& old_file, const std::string& new_file) {
    (void)old_file;
    (void)new_file;
  }
  // How many bytes of new records and appends a unit holds in memory before
  // it makes their old bytes durable in the journal and writes them to the
  // files, ahead of the commit (tests take a small one to have many rounds).
  virtual long long HoldLimit() const { return 8 << 20; }
};

// The real file system. A file read or written is kept open until it is
// renamed or removed through the disk, or the disk goes: a unit reads and
// writes a file many times.
class PosixDisk : public UpdateDisk {
 public:
  PosixDisk() = default;
  PosixDisk(const PosixDisk&) = delete;
  PosixDisk& operator=(const PosixDisk&) = delete;
  ~PosixDisk() override;
  long long Size(const std::string& path) override;
  std::string Read(const std::string& path, long long at, long long n) override;
  void ReadTo(const std::string& path, long long at, long long n, std::string& out) override;
  void Write(const std::string& path, long long at, std::string_view bytes) override;
  void WriteJoined(const std::string& path, long long at, std::string_view a, std::string_view b) override;
  void Truncate(const std::string& path, long long length) override;
  void Sync(const std::string& path) override;
  void StartWriteOut(const std::string& path) override;
  void SyncDir(const std::string& dir) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  void KeepMode(const std::string& old_file, const std::string& new_file) override;

 private:
  int Opened(const std::string& path, bool write);
  void Forget(const std::string& path);
  std::map<std::string, int> readers_, writers_;
};

// The disk that record files read and write through: the real one, or the
// one a test installs (nullptr puts the real one back).
UpdateDisk& RecordFileDisk();
void UseRecordFileDisk(UpdateDisk* disk);

// The directory part of a path ("." for a bare name).
std::string DirectoryOf(const std::string& path);

}  // namespace qx
