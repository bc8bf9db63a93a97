// The record manager call: position blocks name the open files of this
// program; each open file is one KeyedFile.
#include "recman/record_manager.h"

#include <cstring>
#include <map>
#include <memory>

#include "platform/text.h"
#include "recman/keyed_file.h"

namespace qx::recman {

namespace {

constexpr char kMark[4] = {'Q', 'X', 'R', 'M'};

struct Manager {
  std::map<std::uint32_t, std::unique_ptr<KeyedFile>> files;
  // Counts up and is not set back by a reset, so a stale copy of a closed file's block finds no
  // entry instead of naming a file opened later.
  std::uint32_t next_id = 1;
  bool in_transaction = false;
};

Manager& TheManager() {
  static Manager m;
  return m;
}

// The file a position block names, or nullptr (never opened, closed, reset).
KeyedFile* FileOf(const PositionBlock& block, std::uint32_t* id = nullptr) {
  // The mark is tested before the id is read: a zero-filled block, as a new Handle has or a close
  // leaves behind, does not match and names no file.
  if (std::memcmp(block.data(), kMark, sizeof kMark) != 0) return nullptr;
  std::uint32_t n = 0;
  std::memcpy(&n, block.data() + sizeof kMark, sizeof n);
  auto it = TheManager().files.find(n);
  if (it == TheManager().files.end()) return nullptr;
  if (id) *id = n;
  return it->second.get();
}

// The file name of a key buffer: up to a NUL, without trailing blanks.
std::string FileName(const std::string& key) {
  return std::string(TrimRight(std::string_view(key).substr(0, key.find('\0'))));
}

int OpenFile(PositionBlock& block, const std::string& key, int mode) {
  Manager& m = TheManager();
  std::unique_ptr<KeyedFile> file;
  const int s = KeyedFile::Open(FileName(key), mode, &file);
  if (s != status::kOk) return s;
  // A file opened while a transaction runs has to join it, or its writes would fall outside the
  // later commit or abort. If that fails, the file is dropped and the caller's block stays as it
  // was.
  if (m.in_transaction) {
    if (const int b = file->Begin(); b != status::kOk) return b;
  }
  const std::uint32_t id = m.next_id++;
  m.files[id] = std::move(file);
  block.fill('\0');
  std::memcpy(block.data(), kMark, sizeof kMark);
  std::memcpy(block.data() + sizeof kMark, &id, sizeof id);
  return status::kOk;
}

// Ends the transaction on every open file; the first failure is answered.
int EndTransaction(bool commit) {
  Manager& m = TheManager();
  if (!m.in_transaction) return status::kNoTransaction;
  // Cleared before the files are ended, so that a failed commit does not leave the program
  // refusing every later begin with status 37.
  m.in_transaction = false;
  int result = status::kOk;
  for (auto& [id, f] : m.files) {
    if (!f->in_transaction()) continue;
    const int s = commit ? f->Commit() : f->Rollback();
    // The loop goes on after a failure so that the remaining files are ended too. With results 0,
    // 2, 18 the answer is 2.
    if (result == status::kOk) result = s;
  }
  return result;
}

}  // namespace

int RecordManagerCall(int operation, PositionBlock& block, std::string& data, int& data_length,
                      std::string& key, int key_number) {
  Manager& m = TheManager();
  // These operations need no open file, so they are settled before the block is looked at; a
  // create or begin works on a blank block. Everything after this switch needs a block that names
  // a file.
  switch (operation) {
    case op::kOpen: return OpenFile(block, key, key_number);
    case op::kCreate: {
      FileLayout def;
      std::string bytes = data.substr(0, static_cast<std::size_t>(std::max(0, data_length)));
      if (const int s = ParseFileDefinition(bytes, &def); s != status::kOk) return s;
      return KeyedFile::Create(FileName(key), def, key_number == -1);
    }
    case op::kBeginTransaction: {
      if (m.in_transaction) return status::kTransactionActive;
      for (auto& [id, f] : m.files) {
        // All files begin or none do: when one fails, those already begun are rolled back and
        // in_transaction stays false.
        if (const int s = f->Begin(); s != status::kOk) {
          for (auto& [id2, g] : m.files)
            if (g->in_transaction()) g->Rollback();
          return s;
        }
      }
      m.in_transaction = true;
      return status::kOk;
    }
    case op::kEndTransaction: return EndTransaction(true);
    case op::kAbortTransaction: return EndTransaction(false);
    case op::kReset:
      if (m.in_transaction) EndTransaction(false);
      // Blocks still held by callers are not touched, but their ids are gone from the map, so
      // their next use answers kFileNotOpen.
      m.files.clear();
      return status::kOk;
    default: break;
  }

  std::uint32_t id = 0;
  KeyedFile* f = FileOf(block, &id);
  if (!f) return status::kFileNotOpen;
  const FileLayout& def = f->def();
  switch (operation) {
    case op::kClose:
      // Closing inside a transaction gives up the file's unfinished part.
      m.files.erase(id);
      block.fill('\0');
      return status::kOk;
    case op::kStat: {
      const int s = f->Stat(&data);
      if (s == status::kOk) {
        data_length = static_cast<int>(data.size());
        key = FileName(key);
      }
      return s;
    }
    case op::kInsert:
    case op::kUpdate: {
      // A buffer may be longer than the record but not shorter: for 505-byte records, 504 is
      // refused with status 22 and 600 is cut to 505.
      if (data_length < def.record_length) return status::kDataBufferTooShort;
      std::string record = data.substr(0, static_cast<std::size_t>(def.record_length));
      // Pads with blanks when data holds fewer bytes than data_length claims, so the file gets
      // records of exactly the defined length.
      record.resize(static_cast<std::size_t>(def.record_length), ' ');
      const int s = operation == op::kInsert ? f->Insert(record) : f->Update(record);
      // The write is already done here. A key number outside the file's keys only means that no
      // key value is handed back, whereas the gets below refuse it.
      if (s == status::kOk && key_number >= 0 && key_number < static_cast<int>(def.keys.size()))
        key = f->KeyValue(key_number, record);
      return s;
    }
    case op::kDelete: return f->Delete();
    case op::kGetEqual:
    case op::kGetNext:
    case op::kGetPrevious:
    case op::kGetGreater:
    case op::kGetGreaterOrEqual:
    case op::kGetLess:
    case op::kGetLessOrEqual:
    case op::kGetLowest:
    case op::kGetHighest: {
      if (key_number < 0 || key_number >= static_cast<int>(def.keys.size()))
        return status::kInvalidKeyNumber;
      KeyedFile::Found found = f->Get(operation, key_number, key);
      // A failed get returns before data and data_length are assigned, so the caller must test the
      // status before using the buffer.
      if (found.status != status::kOk) return found.status;
      key = f->KeyValue(key_number, found.record);
      data = std::move(found.record);
      data_length = static_cast<int>(data.size());
      return status::kOk;
    }
    default: return status::kInvalidOperation;
  }
}

}  // namespace qx::recman
