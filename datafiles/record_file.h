// Random files of fixed-length records numbered from 1.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "datafiles/layout.h"
#include "datafiles/pending_writes.h"
#include "datafiles/record.h"

namespace qx {

bool FileExists(const std::string& path);

class RecordFile {
 public:
  // Opens for reading and writing; a missing file is created empty.
  // `layout` (optional) gives the bytes of the records an extension adds.
  static RecordFile Open(const std::string& path, int record_length, const Layout* layout = nullptr);
  static RecordFile Open(const std::string& path, const Layout& layout) {
    return Open(path, layout.record_length(), &layout);
  }
  // Opens an existing file for reading only; never creates it. A missing
  // file is QxError 53 (file not found).
  static RecordFile OpenExistingReadOnly(const std::string& path, int record_length,
                                         const Layout* layout = nullptr);
  static RecordFile OpenExistingReadOnly(const std::string& path, const Layout& layout) {
    return OpenExistingReadOnly(path, layout.record_length(), &layout);
  }

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Whole records in the file; a partial last record is not counted.
  int RecordCount() const;
  // Record n (1 <= n <= RecordCount()); n < 1 is QxError 63, beyond the
  // last whole record QxError 62 (input past end).
  std::string ReadBytes(int n) const;
  Record Read(int n) const;  // needs a layout

  // Whole-file reads go by large sequential blocks of whole records, one
  // read system call per block instead of a size check and a read per record.
  //
  // Records first .. first + count - 1 as count * record_length bytes in
  // one read, clipped at the last whole record (fewer bytes when the file
  // ends sooner, none past its end). first < 1 is QxError 63.
  std::string ReadRecords(int first, int count) const;
  // The same into buf (room for count records); returns the bytes got.
  std::size_t ReadRecordsInto(char* buf, int first, int count) const;
  // Every whole record from `first` to `last` in order (last < 0: to the
  // last whole record at the start of the walk): fn(n, bytes) with the
  // record's bytes, valid during the call. Blocks of about kBlockBytes are
  // read ahead, so a record written by fn during the walk may be seen as it
  // was when its block was read.
  void ForEachRecord(const std::function<void(int n, std::string_view bytes)>& fn, int first = 1,
                     int last = -1) const;
  static constexpr int kBlockBytes = 1 << 20;
  // Writes the whole record at n: n = RecordCount() + 1 appends, further out
  // first fills the gap with blank records (Record::BlankBytes of the
  // layout, or all blanks without one). `bytes` is cut or blank-padded to
  // the record length. n < 1 is QxError 63.
  void Write(int n, std::string_view bytes);
  void Write(int n, const Record& record) { Write(n, record.bytes()); }
  void Close();

  // Takes the file its path names now when another program has replaced it
  // whole since it was opened (a posting run or a data load renames a new
  // file over the old one): reads and writes through an old descriptor would
  // go to a file no program sees any more. True when it did; a path that
  // names no file at the moment keeps the file open as it is.
  bool Refresh();

  // The file's length in bytes (RecordCount is this / record_length).
  // Bytes written to the file that are not on it yet (an update unit's,
  // held until their old bytes are safe, ShowWrites): every read and
  // FileSize see them over the file's own bytes while they are held, in
  // every RecordFile of the file.
  long long FileSize() const;
  // The file open (not necessarily the one the path names now).
  FileId Id() const;
  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  int record_length() const { return record_length_; }
  const Layout* layout() const { return layout_; }

 private:
  RecordFile(int fd, std::string path, int record_length, const Layout* layout, bool writable);
  // Up to count records from first into buf; the bytes of the whole records got.
  std::size_t ReadInto(char* buf, int first, int count) const;
  // count cut to the whole records from first on (first < 1: QxError 63).
  int Clamped(int first, int count) const;

  int fd_ = -1;
  std::string path_;
  int record_length_ = 0;
  const Layout* layout_ = nullptr;
  bool writable_ = false;
  mutable FileId id_{};  // once asked for
  // The writes held for the file, nullptr when none.
  const PendingWrites* Held() const;
};

// A record file written from scratch: whatever stood at `path` is removed first.
RecordFile FreshRecordFile(const std::string& path, const Layout& layout);

// Where a changed record goes: record n of a file, through the file's own
// Write or an update unit's, as the caller decides.
using RecordWriter = std::function<void(int n, const Record& record)>;

}  // namespace qx
