// The rollback journal of an update unit (QXDJRNL in the data directory).
//
// Before the unit overwrites any byte of a file that existed before it, the
// old bytes and the file's old length are in the journal and the journal is
// flushed to disk (the first time also the directory, so that the journal's
// name survives a power cut). The unit holds its writes until then: at the
// commit the old bytes of the records written (each kept once, neighbours
// in one entry) go to the journal, one flush, then the records to their
// files; a unit holding more than UpdateDisk::HoldLimit does the same in
// rounds before it. Commit flushes every changed file, renames the
// replaced files into place, flushes their directories and then clears the
// journal's header: that write is the moment the unit becomes durable. The
// cleared journal, flushed, is renamed QXDJRNL.OLD and the next unit writes
// its own header over it and renames it back (its blocks are used again). A
// journal with a header found by the next program therefore belongs to a
// unit that did not finish, and putting its old bytes back and cutting each file to its old
// length gives exactly the state before the unit, whatever part of the
// unit's writes reached the disk. Recovery may itself be cut short and run
// again: each step only puts back old bytes.
//
// Layout (little-endian):
//   header  "QXJRNL02" (8 bytes), nonce (8 bytes, random per unit)
//   entry   u32 payload length, u64 check, payload
//           check = a 64-bit hash of the payload seeded with the nonce
//           (sixteen lanes; a "QXJRNL01" journal of the first version has
//           the same entries under a hash of one lane, and is read too)
//   payload kind byte, then
//     'F' u32 file id, i64 old length (-1: the file did not exist), path
//         (the rest; relative to the journal's directory for a file in
//         it, so a site moved after a crash still rolls back; else absolute)
//     'B' u32 file id, i64 offset, the old bytes (the rest)
//     'S' u32 file id, the name of the file staged for a replacement (rest,
//         named as the path is)
// Reading stops at the first entry that is short or whose check fails: a
// torn last entry was never flushed, so no byte of a file relies on it.
// It stops too at an entry no unit writes (an old length below -1, old
// bytes outside the file's old length).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/update_disk.h"

namespace qx {

inline constexpr std::string_view kJournalMagic = "QXJRNL02";
inline constexpr std::string_view kJournalMagicOne = "QXJRNL01";

inline constexpr std::size_t kJournalHeaderSize = 16;
// Where a unit stages the replacement of a file: beside it.
inline std::string StagedName(const std::string& path) { return path + ".qxnew"; }
std::string JournalHeader(unsigned long long nonce);
// Whether bytes begin with the header of a journal (of either version).
bool IsJournalHeader(std::string_view bytes);
std::string FileEntry(unsigned long long nonce, int id, long long old_length, std::string_view path);
std::string BlockEntry(unsigned long long nonce, int id, long long offset, std::string_view old_bytes);
// The same entry appended to `out`.
void AppendBlockEntry(std::string& out, unsigned long long nonce, int id, long long offset,
                      std::string_view old_bytes);
// Its head only: the old bytes are to follow it in the journal.
void AppendBlockEntryHead(std::string& out, unsigned long long nonce, int id, long long offset,
                          std::string_view old_bytes);
std::string StagedEntry(unsigned long long nonce, int id, std::string_view staged_path);

// What a journal says: each file with its old length, the old bytes kept and
// the staged replacement to throw away.
struct JournalFile {
  int id = 0;
  std::string path;
  long long old_length = -1;
  std::vector<std::pair<long long, std::string>> blocks;
  std::vector<std::string> staged;
};
std::vector<JournalFile> ParseJournal(std::string_view bytes);

// Puts every file of the journal back as it was, flushes it, and removes the
// journal. False when a file that existed could not be put back whole (it is
// missing and the journal does not hold all its bytes); the others are
// restored all the same. A journal naming a file outside the journal's own
// directory and `other_dirs` is refused with QxError 52 before anything is
// written, and stays; outside by its real path, so a name through a
// symbolic link that leads out (or nowhere) is refused too.
bool RollBack(UpdateDisk& disk, const std::string& journal_path, const std::vector<std::string>& other_dirs = {});

}  // namespace qx
