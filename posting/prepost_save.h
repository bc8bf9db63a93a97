// The pre-post save file QXDINVT.$$$ (data directory, no store extension):
// the posting fields of a held posting moved aside while another posting
// session runs, one 26-byte record per inventory record (its number, then
// fields 80-85); beside it QXDINVT.$$B, the held batch figures (fields 30
// and 31, 10-byte records: the inventory record number, then the two
// singles), and QXDINVT.$$S, one line naming the store whose inventory the
// records came from. They are written and emptied only inside an update unit,
// together with the inventory records they belong to.
#pragma once
#include <string>

#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"

namespace qx {

std::string PrePostSavePath();
std::string PrePostStorePath();
std::string PrePostBatchPath();

// The number of whole save records, of both files (0 when there are none).
int PrePostSaveCount();
// The store named beside the save file; a save file without the line (as
// older sites kept it) belongs to the store logged on.
std::string PrePostSaveStore();

// Puts every save record's fields 80-85, and every batch record's fields 30
// and 31, back into the inventory record it names (the inventory of
// PrePostSaveStore(), open as `inventory`); records naming no inventory
// record are skipped. Returns the records restored.
int RestorePrePost(UpdateUnit& unit, RecordFile& inventory);
// The stored bytes of one single copied as they are (no decoding on the way).
void CopyField(Record& to, int to_field, const Record& from, int from_field);
// Empties the save file, the batch figures and the store line (after a
// complete restore).
void ClearPrePost(UpdateUnit& unit);

}  // namespace qx
