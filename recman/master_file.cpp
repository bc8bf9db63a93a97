/*
 * Reads and writes whole keyed files through RecordManagerCall. Reading opens a file on its own
 * position block, gets the lowest record of key 0 and follows get next until the end of the file.
 * Writing needs the order Begin, then Find and Put, then Commit, and StoreMasterRecords runs that
 * sequence over a list. A writer destroyed while its transaction is still open aborts it, so an
 * early return is enough to undo a load.
 */
#include "recman/master_file.h"

#include <unistd.h>

#include "recman/record_manager.h"

namespace qx::recman {

namespace {

// One file opened on its own position block, closed when done.
class Handle {
 public:
  ~Handle() {
    if (open_) Call(op::kClose, 0);
  }
  int Call(int operation, int key_number) {
    // The length sent is the current size of data, so data must hold the definition or the record
    // before a create, insert or update.
    int length = static_cast<int>(data.size());
    return RecordManagerCall(operation, block_, data, length, key, key_number);
  }
  int Open(const std::string& path) {
    key = path;
    const int s = Call(op::kOpen, kOpenNormal);
    // Set only by a successful open, so neither Close nor the destructor sends a close for a file
    // that never opened.
    open_ = s == status::kOk;
    return s;
  }
  void Close() {
    if (open_) Call(op::kClose, 0);
    open_ = false;
  }
  std::string data, key;

 private:
  PositionBlock block_{};
  bool open_ = false;
};

}  // namespace

int ForEachMasterRecord(const std::string& path, const std::function<void(const std::string& record)>& fn) {
  Handle h;
  if (const int s = h.Open(path); s != status::kOk) return s;
  int s = h.Call(op::kGetLowest, 0);
  while (s == status::kOk) {
    fn(h.data);
    s = h.Call(op::kGetNext, 0);
  }
  // Reaching the end of the file is the normal way out, also for an empty file; other statuses go
  // to the caller after fn has already seen the earlier records.
  return s == status::kEndOfFile ? status::kOk : s;
}

int ReadMasterRecords(const std::string& path, std::vector<std::string>* records) {
  records->clear();
  return ForEachMasterRecord(path, [records](const std::string& r) { records->push_back(r); });
}

// The header only declares this type; deriving it here completes it and keeps the position block
// out of the header.
struct MasterWriter::Handle : qx::recman::Handle {};

MasterWriter::MasterWriter() = default;

// Defined here because destroying the unique_ptr needs the complete Handle. h_ is null when Begin
// was never called, and open_ is true only between a successful Begin and a successful Commit.
MasterWriter::~MasterWriter() {
  if (!h_) return;
  if (open_) h_->Call(op::kAbortTransaction, 0);
  h_->Close();
  // A file made for a load that did not happen goes again.
  if (made_ && open_)
    for (const char* side : {"", "-wal", "-shm", "-journal"}) ::unlink((path_ + side).c_str());
}

int MasterWriter::Begin(const std::string& path, const MasterLayout& layout, bool fresh) {
  h_ = std::make_unique<Handle>();
  path_ = path;
  // Only the address is kept, so the layout must outlive the writer.
  layout_ = &layout;
  // A fresh load takes the same path as a missing file: the first open is skipped and the create
  // below runs.
  int s = fresh ? status::kFileNotFound : h_->Open(path);
  if (s == status::kFileNotFound) {
    h_->data = FileDefinition(layout.record_length, layout.keys);
    h_->key = path;
    if ((s = h_->Call(op::kCreate, 0)) != status::kOk) return s;
    made_ = true;
    s = h_->Open(path);
  }
  if (s != status::kOk) return s;
  if ((s = h_->Call(op::kBeginTransaction, 0)) != status::kOk) return s;
  open_ = true;
  return status::kOk;
}

int MasterWriter::Find(std::string_view identifier, std::string* record) {
  h_->key = std::string(identifier);
  const int s = h_->Call(op::kGetEqual, 0);
  if (s == status::kOk) *record = h_->data;
  return s;
}

// The record is cut or padded with blanks to the layout's length, then looked up by key 1. Key
// positions count from 1, so GP's {2, 7} takes offsets 1 to 7, past the length prefix.
int MasterWriter::Put(std::string_view record, bool* added) {
  std::string rec(record);
  rec.resize(static_cast<std::size_t>(layout_->record_length), ' ');
  const KeyDescription& k1 = layout_->keys[0];
  h_->key = rec.substr(static_cast<std::size_t>(k1.position - 1), static_cast<std::size_t>(k1.length));
  int s = h_->Call(op::kGetEqual, 0);
  // A successful get copies the old record into data, so the new one goes in only after the
  // lookup. That get also makes the found record current, which the update acts on.
  h_->data = rec;
  if (added) *added = false;
  if (s == status::kOk) {
    s = h_->Call(op::kUpdate, 0);
  } else if (s == status::kKeyNotFound) {
    s = h_->Call(op::kInsert, 0);
    if (added) *added = s == status::kOk;
  }
  return s;
}

int MasterWriter::Commit() {
  const int s = h_->Call(op::kEndTransaction, 0);
  if (s == status::kOk) open_ = false;
  return s;
}

int StoreMasterRecords(const std::string& path, const MasterLayout& layout,
                       const std::vector<std::string>& records, bool fresh, int* added) {
  if (added) *added = 0;
  MasterWriter w;
  int s = w.Begin(path, layout, fresh);
  if (s != status::kOk) return s;
  int n = 0;
  for (const std::string& r : records) {
    bool fresh_one = false;
    // Returning here leaves the transaction open, and w's destructor aborts it; *added stays 0,
    // since n is handed over only after the commit.
    if ((s = w.Put(r, &fresh_one)) != status::kOk) return s;
    n += fresh_one;
  }
  if ((s = w.Commit()) != status::kOk) return s;
  if (added) *added = n;
  return status::kOk;
}

}  // namespace qx::recman
