/*
 * Copies whole keyed files into and out of vectors of records through RecordManagerCall. Each
 * function opens the file on a local Handle, whose buffers carry data and key between calls and
 * whose destructor closes an opened file on every return. Reading walks key 0 from the lowest
 * value to the end of the file. Writing opens or creates the file, begins the transaction, then
 * looks up each record by key to choose update or insert, and aborts at the first failure.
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
    int length = static_cast<int>(data.size());
    return RecordManagerCall(operation, block_, data, length, key, key_number);
  }
  int Open(const std::string& path) {
    key = path;
    const int s = Call(op::kOpen, kOpenNormal);
    open_ = s == status::kOk;
    return s;
  }
  std::string data, key;

 private:
  PositionBlock block_{};
  bool open_ = false;
};

}  // namespace

int ReadMasterRecords(const std::string& path, std::vector<std::string>* records) {
  Handle h;
  if (const int s = h.Open(path); s != status::kOk) return s;
  records->clear();
  int s = h.Call(op::kGetLowest, 0);
  while (s == status::kOk) {
    records->push_back(h.data);
    s = h.Call(op::kGetNext, 0);
  }
  return s == status::kEndOfFile ? status::kOk : s;
}

int StoreMasterRecords(const std::string& path, const MasterLayout& layout,
                       const std::vector<std::string>& records, bool fresh, int* added) {
  if (added) *added = 0;
  Handle h;
  int s = fresh ? status::kFileNotFound : h.Open(path);
  if (s == status::kFileNotFound) {
    h.data = FileDefinition(layout.record_length, layout.keys);
    h.key = path;
    if ((s = h.Call(op::kCreate, 0)) != status::kOk) return s;
    s = h.Open(path);
  }
  if (s != status::kOk) return s;
  if ((s = h.Call(op::kBeginTransaction, 0)) != status::kOk) return s;
  int n = 0;
  for (const std::string& r : records) {
    std::string rec = r;
    rec.resize(static_cast<std::size_t>(layout.record_length), ' ');
    // Key positions count from 1: the GP key at 2 with length 7 takes bytes 1 to 7, past the
    // length prefix at byte 0.
    const KeyDescription& k1 = layout.keys[0];
    h.key = rec.substr(static_cast<std::size_t>(k1.position - 1), static_cast<std::size_t>(k1.length));
    s = h.Call(op::kGetEqual, 0);
    // The lookup puts the record it found into h.data, so the new bytes go in only now; the update
    // then replaces the record the lookup made current.
    h.data = rec;
    if (s == status::kOk) {
      s = h.Call(op::kUpdate, 0);
    } else if (s == status::kKeyNotFound) {
      s = h.Call(op::kInsert, 0);
      ++n;
    }
    if (s != status::kOk) {
      h.Call(op::kAbortTransaction, 0);
      return s;
    }
  }
  s = h.Call(op::kEndTransaction, 0);
  if (s == status::kOk && added) *added = n;
  return s;
}

}  // namespace qx::recman
