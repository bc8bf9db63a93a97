// The file operations an update unit and its recovery use, behind a small
// interface so that tests can fail any one of them (a full disk, an I/O
// error, a crash at that moment). Paths are plain file paths; every call
// throws QxError on failure.
#pragma once
#include <string>
#include <string_view>

namespace qx {

class RecordFile;

class UpdateDisk {
 public:
  virtual ~UpdateDisk() = default;
  // The file's length in bytes, -1 when there is no such file.
  virtual long long Size(const std::string& path) = 0;
  // Up to n bytes from `at` (fewer at the end of the file).
  virtual std::string Read(const std::string& path, long long at, long long n) = 0;
  // Writes bytes at `at`, creating the file when missing.
  virtual void Write(const std::string& path, long long at, std::string_view bytes) = 0;
  // Record n of an open record file (RecordFile::Write), so that the file's
  // own reads see it.
  virtual void WriteRecord(RecordFile& file, int n, std::string_view bytes) = 0;
  virtual void Truncate(const std::string& path, long long length) = 0;
  // Makes the file's contents durable.
  virtual void Sync(const std::string& path) = 0;
  // Makes the directory's entries (creations, renames, removals) durable.
  virtual void SyncDir(const std::string& dir) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Removes the file; a missing one is no error.
  virtual void Remove(const std::string& path) = 0;
  // Gives `new_file` the permissions of `old_file`, when that exists (a
  // replacement keeps the file's access for the other users of the site).
  virtual void KeepMode(const std::string& old_file, const std::string& new_file) {
    (void)old_file;
    (void)new_file;
  }
  // The size of the aligned blocks in which old bytes go to the journal
  // (tests take small ones to have many).
  virtual long long JournalBlock() const { return 1 << 20; }
};

// The real file system.
class PosixDisk : public UpdateDisk {
 public:
  long long Size(const std::string& path) override;
  std::string Read(const std::string& path, long long at, long long n) override;
  void Write(const std::string& path, long long at, std::string_view bytes) override;
  void WriteRecord(RecordFile& file, int n, std::string_view bytes) override;
  void Truncate(const std::string& path, long long length) override;
  void Sync(const std::string& path) override;
  void SyncDir(const std::string& dir) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  void KeepMode(const std::string& old_file, const std::string& new_file) override;
};

// The directory part of a path ("." for a bare name).
std::string DirectoryOf(const std::string& path);

}  // namespace qx
