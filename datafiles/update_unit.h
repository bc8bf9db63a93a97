// The update unit: a batch of record writes, appends and whole-file
// replacements over the data files that becomes durable all together or not
// at all (an invoice posting, the posting run, its abort and restore, the
// relocation into the pre-post save file, zeroing hours, the payroll
// transfer, the close-out rolling).
//
//   UpdateUnit unit(Ctx().DataPath);
//   unit.Write(inventory, n, record);      // as often as the batch needs
//   unit.Append(invoice_log_path, line);
//   unit.Commit();                         // all of it, or (on an error) none
//
// An exception that leaves the scope before Commit rolls the whole batch
// back. How it is made safe (the rollback journal beside the data files, its
// order of flushes, recovery) is described in update_journal.h.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "datafiles/update_disk.h"
#include "datafiles/update_lock.h"
#include "platform/qxerror.h"

namespace qx {

// The rollback journal of an unfinished unit, in the data directory.
inline constexpr const char* kJournalName = "QXDJRNL";
// The journal of the last unit that finished, its header cleared: the next
// unit writes its journal over it (its blocks and cached pages taken again,
// not a new file's), and a unit ends with a rename, not a removal.
inline constexpr const char* kSpentJournalName = "QXDJRNL.OLD";

class UpdateUnit {
 public:
  // Begins a unit over the data directory `data_dir` (DataPath, with or
  // without its final separator). Takes the directory's writer lock
  // (update_lock.h: another program holding it is waited for, briefly, then
  // refused with UpdateRefused, QxError 70). An unfinished earlier unit is
  // recovered first. One unit at a time over a directory in a program: a
  // second one while the first is open is QxError 5.
  explicit UpdateUnit(const std::string& data_dir);
  // The same over another disk (tests put a failing one here).
  UpdateUnit(const std::string& data_dir, UpdateDisk& disk);
  ~UpdateUnit();  // a unit not committed is rolled back: every file as it was before the unit

  UpdateUnit(const UpdateUnit&) = delete;
  UpdateUnit& operator=(const UpdateUnit&) = delete;

  // Writes record n of an open RecordFile (n = count + 1 appends, further
  // out blank records fill the gap, as RecordFile::Write). The unit holds
  // the new bytes and shows them for the file (ShowWrites), so ReadBytes(n),
  // Read(n) and RecordCount() of `file` and of every other RecordFile of
  // the same file in this program already show the new state; they reach
  // the file once their old bytes are safe in the journal: at the commit,
  // or earlier when the unit holds more than UpdateDisk::HoldLimit bytes.
  // Other programs see the file as it was until then. A file another
  // program has replaced whole since `file` was opened is not written
  // (QxError 75): what was read through it is out of date (see
  // RecordFile::Refresh, which a unit's caller uses after the unit begins).
  void Write(RecordFile& file, int n, std::string_view bytes);
  void Write(RecordFile& file, int n, const Record& record) { Write(file, n, record.bytes()); }
  // Writes records first, first + 1, ... of `file` from `records` (whole
  // records, the first at most one past the last record) without a copy:
  // the bytes are the caller's and must stay as they are until the unit is
  // over (a posting's records, held in memory anyway). Shown like Write's;
  // they take none of the unit's memory, so they start no early round.
  void WriteBorrowed(RecordFile& file, int first, std::string_view records);
  // Appends bytes to a file opened by path (append-only text files such as
  // the invoice log or a print-later file); created when missing. Held like
  // a record write: the path shows the old file until the commit.
  void Append(const std::string& path, std::string_view bytes);
  // The whole new contents of a file (a transfer file, the save file, a
  // template...): at commit the file is replaced in one rename; before
  // commit the path still holds the old file.
  void Replace(const std::string& path, std::string_view contents) { Replace(path, std::string(contents)); }
  void Replace(const std::string& path, const char* contents) { Replace(path, std::string(contents)); }
  void Replace(const std::string& path, std::string&& contents);
  // The file is removed at commit (a received projected order file).
  void Remove(const std::string& path);

  // Makes every change of the unit durable together; after it the unit is
  // over (further changes are QxError 5). A unit one of whose changes failed
  // is not committed (QxError 5): it can only be rolled back.
  void Commit();

 private:
  struct Touched;  // a file the unit changes

