/*
 * Gives numbered access to fixed-length records through one open descriptor: record n starts at
 * byte (n - 1) * record_length. Reads end in ReadInto, which takes bytes from RecordFileDisk() and
 * lays the held writes of the same file over them; FileSize counts those held bytes too, so the
 * limits checked and the bytes returned agree. Write goes through WriteAll to the same disk. The
 * device and inode in id_ tie the descriptor to its held writes, so code that changes fd_ must
 * also reset or replace id_.
 */
#include "datafiles/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "datafiles/update_disk.h"
#include "platform/qxerror.h"

namespace qx {

// A directory or device at the path gives false, and so does a failing stat; a symbolic link
// counts as what it leads to.
bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

RecordFile::RecordFile(int fd, std::string path, int record_length, const Layout* layout,
                       bool writable)
    : fd_(fd), path_(std::move(path)), record_length_(record_length), layout_(layout),
      writable_(writable) {}

RecordFile RecordFile::Open(const std::string& path, int record_length, const Layout* layout) {
  if (record_length < 1) throw QxError(err::BadRecordNumber, __LINE__);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowErrno(errno, __LINE__, path);
  return RecordFile(fd, path, record_length, layout, true);
}

RecordFile RecordFile::OpenExistingReadOnly(const std::string& path, int record_length,
                                            const Layout* layout) {
  if (record_length < 1) throw QxError(err::BadRecordNumber, __LINE__);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, __LINE__, path);
  return RecordFile(fd, path, record_length, layout, false);
}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd_(o.fd_), path_(std::move(o.path_)), record_length_(o.record_length_),
      layout_(o.layout_), writable_(o.writable_), id_(o.id_) {
  // The source gives up the descriptor, or its destructor would close the file under the new
  // owner.
  o.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  // Without this test a self-assignment would close the descriptor and then go on with -1.
  if (this != &o) {
    Close();
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    record_length_ = o.record_length_;
    layout_ = o.layout_;
    writable_ = o.writable_;
    id_ = o.id_;
    o.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() { Close(); }

// May be called again on a closed file. id_ is cleared with the descriptor, so a closed file no
// longer matches any held writes through its old identity.
void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  id_ = {};
}

bool RecordFile::Refresh() {
  if (fd_ < 0) return false;
  struct stat open_now, named_now;
  if (::fstat(fd_, &open_now) != 0) ThrowErrno(errno, __LINE__, path_);
  if (::stat(path_.c_str(), &named_now) != 0) return false;
  // Device and inode together identify a file: a new file renamed over the path has the same name
  // but another pair.
  if (open_now.st_dev == named_now.st_dev && open_now.st_ino == named_now.st_ino) return false;
  // The new file is opened before the old one is closed, so a failure here throws with the old
  // descriptor still in place. Without O_CREAT, a path that vanished since the stat is an error
  // and not a new empty file.
  const int fd = ::open(path_.c_str(), (writable_ ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, __LINE__, path_);
  ::close(fd_);
  fd_ = fd;
  id_ = {};
  return true;
}

FileId RecordFile::Id() const {
  // One fstat serves until id_ is cleared; a closed file gives the empty id.
  if (id_ == FileId{} && fd_ >= 0) {
    struct stat st;
    if (::fstat(fd_, &st) != 0) ThrowErrno(errno, __LINE__, path_);
    id_ = {st.st_dev, st.st_ino};
  }
  return id_;
}

const PendingWrites* RecordFile::Held() const {
  if (!AnyWritesShown()) return nullptr;  // no unit holds writes: the usual case
  const PendingWrites* held = ShownWrites(Id());
  return held && !held->empty() ? held : nullptr;
}

long long RecordFile::FileSize() const {
  if (fd_ < 0) throw QxError(err::BadFileNameOrNumber, __LINE__);
  struct stat st;
  if (::fstat(fd_, &st) != 0) ThrowErrno(errno, __LINE__, path_);
  // This fstat has the identity at hand, so the Held() below needs no second call through Id().
  id_ = {st.st_dev, st.st_ino};
  // Held writes can reach past the end on disk: with 256 bytes there and held->End() at 384, the
  // size is 384, or 3 records of 128.
  if (const PendingWrites* held = Held()) return std::max<long long>(st.st_size, held->End());
  return st.st_size;
}

// The division drops a partial last record: 300 bytes of 128-byte records count as 2. A closed
// file throws in FileSize.
int RecordFile::RecordCount() const { return static_cast<int>(FileSize() / record_length_); }

std::string RecordFile::ReadBytes(int n) const {
  if (n < 1) throw QxError(err::BadRecordNumber, __LINE__);
  if (n > RecordCount()) throw QxError(err::InputPastEnd, __LINE__);
  std::string buf(record_length_, '\0');
  if (ReadInto(buf.data(), n, 1) == 0) throw QxError(err::InputPastEnd, __LINE__);  // shrunk under us
  return buf;
}

// Callers make sure that first is at least 1 and that buf has room for count records; nothing is
// checked again here.
std::size_t RecordFile::ReadInto(char* buf, int first, int count) const {
  const std::size_t want = static_cast<std::size_t>(count) * record_length_;
  // Widened before the multiplication, so the offset is not computed in int.
  const off_t at = static_cast<off_t>(first - 1) * record_length_;
  std::size_t got = RecordFileDisk().ReadAt(fd_, path_, buf, want, at);  // less: shrunk under us
  if (const PendingWrites* held = Held()) {
    // Records held beyond the file's end follow on from it.
    const long long held_end = std::min<long long>(at + static_cast<off_t>(want), held->End());
    if (held_end > at + static_cast<off_t>(got)) {
      // Bytes between the end on disk and the held end that no held write covers must read as
      // zeros, not as what buf had before. With 150 bytes got of 300 wanted at offset 0 and a held
      // end of 300, bytes 150 to 299 are cleared and got becomes 300 before the patch.
      std::memset(buf + got, 0, static_cast<std::size_t>(held_end - at) - got);
      got = static_cast<std::size_t>(held_end - at);
    }
    held->Patch(buf, at, got);
  }
  // Cut down to whole records: 250 bytes of 100-byte records return 200.
  return got - got % static_cast<std::size_t>(record_length_);
}

int RecordFile::Clamped(int first, int count) const {
  if (first < 1) throw QxError(err::BadRecordNumber, __LINE__);
  if (fd_ < 0) throw QxError(err::BadFileNameOrNumber, __LINE__);
  // With 10 records, first 8 and count 5 give 3. First 12 would give -1, which the inner max lifts
  // to 0, since std::clamp needs an upper bound not below the lower.
  return std::clamp(count, 0, std::max(0, RecordCount() - first + 1));
}

std::string RecordFile::ReadRecords(int first, int count) const {
  count = Clamped(first, count);
  std::string buf(static_cast<std::size_t>(count) * record_length_, '\0');
  buf.resize(ReadInto(buf.data(), first, count));
  return buf;
}

std::size_t RecordFile::ReadRecordsInto(char* buf, int first, int count) const {
  return ReadInto(buf, first, Clamped(first, count));
}

void RecordFile::ForEachRecord(const std::function<void(int n, std::string_view bytes)>& fn,
                               int first, int last) const {
  if (first < 1) throw QxError(err::BadRecordNumber, __LINE__);
  if (fd_ < 0) throw QxError(err::BadFileNameOrNumber, __LINE__);
  // The end is fixed here, so records that fn appends are not visited.
  last = last < 0 ? RecordCount() : std::min(last, RecordCount());
  // A record longer than kBlockBytes still gets a block of one.
  const int per_block = std::max(1, kBlockBytes / record_length_);
  const auto len = static_cast<std::size_t>(record_length_);
  // One buffer for the whole walk, not cleared before each read.
  const std::unique_ptr<char[]> block(new char[static_cast<std::size_t>(per_block) * len]);
  for (int n = first; n <= last;) {
    const std::size_t got = ReadInto(block.get(), n, std::min(per_block, last - n + 1));
    if (got == 0) break;
    // n moves on by the records really got, so after a short read the next block starts at the
    // first record not yet passed to fn.
    for (std::size_t at = 0; at < got; at += len) fn(n++, std::string_view(block.get() + at, len));
  }
}

Record RecordFile::Read(int n) const {
  if (!layout_) throw QxError(err::BadFileMode, __LINE__);
  return Record(*layout_, ReadBytes(n));
}

namespace {

void WriteAll(int fd, const char* data, std::size_t size, off_t at, const std::string& path) {
  RecordFileDisk().WriteAt(fd, path, at, std::string_view(data, size));
}

}  // namespace

void RecordFile::Write(int n, std::string_view bytes) {
  if (n < 1) throw QxError(err::BadRecordNumber, __LINE__);
  if (fd_ < 0) throw QxError(err::BadFileNameOrNumber, __LINE__);
  if (!writable_) throw QxError(err::BadFileMode, __LINE__);
  std::string record(bytes.substr(0, record_length_));
  record.resize(record_length_, ' ');
  // Held records count as present, so the gap starts after them too.
  const int count = RecordCount();
  if (n > count + 1) {
    // Records added by the extension read as blanks and zeros; a partial
    // record at the end is overwritten by the first of them.
    std::string blank = layout_ && layout_->record_length() == record_length_
                            ? Record::BlankBytes(*layout_)
                            : std::string(record_length_, ' ');
    constexpr int kChunk = 256;  // records per write, so a far write needs little memory
    std::string chunk;
    for (int i = 0; i < kChunk; ++i) chunk += blank;
    // With 3 records and n = 6, one pass writes records 4 and 5 and leaves 6 to the final write.
    for (int from = count + 1; from < n; from += kChunk) {
      const int records = std::min(kChunk, n - from);
      WriteAll(fd_, chunk.data(), static_cast<std::size_t>(records) * record_length_,
               static_cast<off_t>(from - 1) * record_length_, path_);
    }
  }
  WriteAll(fd_, record.data(), record.size(), static_cast<off_t>(n - 1) * record_length_, path_);
}

// A missing file is no error for remove. A RecordFile already open on the old file keeps it until
// its own Refresh.
RecordFile FreshRecordFile(const std::string& path, const Layout& layout) {
  std::filesystem::remove(path);
  return RecordFile::Open(path, layout);
}

}  // namespace qx
