// Putting relocated posting fields back. The pre-post save file
// (QXDINVT.$$$) holds, for each inventory record whose posting fields were
// moved aside, its record number and its fields 80-85; a restore writes
// those six values back into the record it names.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "datafiles/record_file.h"

namespace qx {

// The inventory records as a restore of save_path leaves them: each record
// named by a save record, with its fields 80-85 set to the saved values
// (a record named twice gets the later values). Save records naming no
// record of the inventory file are skipped, and so is a partial save record
// at the end. Nothing is written: the caller writes the records and empties
// the save file in one update unit. A missing save file restores nothing.
std::vector<std::pair<int, std::string>> RestoredRecords(const RecordFile& inventory,
                                                         const std::string& save_path);

}  // namespace qx
