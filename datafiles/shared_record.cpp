/*
 * Changes records in files that other programs write too. The functions that write first take the
 * directory's lock, then call Refresh to get the file the path names now, and only then count,
 * read and compare; the lock lasts until they return, so what was compared still holds at the
 * write among programs that take the same lock. WriteEditedFields merges piece by piece along the
 * cuts of RecordPieces, while the others handle the record as a whole.
 */
#include "datafiles/shared_record.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "datafiles/update_unit.h"
#include "platform/qxerror.h"

namespace qx {

// The pieces cover [0, record_length) in order, without gap or overlap. For length 10 with fields
// at 2 (size 3) and 4 (size 4), they are {0, 2}, {2, 6} and {8, 2}; the middle one carries the
// lower of the two numbers.
std::vector<RecordPiece> RecordPieces(const Layout& layout, int record_length) {
  std::vector<RecordPiece> fields;
  for (const FieldDef& d : layout.fields()) {
    // Parts of a field beyond the record are cut off, and a field with nothing left is dropped.
    const int from = std::clamp(d.offset, 0, record_length), to = std::clamp(d.offset + d.size, 0, record_length);
    if (to > from) fields.push_back({from, to - from, d.number});
  }
  // The sweep below compares a field only with the last piece, which works only in offset order.
  std::sort(fields.begin(), fields.end(), [](const RecordPiece& a, const RecordPiece& b) {
    return a.offset < b.offset || (a.offset == b.offset && a.size > b.size);
  });
  std::vector<RecordPiece> pieces;
  int at = 0;
  for (const RecordPiece& f : fields) {
    if (f.offset < at) {  // overlaps the piece before: one piece
      RecordPiece& last = pieces.back();
      // The max keeps a field that lies inside the piece from shortening it.
      last.size = std::max(last.size, f.offset + f.size - last.offset);
      last.field = std::min(last.field, f.field);
      at = last.offset + last.size;
      continue;
    }
    if (f.offset > at) pieces.push_back({at, f.offset - at, 0});
    pieces.push_back(f);
    at = f.offset + f.size;
  }
  if (at < record_length) pieces.push_back({at, record_length - at, 0});
  return pieces;
}

namespace {

std::string_view Piece(const Record& r, const RecordPiece& p) {
  return std::string_view(r.bytes()).substr(static_cast<std::size_t>(p.offset), static_cast<std::size_t>(p.size));
}

}  // namespace

FieldMerge WriteEditedFields(RecordFile& file, int n, const Record& shown, const Record& edited,
                             const std::function<bool(const Record& merged)>& accept) {
  const UpdateLock lock = LockForWriting(DirectoryOf(file.path()));
  file.Refresh();
  FieldMerge m{edited, {}, false, false};
  if (n < 1 || n > file.RecordCount()) {
    m.gone = true;
    return m;
  }
  m.now = Record(edited.layout(), file.ReadBytes(n));
  bool changed = false;
  for (const RecordPiece& p : RecordPieces(edited.layout(), file.record_length())) {
    const std::string_view mine = Piece(edited, p), was = Piece(shown, p);
    // With "A" shown and "B" typed, "A" on disk is replaced, "C" is reported as changed elsewhere,
    // and "B" needs no write and is no conflict.
    if (mine == was) continue;
    if (Piece(m.now, p) != was) {
      if (Piece(m.now, p) != mine) m.changed_elsewhere.push_back(p.field);
      continue;
    }
    // mine has the piece's size, so the offsets of later pieces stay right; it views edited, not
    // m.now, so the replacement leaves it valid.
    m.now.bytes().replace(static_cast<std::size_t>(p.offset), static_cast<std::size_t>(p.size), mine);
    changed = true;
  }
  if (changed && accept && !accept(m.now)) {
    // m.now already has the edits merged in, so it is read again to show what is on disk.
    m.now = Record(edited.layout(), file.ReadBytes(n));
    m.refused = true;
    return m;
  }
  if (changed) {
    file.Write(n, m.now);
    m.written = true;
  }
  return m;
}

bool WriteIfUnchanged(RecordFile& file, int n, const Record& shown,
                      const Record& replacement, Record& now) {
  const UpdateLock lock = LockForWriting(DirectoryOf(file.path()));
  file.Refresh();
  if (n < 1 || n > file.RecordCount()) return false;
  std::string on_disk = file.ReadBytes(n);
  // Only as many bytes as shown has are compared; a shorter record on disk counts as changed.
  if (std::string_view(on_disk).substr(0, shown.bytes().size()) != shown.bytes()) {
    now = Record(shown.layout(), std::move(on_disk));
    return false;
  }
  file.Write(n, replacement);
  // Read back because Write may have cut or padded the replacement.
  now = Record(replacement.layout(), file.ReadBytes(n));
  return true;
}

int AppendRecord(RecordFile& file, const Record& record, int limit) {
  const UpdateLock lock = LockForWriting(DirectoryOf(file.path()));
  file.Refresh();
  const int n = file.RecordCount() + 1;
  if (n > limit) return 0;
  file.Write(n, record);
  return n;
}

bool RemoveLastIfUnchanged(RecordFile& file, int n, const Record& shown) {
  const UpdateLock lock = LockForWriting(DirectoryOf(file.path()));
  file.Refresh();
  const long long length = file.record_length();
  // The exact size test also refuses a file with a partial record after n, which the cut would
  // take along: 3 records of 100 bytes must measure 300, not 350.
  if (n < 1 || n != file.RecordCount() || file.FileSize() != n * length) return false;
  if (file.ReadBytes(n) != shown.bytes()) return false;
  std::error_code ec;
  std::filesystem::resize_file(file.path(), (n - 1) * length, ec);
  if (ec) ThrowErrno(ec.value(), __LINE__, file.path());
  file.Refresh();
  return true;
}

}  // namespace qx
