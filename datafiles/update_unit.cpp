#include "datafiles/update_unit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "datafiles/update_journal.h"
#include "platform/qxerror.h"
#include "platform/error_log.h"
#include "platform/write_all.h"

namespace qx {

namespace {

// Entries go to the journal by writes of about this size; old bytes are
// read in pieces of it.
constexpr long long kJournalWrite = 1 << 20;
// Held bytes are compared with the file's by windows of this size (only the
// ends of a run of changes are looked for byte by byte: the runs are the
// same for any window up to half of kJoin); changes closer than kJoin go in
// one write.
constexpr long long kCompare = 512;
constexpr long long kJoin = 4096;
// The old bytes of a run of changes this long go to the journal without a
// copy; shorter ones wait for a write of their own with others.
constexpr std::size_t kLongRun = 64 << 10;

// Whether n (at most kCompare) bytes at a and b are the same, by words.
bool Same(const char* a, const char* b, long long n) {
  if (n != kCompare) return std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
  std::uint64_t diff = 0;
  for (int i = 0; i < kCompare; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    diff |= x ^ y;
  }
  return diff == 0;
}

std::string DirOf(const std::string& data_dir) {
  std::string d = data_dir.empty() ? "." : data_dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}

std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(path).lexically_normal().string();
}

// The directory's writer lock (update_lock.h) without a wait, for recovery
// at start-up: -1 when another process holds it, or this one (a unit of its
// own still open is never recovered from under it).
int TryLock(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, __LINE__, dir);
  try {
    if (TryFlock(fd, dir)) return fd;
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return -1;
}

void Unlock(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// One line of QXDELOG, in the columns of the error lines:
// "PROG QX0405    UPDATE UNIT ROLLED BACK  DATE  12-24-2026  TIME  03:40:00"
void NoteRecovery(std::string_view program, bool whole) {
  std::string name(program.substr(0, 8));
  name.resize(8, ' ');
  const LogStamp now = LogStampNow();
  AppendErrorLog("PROG " + name + "  " + (whole ? "UPDATE UNIT ROLLED BACK" : "UPDATE UNIT PART UNDONE") +
                 "  DATE  " + now.date + "  TIME  " + now.time);
}

// Whether the spent journal is a plain file of its own that this program
// may write: a link (symbolic, or a second name of another file) would take
// the journal's bytes to another file, and one another user made may be
// closed to this one. Any other is removed and a new journal made.
bool Reusable(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
         ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

// The directories with a unit open in this program, by device and inode.
std::set<std::pair<unsigned long long, unsigned long long>>& OpenUnits() {
  static std::set<std::pair<unsigned long long, unsigned long long>> open;
  return open;
}

// The directories besides a data directory that this program's recovery at
// its start trusted a journal to name: the recovery at a unit's or a
// lock's start trusts them too.
std::vector<std::string>& TrustedDirs() {
  static std::vector<std::string> dirs;
  return dirs;
}

bool RecoverLocked(const std::string& dir, std::string_view program, UpdateDisk& disk,
                   const std::vector<std::string>& other_dirs) {
  const std::string journal = dir + "/" + kJournalName;
  if (disk.Size(journal) < 0) return false;
  // A journal whose header was cleared is a unit that finished (the
  // program ended before it renamed the journal), or one that was starting
  // to write over the spent journal: no byte of a file relies on it.
  if (!IsJournalHeader(disk.Read(journal, 0, static_cast<long long>(kJournalHeaderSize)))) {
    // Flushed first: a program killed just after it cleared the header
    // leaves the clearing in the cache only, and a power cut after this
    // recovery would bring the header back, the finished unit then rolled
    // back over everything done since.
    disk.Sync(journal);
    disk.Rename(journal, dir + "/" + kSpentJournalName);
    return false;
  }
  const bool whole = RollBack(disk, journal, other_dirs);
  NoteRecovery(program, whole);
  return true;
}

}  // namespace

struct UpdateUnit::Touched {
  int id = 0;
  std::string path;            // absolute
  long long old_length = -1;   // -1: made by the unit
  long long length = 0;        // with what the unit wrote and holds
  bool named = false;          // its entry (path and old length) is in the journal
  ByteRanges kept;             // old bytes in the journal
  std::shared_ptr<PendingWrites> held = std::make_shared<PendingWrites>();
  bool create = false;         // made by an empty append
  bool written = false;        // writes reached the file: to flush at the commit
  FileId file_id{};            // of the file the path named when first touched
  bool shown = false;          // `held` is shown for file_id to every RecordFile (ShowWrites)
  std::vector<std::pair<long long, long long>> to_write;  // of the held spans, this round
  bool replace = false, remove = false;
  std::string contents;        // of a replacement
};

UpdateUnit::UpdateUnit(const std::string& data_dir)
    : own_disk_(std::make_unique<PosixDisk>()), disk_(*own_disk_), dir_(DirOf(data_dir)) {
  Open();
}

UpdateUnit::UpdateUnit(const std::string& data_dir, UpdateDisk& disk) : disk_(disk), dir_(DirOf(data_dir)) {
  Open();
}

void UpdateUnit::Open() {
  journal_ = dir_ + "/" + kJournalName;
  spent_ = dir_ + "/" + kSpentJournalName;
  struct stat st;
  if (::stat(dir_.c_str(), &st) != 0) ThrowErrno(errno, __LINE__, dir_);
  // A second unit would take the first one's journal for a program's that
  // was killed and roll it back.
  if (!OpenUnits().insert({st.st_dev, st.st_ino}).second)
    throw QxError(err::IllegalFunctionCall, __LINE__, "an update unit is open already over " + dir_);
  dir_id_ = {st.st_dev, st.st_ino};
  try {
    lock_.emplace(dir_);
    RecoverLocked(dir_, "", disk_, TrustedDirs());
  } catch (...) {
    lock_.reset();
    OpenUnits().erase(dir_id_);
    throw;
  }
  nonce_ = (static_cast<unsigned long long>(std::random_device{}()) << 32) ^ std::random_device{}() ^
           static_cast<unsigned long long>(std::time(nullptr));
}

UpdateUnit::~UpdateUnit() {
  DropHeld();
  if (!committed_ && journal_started_) {
    try {
      // Its own journal: every directory it touched may be restored, also
      // where a file of the unit is a link into another one.
      std::vector<std::string> dirs;
      for (const auto& [path, f] : touched_) {
        dirs.push_back(DirectoryOf(path));
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
        if (!ec) dirs.push_back(real.parent_path().string());
      }
      RollBack(disk_, journal_, dirs);
    } catch (...) {
      // The journal stays; the next program to open the directory rolls back.
    }
  }
  Close();
}

void UpdateUnit::Close() {
  if (!lock_) return;
  lock_.reset();
  OpenUnits().erase(dir_id_);
}

// A file shown held bytes must not go on showing them once the unit is
// over (after a rollback they never reach the file).
void UpdateUnit::DropHeld() {
  for (auto& [path, f] : touched_) {
    f->held->Clear();
    if (f->shown) HideWrites(f->file_id, f->held.get());
    f->shown = false;
  }
  held_ = 0;
}

// Every RecordFile of the file in this program reads the writes held for
// it, not only the one written through (a record read through a second one
// is the record as the unit has it).
void UpdateUnit::Show(Touched& f, FileId id) {
  f.file_id = id;
  ShowWrites(id, f.held);
  f.shown = true;
}

void UpdateUnit::CheckOpen() const {
  if (committed_ || broken_) throw QxError(err::IllegalFunctionCall, __LINE__, "the update unit is over");
}

template <class Step>
void UpdateUnit::Guarded(Step step) {
  CheckOpen();
  try {
    step();
  } catch (...) {
    broken_ = true;
    throw;
  }
}

void UpdateUnit::Journal(std::string_view entries) {
  journal_out_ += entries;
  if (journal_out_.size() >= kJournalWrite) WriteJournal();
}

void UpdateUnit::WriteJournal(std::string_view old_bytes) {
  if (journal_out_.empty() && old_bytes.empty()) return;
  journal_synced_ = false;
  if (!journal_started_) {
    journal_started_ = true;  // from here on a rollback has a journal to clear away
    const std::string header = JournalHeader(nonce_);
    // A spent journal is written over only when its header is cleared:
    // should the rename reach the disk and the new header not, the name of
    // the journal stands for nothing to roll back. (One with a header is a
    // unit's that started over it and was cut short by a power cut before
    // it wrote a byte of its files.) The entries after this unit's own are
    // another unit's: their checks, seeded by its nonce, end the reading.
    if (Reusable(spent_) &&
        !IsJournalHeader(disk_.Read(spent_, 0, static_cast<long long>(kJournalHeaderSize)))) {
      disk_.Write(spent_, 0, header);
      disk_.Rename(spent_, journal_);
    } else {
      disk_.Remove(spent_);
      disk_.Remove(journal_);
      disk_.Write(journal_, 0, header);
    }
    journal_size_ = static_cast<long long>(header.size());
  }
  if (old_bytes.empty())
    disk_.Write(journal_, journal_size_, journal_out_);
  else
    disk_.WriteJoined(journal_, journal_size_, journal_out_, old_bytes);
  disk_.StartWriteOut(journal_);
  journal_size_ += static_cast<long long>(journal_out_.size() + old_bytes.size());
  journal_out_.clear();
}

// The first flush also flushes the directory, so that the journal's name
// survives a power cut.
void UpdateUnit::SyncJournal() {
  WriteJournal();
  if (journal_synced_) return;
  disk_.Sync(journal_);
  if (!journal_dir_synced_) {
    disk_.SyncDir(dir_);
    journal_dir_synced_ = true;
  }
  journal_synced_ = true;
}

// A file of the data directory is named in the journal relative to it, so
// that a site moved or copied after a crash still rolls back; any other
// file by its absolute path.
std::string UpdateUnit::JournalName(const std::string& abs) const {
  const std::string dir = Absolute(dir_) + "/";
  if (abs.size() > dir.size() && abs.compare(0, dir.size(), dir) == 0) return abs.substr(dir.size());
  return abs;
}

UpdateUnit::Touched& UpdateUnit::Touch(const std::string& path) {
  // The path as the program spells it finds the file without asking the
  // file system (a posting touches one file thousands of times).
  if (last_ && last_path_ == path) return *last_;
  const std::string abs = Absolute(path);
  auto it = touched_.find(abs);
  if (it != touched_.end()) {
    last_ = it->second.get();
    last_path_ = path;
    return *last_;
  }
  auto f = std::make_unique<Touched>();
  f->id = next_id_++;
  f->path = abs;
  f->old_length = disk_.Size(abs);
  f->length = std::max(0LL, f->old_length);
  struct stat st;
  if (::stat(abs.c_str(), &st) == 0) Show(*f, {st.st_dev, st.st_ino});
  last_ = touched_.emplace(abs, std::move(f)).first->second.get();
  last_path_ = path;
  return *last_;
}

void UpdateUnit::Hold(Touched& f, long long at, std::string_view bytes) {
  f.held->Put(at, bytes);
  f.length = std::max(f.length, at + static_cast<long long>(bytes.size()));
  held_ += static_cast<long long>(bytes.size());
}

// The old bytes of the records written, each kept once however often the
// record is written; read by runs of neighbouring records, in pieces of a
// bounded size.
void UpdateUnit::Cover(Touched& f, long long from, long long to) {
  for (const auto& [a, b] : f.kept.Missing(from, std::min(to, f.old_length))) {
    for (long long at = a; at < b; at += kJournalWrite) {
      const long long n = std::min<long long>(kJournalWrite, b - at);
      Journal(BlockEntry(nonce_, f.id, at, disk_.Read(f.path, at, n)));
    }
    f.kept.Add(a, b);
  }
}

// What of a held span goes to the file: bytes kept in the journal by an
// earlier round and bytes past the file's old end as they are; elsewhere
// only the bytes that differ from the file, their old bytes journaled (a
// record written with the bytes it has costs neither). Runs of changes
// closer than kJoin become one write and one entry.
void UpdateUnit::Plan(Touched& f, long long at, std::string_view bytes) {
  std::vector<std::pair<long long, long long>>& out = f.to_write;
  auto write = [&out, at](long long from, long long to) {
    if (!out.empty() && out.back().second >= at && from - out.back().second < kJoin)
      out.back().second = std::max(out.back().second, to);
    else
      out.emplace_back(from, to);
  };
  const long long end = at + static_cast<long long>(bytes.size());
  long long pos = at;
  for (const auto& [a, b] : f.kept.Missing(at, std::min(end, f.old_length))) {
    if (pos < a) write(pos, a);
    for (long long piece = a; piece < b; piece += kJournalWrite) {
      const long long n = std::min<long long>(kJournalWrite, b - piece);
      std::string& old = old_bytes_;
      disk_.ReadTo(f.path, piece, n, old);
      const char* now = bytes.data() + (piece - at);
      long long from = -1, to = -1;  // the run of changes open, offsets in the piece
      auto close = [&] {
        if (from < 0) return;
        const std::string_view old_run =
            std::string_view(old).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        if (old_run.size() >= kLongRun) {
          // Written to the journal from where it was read, after what waits.
          AppendBlockEntryHead(journal_out_, nonce_, f.id, piece + from, old_run);
          WriteJournal(old_run);
        } else {
          AppendBlockEntry(journal_out_, nonce_, f.id, piece + from, old_run);
          if (journal_out_.size() >= kJournalWrite) WriteJournal();
        }
        f.kept.Add(piece + from, piece + to);
        write(piece + from, piece + to);
        from = -1;
      };
      auto differs = [&](long long i) {
        return i >= static_cast<long long>(old.size()) || old[static_cast<std::size_t>(i)] != now[i];
      };
      // The window from w whose last differing byte is still to be found:
      // inside a run only its ends are looked for byte by byte.
      long long last_window = -1;
      auto settle = [&] {
        if (last_window < 0) return;
        long long last = std::min(last_window + kCompare, n) - 1;
        while (!differs(last)) --last;
        to = last + 1;
        last_window = -1;
      };
      for (long long w = 0; w < n; w += kCompare) {
        const long long m = std::min<long long>(kCompare, n - w);
        if (w + m <= static_cast<long long>(old.size()) && Same(old.data() + w, now + w, m)) continue;
        if (last_window >= 0 && w == last_window + kCompare) {
          last_window = w;  // the run goes on
          continue;
        }
        settle();
        long long first = w;
        while (!differs(first)) ++first;
        if (from >= 0 && first - to >= kJoin) close();
        if (from < 0) from = first;
        last_window = w;
      }
      settle();
      close();
    }
    pos = b;
  }
  if (pos < end) write(pos, end);
}

// The order of durability: the journal (the old bytes, each file's old
// length) is flushed before a byte of the files is overwritten; the files
// are flushed at the commit, before the journal goes.
void UpdateUnit::Spill(bool last) {
  for (auto& [path, f] : touched_) {
    if (!f->named && (last || !f->held->empty() || f->create)) {
      Journal(FileEntry(nonce_, f->id, f->old_length, JournalName(f->path)));
      f->named = true;
    }
    f->to_write.clear();
    for (const auto& [at, bytes] : f->held->AllSpans()) Plan(*f, at, bytes);
    if (last && (f->replace || f->remove)) {
      Cover(*f, 0, f->old_length);
      if (f->replace) Journal(StagedEntry(nonce_, f->id, JournalName(StagedName(f->path))));
    }
  }
  SyncJournal();
  for (auto& [path, f] : touched_) {
    if (f->create && f->held->empty()) disk_.Write(f->path, 0, "");
    // The writes lie inside the held spans, in order; one span at a time.
    const auto spans = f->held->AllSpans();
    // By pieces of at most kJournalWrite, each started out to the disk as
    // it is written, so that the flush at the commit finds most of them
    // there.
    auto span = spans.begin();
    long long unstarted = 0;
    for (auto [from, to] : f->to_write) {
      while (from < to) {
        while (span->first + static_cast<long long>(span->second.size()) <= from) ++span;
        const long long upto =
            std::min({to, span->first + static_cast<long long>(span->second.size()), from + kJournalWrite});
        disk_.Write(f->path, from,
                    span->second.substr(static_cast<std::size_t>(from - span->first), static_cast<std::size_t>(upto - from)));
        unstarted += upto - from;
        if (unstarted >= kJournalWrite) {
          disk_.StartWriteOut(f->path);
          unstarted = 0;
        }
        from = upto;
      }
    }
    if (unstarted > 0) disk_.StartWriteOut(f->path);
    if (f->create || !f->to_write.empty()) f->written = true;
    f->create = false;
    f->to_write.clear();
    f->held->Clear();
  }
  held_ = 0;
}

// Records read through a descriptor of a file another program has since
// replaced whole are not the records on disk: nothing made from them may be
// written over the file as it is now. Each RecordFile written through is
// checked, not only the first.
UpdateUnit::Touched& UpdateUnit::Take(RecordFile& file) {
  Touched& f = Touch(file.path());
  if (!f.shown || file.Id() != f.file_id) {
    if (file.Refresh() || (f.shown && file.Id() != f.file_id))
      throw QxError(err::PathFileAccess, __LINE__, file.path() + " was replaced by another program");
    Show(f, file.Id());
  }
  return f;
}

void UpdateUnit::Write(RecordFile& file, int n, std::string_view bytes) {
  Guarded([&] {
    if (n < 1) throw QxError(err::BadRecordNumber, __LINE__);
    Touched& f = Take(file);
    const long long length = file.record_length();
    // The file's records as the program sees them (the file is locked: only
    // this unit changes its length).
    const auto count = static_cast<int>(f.length / length);
    if (n > count + 1) {
      // The gap fills from the last whole record on, over a partial record
      // there, with blank records (as RecordFile::Write).
      const Layout* layout = file.layout();
      const std::string blank = layout && layout->record_length() == length
                                    ? Record::BlankBytes(*layout)
                                    : std::string(static_cast<std::size_t>(length), ' ');
      constexpr int kChunk = 256;
      std::string chunk;
      for (int i = 0; i < kChunk; ++i) chunk += blank;
      for (int from = count + 1; from < n; from += kChunk) {
        const int records = std::min(kChunk, n - from);
        Hold(f, (from - 1) * length, std::string_view(chunk).substr(0, static_cast<std::size_t>(records * length)));
        if (held_ >= disk_.HoldLimit()) Spill(false);
      }
    }
    // Cut or blank-padded to the record length.
    if (static_cast<long long>(bytes.size()) >= length) {
      Hold(f, (n - 1) * length, bytes.substr(0, static_cast<std::size_t>(length)));
    } else {
      std::string record(bytes);
      record.resize(static_cast<std::size_t>(length), ' ');
      Hold(f, (n - 1) * length, record);
    }
    if (held_ >= disk_.HoldLimit()) Spill(false);
  });
}

void UpdateUnit::WriteBorrowed(RecordFile& file, int first, std::string_view records) {
  const long long length = file.record_length();
  if (first < 1 || records.size() % static_cast<std::size_t>(length) != 0)
    throw QxError(err::BadRecordNumber, __LINE__);
  if (records.empty()) return;
  Guarded([&] {
    Touched& f = Take(file);
    if (first > f.length / length + 1) throw QxError(err::BadRecordNumber, __LINE__);  // no gap to fill
    f.held->Lend((first - 1) * length, records);
    f.length = std::max(f.length, (first - 1) * length + static_cast<long long>(records.size()));
  });
}

void UpdateUnit::Append(const std::string& path, std::string_view bytes) {
  Guarded([&] {
    Touched& f = Touch(path);
    if (f.replace || f.remove) throw QxError(err::IllegalFunctionCall, __LINE__, "append to a replaced file");
    const long long size = disk_.Size(f.path);
    if (bytes.empty() && size < 0 && f.held->empty()) f.create = true;  // made, empty
    Hold(f, std::max({0LL, size, f.held->End()}), bytes);
    if (held_ >= disk_.HoldLimit()) Spill(false);
  });
}

void UpdateUnit::Replace(const std::string& path, std::string&& contents) {
  Guarded([&] {
    Touched& f = Touch(path);
    f.replace = true;
    f.remove = false;
    f.contents = std::move(contents);
  });
}

void UpdateUnit::Remove(const std::string& path) {
  Guarded([&] {
    Touched& f = Touch(path);
    f.replace = false;
    f.remove = true;
    f.contents.clear();
  });
}

void UpdateUnit::Commit() {
  Guarded([&] {
    if (!touched_.empty()) Spill(true);
    // The replacements are written beside their files first (the journal
    // names them: a unit cut short removes them), so that they go out to
    // the disk while the files written are flushed.
    for (auto& [path, f] : touched_) {
      if (!f->replace) continue;
      const std::string staged = StagedName(path);
      disk_.Remove(staged);
      disk_.Write(staged, 0, f->contents);
      disk_.KeepMode(path, staged);
      disk_.StartWriteOut(staged);
    }
    std::set<std::string> dirs;
    for (auto& [path, f] : touched_) {
      if (f->written && !f->replace && !f->remove) {
        disk_.Sync(path);
        // A file made by the unit (or just before it, empty) needs its name
        // flushed too.
        if (f->old_length <= 0) dirs.insert(DirectoryOf(path));
      }
    }
    for (auto& [path, f] : touched_) {
      if (f->replace) {
        const std::string staged = StagedName(path);
        disk_.Sync(staged);
        disk_.Rename(staged, path);
        dirs.insert(DirectoryOf(path));
      } else if (f->remove && disk_.Size(path) >= 0) {
        disk_.Remove(path);
        dirs.insert(DirectoryOf(path));
      }
    }
    for (const std::string& dir : dirs) disk_.SyncDir(dir);
    if (journal_started_) {
      // The unit is durable from here on: a journal without its header
      // rolls nothing back.
      disk_.Write(journal_, 0, std::string(kJournalHeaderSize, '\0'));
      committed_ = true;
      // No program rolls the unit back now: a failing flush must not tell
      // the user that the update failed (an invoice posted again would be
      // posted twice). The journal is renamed only once its cleared header
      // is on the disk, so a spent journal never holds a valid one.
      try {
        try {
          disk_.Sync(journal_);
          disk_.Rename(journal_, spent_);
        } catch (const std::exception&) {
          disk_.Remove(journal_);  // not to be written over: its header may not be cleared on the disk
        }
        disk_.SyncDir(dir_);
      } catch (const std::exception&) {
      }
    }
    committed_ = true;
  });
  Close();
}

UpdateLock LockForWriting(const std::string& data_dir) {
  const std::string dir = DirOf(data_dir);
  UpdateLock lock(dir);
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) ThrowErrno(errno, __LINE__, dir);
  // A unit of this program's own is open there: the journal is its.
  if (!OpenUnits().count({st.st_dev, st.st_ino})) {
    PosixDisk disk;
    RecoverLocked(dir, "", disk, TrustedDirs());
  }
  return lock;
}

bool RecoverUpdates(const std::string& data_dir, std::string_view program, UpdateDisk& disk,
                    const std::vector<std::string>& other_dirs) {
  const std::string dir = DirOf(data_dir);
  if (!other_dirs.empty()) TrustedDirs() = other_dirs;
  if (disk.Size(dir + "/" + kJournalName) < 0) return false;  // the usual case, without a lock
  int fd = TryLock(dir);
  if (fd < 0) return false;  // a unit still open: its program finishes or rolls it back
  try {
    bool done = RecoverLocked(dir, program, disk, other_dirs);
    Unlock(fd);
    return done;
  } catch (...) {
    Unlock(fd);
    throw;
  }
}

bool RecoverUpdates(const std::string& data_dir, std::string_view program,
                    const std::vector<std::string>& other_dirs) {
  PosixDisk disk;
  return RecoverUpdates(data_dir, program, disk, other_dirs);
}

}  // namespace qx
