/*
 * Brings held posting figures back from two save files into the inventory through one shared loop,
 * which differs only in layout and field numbers. Restoring and emptying both go through the
 * caller's update unit, so they can be committed together. ClearPrePost belongs after
 * RestorePrePost, which still needs the records.
 */
#include "posting/prepost_save.h"

#include <fstream>

#include "frame/context.h"
#include "datafiles/layouts.h"
#include "platform/text.h"

namespace qx {

std::string PrePostSavePath() { return SystemFileName("QXDINVT.$$$"); }
std::string PrePostStorePath() { return SystemFileName("QXDINVT.$$S"); }
std::string PrePostBatchPath() { return SystemFileName("QXDINVT.$$B"); }

namespace {

int Count(const std::string& path, const Layout& layout) {
  if (!FileExists(path)) return 0;
  return RecordFile::OpenExistingReadOnly(path, layout).RecordCount();
}

// Each record of a save file whose record number names an inventory record:
// the fields from `first` on copied into the inventory fields from `to` on.
int RestoreFrom(UpdateUnit& unit, RecordFile& inventory, const std::string& path, const Layout& layout,
                int first, int to, int fields) {
  if (!FileExists(path)) return 0;
  const RecordFile save = RecordFile::OpenExistingReadOnly(path, layout);
  const int items = inventory.RecordCount();
  int restored = 0;
  save.ForEachRecord([&](int, std::string_view bytes) {
    const Record saved(layout, std::string(bytes));
    const int item = saved.Int(1);
    // Record numbers start at 1: with 200 inventory records, 0 and 201 are passed over and not
    // counted.
    if (item < 1 || item > items) return;
    Record rec = inventory.Read(item);
    // Fields pair up by position, first + 2 going to to + 2, so both layouts must keep them in the
    // same order.
    for (int k = 0; k < fields; ++k) CopyField(rec, to + k, saved, first + k);
    unit.Write(inventory, item, rec);
    ++restored;
  });
  return restored;
}

}  // namespace

int PrePostSaveCount() {
  return Count(PrePostSavePath(), PrePostSaveLayout()) + Count(PrePostBatchPath(), PrePostBatchLayout());
}

std::string PrePostSaveStore() {
  const auto lines = ReadTextLines(PrePostStorePath());
  // A missing file, an emptied one and a blank first line all end as an empty name, which selects
  // the store logged on.
  const std::string store(lines && !lines->empty() ? Trim(lines->front()) : std::string_view{});
  return store.empty() ? Ctx().StoreNumber : store;
}

void CopyField(Record& to, int to_field, const Record& from, int from_field) {
  const FieldDef& d = to.Def(to_field);
  // The source field must be at least as long as the target: a shorter slice would shrink the
  // record and shift the fields behind it.
  to.bytes().replace(static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.size),
                     from.Slice(from_field).substr(0, static_cast<std::size_t>(d.size)));
}

int RestorePrePost(UpdateUnit& unit, RecordFile& inventory) {
  // An inventory record named in both files counts twice in the sum.
  return RestoreFrom(unit, inventory, PrePostSavePath(), PrePostSaveLayout(), prepost_f::kField80,
                     inventory_f::kEndingPost, inventory_f::kPostingFields) +
         RestoreFrom(unit, inventory, PrePostBatchPath(), PrePostBatchLayout(),
                     prepost_batch_f::kBatchesMade, inventory_f::kBatchesMade, 2);
}

void ClearPrePost(UpdateUnit& unit) {
  unit.Replace(PrePostSavePath(), "");
  unit.Replace(PrePostStorePath(), "");
  if (FileExists(PrePostBatchPath())) unit.Replace(PrePostBatchPath(), "");
}

}  // namespace qx