  void Open();
  void Close();  // the lock given up, the directory free for the next unit
  std::string JournalName(const std::string& abs) const;
  Touched& Touch(const std::string& path);
  Touched& Take(RecordFile& file);  // a record file to write, checked
  void Show(Touched& f, FileId id);
  void Hold(Touched& f, long long at, std::string_view bytes);
  // Journals the old bytes of what a held span changes; notes what to write.
  void Plan(Touched& f, long long at, std::string_view bytes);
  // Makes the old bytes of everything held durable in the journal, then
  // writes what is held to the files; `last` (the commit) also journals the
  // files to be replaced or removed.
  void Spill(bool last);
  // Puts the old bytes of [from, to) of the file not yet kept into the journal.
  void Cover(Touched& f, long long from, long long to);
  // Entries go to the journal file by large writes, flushed by SyncJournal.
  void Journal(std::string_view entries);
  void WriteJournal(std::string_view old_bytes = {});  // what waits, then old_bytes
  void SyncJournal();
  void DropHeld();
  void CheckOpen() const;
  template <class Step>
  void Guarded(Step step);

  std::unique_ptr<UpdateDisk> own_disk_;
  UpdateDisk& disk_;
  std::string dir_;
  std::string journal_;
  std::string spent_;  // kSpentJournalName beside it
  std::optional<UpdateLock> lock_;
  std::pair<unsigned long long, unsigned long long> dir_id_{};  // device and inode, while open
  bool journal_started_ = false;
  bool journal_synced_ = true;       // nothing written to the journal since its last flush
  bool journal_dir_synced_ = false;  // the journal's name is flushed
  long long journal_size_ = 0;
  std::string journal_out_;          // entries not yet written to the journal
  long long held_ = 0;               // bytes held for the files
  std::string old_bytes_;            // a piece of a file's old bytes, read again and again
  bool committed_ = false;
  bool broken_ = false;
  unsigned long long nonce_ = 0;
  std::map<std::string, std::unique_ptr<Touched>> touched_;  // by absolute path
  Touched* last_ = nullptr;  // the file touched last, by the path given then
  std::string last_path_;
  int next_id_ = 1;
};

// The data directory's lock for a record written outside a unit (a record
// changed on a screen): taken as UpdateLock takes it, then an unfinished
// unit a killed program left is rolled back, as a unit's start does; the
// next program's recovery would otherwise take the record back with it.
UpdateLock LockForWriting(const std::string& data_dir);

// Rolls back an unfinished unit of `data_dir`, if any, noting it as one line
// in QXDELOG (in the current directory, with `program` as the program
// name). The program frame calls it at start-up (after the context is read,
// before anything reads data), and qxdata before it opens a data file. A
// unit still open in another program (the directory lock is held) is left
// to it. Returns true when a unit was rolled back. The journal is trusted
// to name files of `data_dir` and of `other_dirs` (the payroll directory)
// only, by their real paths: a journal naming any other file, or a file
// through a symbolic link that leads elsewhere, is refused whole (QxError
// 52), nothing written and the journal left for a look by hand. The
// `other_dirs` given stay trusted by the recovery that a unit's start and
// LockForWriting make later in this program (a payroll transfer killed at
// another terminal leaves a journal naming the payroll directory).
bool RecoverUpdates(const std::string& data_dir, std::string_view program = {},
                    const std::vector<std::string>& other_dirs = {});
bool RecoverUpdates(const std::string& data_dir, std::string_view program, UpdateDisk& disk,
                    const std::vector<std::string>& other_dirs = {});

// Writes a file whole, outside a unit: a new name beside it, flushed, renamed
// over the old one, the directory flushed; a reader sees the old file or the
// new one, never a mix (the account table, a template...). A path that is a
// symbolic link has its target replaced; the link stays.
void WriteFileAtomically(const std::string& path, std::string_view contents);
// The same in two steps, for a file too large to hold in memory: the file a
// path stands for (a symbolic link followed to its target), and a new file
// `temp` beside it, open as `fd` and filled by the caller, flushed, given the
// old file's permissions and renamed over `target`, the directory flushed.
// On failure `temp` is removed and a QxError thrown; fd is closed either way.
std::string ReplacementTarget(const std::string& path);
void CommitReplacement(int fd, const std::string& temp, const std::string& target);

}  // namespace qx
