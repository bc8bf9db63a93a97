// The relocation of a held posting: the posting fields of every touched
// inventory record go into the pre-post save file and the record is set back
// to untouched, so that a session for another date starts clean; the posting
// run puts them back at its end. One update unit holds it all: the save file
// is never without the records it took, nor a record cleared without them.
#include "frame/colours.h"
#include "frame/context.h"
#include "posting/prepost_save.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/update_unit.h"
#include "platform/console.h"
#include "platform/qxerror.h"
#include "posting/posting_session.h"
#include "frame/help_topics.h"
#include "screen/help.h"
#include "screen/window.h"
#include "programs/qx0404/qx0404.h"

namespace qx::qx0404 {
namespace {

using namespace inventory_f;

// Untouched: no count (field 80 NOT_ENTERED) and nothing to post in 81-85.
bool Untouched(const Record& rec) {
  if (rec.Single(kEndingPost) != NOT_ENTERED) return false;
  for (int f = kTransInPost; f < kEndingPost + kPostingFields; ++f)
    if (rec.Single(f) != 0) return false;
  return true;
}

// A save file left by an earlier session goes back into its own store first.
void RestoreEarlierSave(UpdateUnit& unit, RecordFile& inventory) {
  if (PrePostSaveCount() == 0) return;
  const std::string owner = PrePostSaveStore();
  if (SameStoreNumber(owner, Ctx().StoreNumber)) {
    RestorePrePost(unit, inventory);
    return;
  }
  const std::string path = StoreFileName(InventoryLayout(), owner);
  if (!FileExists(path))
    throw QxError(err::FileNotFound, __LINE__,
                  "the pre-post save file belongs to store " + owner + ", which has no inventory file");
  RecordFile other = RecordFile::Open(path, InventoryLayout());
  RestorePrePost(unit, other);
}

}  // namespace

bool ClaimPrePostSave(std::optional<FileLock>& owner) {
  if (PrePostSaveCount() == 0) return true;
  const std::string store = PrePostSaveStore();
  if (SameStoreNumber(store, Ctx().StoreNumber)) return true;
  owner = FileLock::TryTake(PostingLockPath(store));
  const auto session = ReadStoreSession(store);
  if (owner && !(session && session->IsOpen())) return true;
  owner.reset();
  Ctx().HelpTopic = help_topic::kPostingSession;  // the set-up ends here
  TheConsole().Beep();
  WindowOpen(11, 11, 15, 70);
  WindowFill({" The pre-post save file holds the held figures of store " + store + ",",
              " whose posting session is not over.  Nothing has been",
              " changed.  Try again when that session has ended.", "",
              "              Press any key to go back."});
  NextKey();
  WindowClose();
  return false;
}

void RelocatePostingFields() {
  Screen& s = TheScreen();
  s.Color(static_cast<int>(Ctx().TextFg) + 16, static_cast<int>(Ctx().TextBg));
  s.PrintAt(24, 1, "Relocating pre-post data.  Please stand by...");
  UseNormalColours();
  TheConsole().Flush();

  UpdateUnit unit(Ctx().DataPath);
  RecordFile inventory = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
  RestoreEarlierSave(unit, inventory);

  std::string saved, batches;
  // Each record is written only after its own block was read.
  inventory.ForEachRecord([&](int i, std::string_view bytes) {
    Record rec(InventoryLayout(), std::string(bytes));
    const bool posting = !Untouched(rec);
    const bool batch = rec.Single(kBatchesMade) != 0 || rec.Single(kBatchYield) != 0;
    if (!posting && !batch) return;
    if (posting) {
      Record save(PrePostSaveLayout());
      save.SetInt(prepost_f::kRecordNumber, i);
      for (int k = 0; k < kPostingFields; ++k) {
        CopyField(save, prepost_f::kField80 + k, rec, kEndingPost + k);
        rec.SetSingle(kEndingPost + k, 0);
      }
      rec.SetSingle(kEndingPost, NOT_ENTERED);
      saved += save.bytes();
    }
    if (batch) {
      Record save(PrePostBatchLayout());
      save.SetInt(prepost_batch_f::kRecordNumber, i);
      CopyField(save, prepost_batch_f::kBatchesMade, rec, kBatchesMade);
      CopyField(save, prepost_batch_f::kBatchYield, rec, kBatchYield);
      rec.SetSingle(kBatchesMade, 0);
      rec.SetSingle(kBatchYield, 0);
      batches += save.bytes();
    }
    unit.Write(inventory, i, rec);
  });
  unit.Replace(PrePostSavePath(), saved);
  unit.Replace(PrePostBatchPath(), batches);
  unit.Replace(PrePostStorePath(), Ctx().StoreNumber + "\r\n");
  // The session is open once its held figures are aside, and not before.
  ProgramContext open = Ctx();
  open.ViaRoute = "VIA02QX0405";
  SavePostingSession(unit, open);
  unit.Commit();
}

}  // namespace qx::qx0404
