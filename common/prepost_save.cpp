/*
 * Reads, restores and empties the pre-post save file, which holds posting values by inventory
 * record number, and the one-line text file beside it that names its store. RestorePrePost copies
 * the saved values into the inventory through the caller's update unit and leaves the save files
 * alone. ClearPrePost empties both through a unit as well, so one unit can carry both steps.
 */
#include "common/prepost_save.h"

#include <fstream>

#include "common/context.h"
#include "datafiles/layouts.h"
#include "platform/text.h"

namespace qx {

std::string PrePostSavePath() { return SystemFileName("QXDINVT.$$$"); }
std::string PrePostStorePath() { return SystemFileName("QXDINVT.$$S"); }

int PrePostSaveCount() {
  if (!FileExists(PrePostSavePath())) return 0;
  return RecordFile::OpenExistingReadOnly(PrePostSavePath(), PrePostSaveLayout()).RecordCount();
}

std::string PrePostSaveStore() {
  std::ifstream in(PrePostStorePath(), std::ios::binary);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // A missing, empty or blank store line falls back to the store of the running program.
  const std::string store(Trim(line));
  return store.empty() ? Ctx().StoreNumber : store;
}

// The source slice must be at least as long as the target field: a shorter one would shrink the
// record and shift the fields behind it.
void CopyField(Record& to, int to_field, const Record& from, int from_field) {
  const FieldDef& d = to.Def(to_field);
  to.bytes().replace(static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.size),
                     from.Slice(from_field).substr(0, static_cast<std::size_t>(d.size)));
}

int RestorePrePost(UpdateUnit& unit, RecordFile& inventory) {
  if (!FileExists(PrePostSavePath())) return 0;
  RecordFile save = RecordFile::OpenExistingReadOnly(PrePostSavePath(), PrePostSaveLayout());
  int restored = 0;
  for (int n = 1; n <= save.RecordCount(); ++n) {
    const Record saved = save.Read(n);
    const int item = saved.Int(prepost_f::kRecordNumber);
    // A saved number outside the present inventory is skipped and not counted.
    if (item < 1 || item > inventory.RecordCount()) continue;
    Record rec = inventory.Read(item);
    for (int k = 0; k < inventory_f::kPostingFields; ++k)
      CopyField(rec, inventory_f::kEndingPost + k, saved, prepost_f::kField80 + k);
    unit.Write(inventory, item, rec);
    ++restored;
  }
  return restored;
}

void ClearPrePost(UpdateUnit& unit) {
  unit.Replace(PrePostSavePath(), "");
  unit.Replace(PrePostStorePath(), "");
}

}  // namespace qx
