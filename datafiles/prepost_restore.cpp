/*
 * Replays the save file onto in-memory copies of inventory records. Save records are taken in file
 * order and gathered in a map by record number, so later values overwrite earlier ones and the
 * result comes out in ascending record order.
 */
#include "datafiles/prepost_restore.h"

#include <map>

#include "datafiles/layouts.h"
#include "datafiles/record.h"

namespace qx {

std::vector<std::pair<int, std::string>> RestoredRecords(const RecordFile& inventory,
                                                         const std::string& save_path) {
  if (!FileExists(save_path)) return {};
  const RecordFile save = RecordFile::OpenExistingReadOnly(save_path, PrePostSaveLayout());
  const int count = inventory.RecordCount();
  std::map<int, Record> changed;
  for (int s = 1; s <= save.RecordCount(); ++s) {
    const Record saved = save.Read(s);
    const int n = saved.Int(prepost_f::kRecordNumber);
    if (n < 1 || n > count) continue;
    auto it = changed.find(n);
    // The inventory record is read only when first named; a repeated number works on the copy
    // already changed.
    if (it == changed.end())
      it = changed.emplace(n, Record(inventory.layout() ? *inventory.layout() : InventoryLayout(),
                                     inventory.ReadBytes(n)))
               .first;
    Record& rec = it->second;
    // The saved bytes go back as they are: the values are moved, not recomputed.
    for (int k = 0; k < inventory_f::kPostingFields; ++k) {
      // Saved field k pairs with posting field k, so both layouts must keep these fields in the
      // same order.
      const std::string_view bytes = saved.Slice(prepost_f::kField80 + k);
      const FieldDef& def = rec.Def(inventory_f::kEndingPost + k);
      rec.bytes().replace(static_cast<std::size_t>(def.offset), bytes.size(), bytes);
    }
  }
  std::vector<std::pair<int, std::string>> out;
  out.reserve(changed.size());
  for (auto& [n, rec] : changed) out.emplace_back(n, rec.bytes());
  return out;
}

}  // namespace qx
