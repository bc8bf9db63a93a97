// A record a screen shows and changes while other terminals may change the
// same file. The screen keeps the record as it showed it; a change is made
// on the record as it is on disk at that moment, under the lock of the data
// directory that holds the file, and only in the fields the user changed:
//
//   Record shown = file.Read(n), edited = shown;
//   ... the user types into edited ...
//   FieldMerge m = WriteEditedFields(file, n, shown, edited);
//   if (!m.changed_elsewhere.empty()) ... say so, show m.now ...
//
// A field another terminal changed after this one showed it keeps that
// terminal's value: the user sees the new value and may type again.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "datafiles/record.h"
#include "datafiles/record_file.h"

namespace qx {

struct FieldMerge {
  Record now;  // record n as it stands on disk afterwards
  // Fields (data numbers; 0 for bytes outside every field) that the user
  // changed and another program had changed first: not written.
  std::vector<int> changed_elsewhere;
  bool written = false;  // something of the edit went to disk
  bool gone = false;     // record n is no longer in the file: nothing written
  bool refused = false;  // `accept` said no: nothing written
};

// Under the data directory's lock: record n as it is now takes every field
// in which `edited` differs from `shown` and which still holds there what
// `shown` holds; it is written when it took any and `accept` (when given),
// asked under the lock with the record about to be written, agrees (a
// vendor code that must be unique in the file as it is now).
FieldMerge WriteEditedFields(RecordFile& file, int n, const Record& shown, const Record& edited,
                             const std::function<bool(const Record& merged)>& accept = {});

// Under the lock: `replacement` is written at n only when the record on disk
// is still `shown` byte for byte (a delete, a reset to the template): true
// when written. `now` receives the record on disk afterwards (false with n
// beyond the file: `now` is left as it was).
bool WriteIfUnchanged(RecordFile& file, int n, const Record& shown,
                      const Record& replacement, Record& now);

// Under the lock: `record` appended after the last record of the file as it
// is now; its number, or 0 (nothing written) when the file holds `limit`
// records already.
int AppendRecord(RecordFile& file, const Record& record, int limit);

// Under the lock: record n removed (the file cut after record n - 1) when it
// is the file's last record and still `shown` byte for byte (an added record
// left as it was appended); true when removed.
bool RemoveLastIfUnchanged(RecordFile& file, int n, const Record& shown);

// The record's bytes cut into the pieces a merge compares: each field's
// slice (overlapping fields as one piece) and each run of bytes outside
// every field. {offset, size, the lowest data number in it or 0}.
struct RecordPiece {
  int offset, size, field;
};
std::vector<RecordPiece> RecordPieces(const Layout& layout, int record_length);

}  // namespace qx
