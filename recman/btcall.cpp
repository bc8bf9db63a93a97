/*
 * Turns operation words such as "get next" into record manager codes and runs them on the current
 * file. A caller fills CurrentFile() and then calls BTCALL, which finds the position block and
 * record buffer of that file number, makes the call and hands back code and status. Opening a
 * missing file creates it from the description and tries again. Description, blocks, buffers and
 * open flags live in one static layer, so a call acts on the file number set there last.
 */
#include "recman/btcall.h"

#include <array>
#include <map>

#include "recman/record_manager.h"

namespace qx::recman {

namespace {

struct Layer {
  FileDescription current;
  std::vector<PositionBlock> blocks;  // [file number - 1]
  std::map<int, std::string> buffers;
  std::array<bool, 11> open{};        // [1..10]
};

Layer& TheLayer() {
  static Layer l;
  return l;
}

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

PositionBlock BlankBlock() {
  PositionBlock b;
  b.fill(' ');
  return b;
}

// The blocks exist for at least ten file numbers; asked for a larger one
// they are made again, all blank.
PositionBlock& BlockOf(int file_number) {
  // The first call makes ten blocks; asking for file 12 later replaces them with twelve. Files
  // open until then must be opened again, and references to old blocks no longer hold.
  Layer& l = TheLayer();
  auto& blocks = l.blocks;
  const std::size_t need = static_cast<std::size_t>(std::max(10, file_number));
  if (blocks.size() < need) {
    // The files the old blocks named are closed with them: nothing could
    // reach them any more, and they would keep their locks.
    for (PositionBlock& b : blocks) {
      std::string data, key;
      int length = 0;
      RecordManagerCall(op::kClose, b, data, length, key, 0);
    }
    l.open.fill(false);
    blocks.assign(need, BlankBlock());
  }
  return blocks[static_cast<std::size_t>(std::max(1, file_number) - 1)];
}

// Key number k (1-based): the length of its key, over its segments.
int KeyLength(const FileDescription& d, int k) {
  // An entry marked as a segment continues in the next entry under the same key number. With
  // lengths 5 (segment), 3 and 4, key 1 is 8 long and key 2 is 4. A number beyond the last key
  // gives 0.
  int key = 1, length = 0;
  for (const KeyDescription& kd : d.keys) {
    if (key == k) length += kd.length;
    if (!kd.segment) ++key;
  }
  return length;
}

}  // namespace

std::string FileDefinition(int record_length, std::span<const KeyDescription> key_list) {
  // A 16-byte header is followed by 16 bytes for each entry, so two entries make 48 bytes. Numbers
  // are stored low byte first: 300 becomes 2C 01 in hex.
  std::string def(16 + 16 * key_list.size(), '\0');
  auto put = [&](std::size_t at, int v) {
    def[at] = static_cast<char>(v & 0xFF);
    def[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  // Segments are not counted, since their key ends in a later entry: three entries with one
  // segment make two keys.
  int keys = 0;
  for (const KeyDescription& k : key_list)
    if (!k.segment) ++keys;
  put(0, record_length);
  put(2, 1024);
  put(4, keys);
  put(10, 0);
  for (std::size_t i = 0; i < key_list.size(); ++i) {
    const KeyDescription& k = key_list[i];
    const int flags = kKeyModifiable + (k.duplicates == 'D' ? kKeyDuplicates : 0) +
                      (k.type == 'N' ? kKeyBinary : 0) + (k.segment ? kKeySegmented : 0);
    put(16 + 16 * i, k.position);
    put(16 + 16 * i + 2, k.length);
    put(16 + 16 * i + 4, flags);
  }
  return def;
}

FileDescription& CurrentFile() { return TheLayer().current; }

// The first request for a file number creates an empty buffer.
std::string& RecordBuffer(int file_number) { return TheLayer().buffers[file_number]; }

bool IsOpen(int file_number) {
  return file_number >= 1 && file_number <= 10 && TheLayer().open[static_cast<std::size_t>(file_number)];
}

int OperationCode(std::string_view t, int* open_mode) {
  if (open_mode) *open_mode = 0;
  if (Has(t, "open")) {
    if (open_mode && Has(t, "speed")) *open_mode = kOpenAccelerated;
    return op::kOpen;
  }
  if (t == "close") return op::kClose;
  if (t == "add") return op::kInsert;
  if (t == "mod") return op::kUpdate;
  if (t == "del") return op::kDelete;
  const bool get = Has(t, "get");
  if (get && Has(t, "next")) return op::kGetNext;
  if (get && Has(t, "prev")) return op::kGetPrevious;
  // "=" is tested before the bare signs, because "get >=" also holds ">" and would otherwise be
  // taken for "get >".
  if (get && Has(t, "=")) {
    if (Has(t, ">")) return op::kGetGreaterOrEqual;
    if (Has(t, "<")) return op::kGetLessOrEqual;
    return op::kGetEqual;
  }
  if (get && Has(t, ">")) return op::kGetGreater;
  if (get && Has(t, "<")) return op::kGetLess;
  if (get && Has(t, "low")) return op::kGetLowest;
  if (get && Has(t, "high")) return op::kGetHighest;
  if (t == "stat") return op::kStat;
  if (t == "begin") return op::kBeginTransaction;
  if (t == "end") return op::kEndTransaction;
  if (t == "abort") return op::kAbortTransaction;
  if (t == "reset") return op::kReset;
  return kNoOperation;
}

void BTCALL(std::string& key_text, int key_number, std::string_view operation, int& code,
            int& status) {
  Layer& l = TheLayer();
  FileDescription& d = l.current;
  PositionBlock& block = BlockOf(d.file_number);
  status = 0;
  int open_mode = 0;
  code = OperationCode(operation, &open_mode);
  if (code == kNoOperation) {
    status = kNoOperation;
    return;
  }
  std::string& buffer = RecordBuffer(d.file_number);
  bool created = false;
  for (;;) {
    std::string key;
    // Callers count keys from 1, the record manager from 0.
    int key_sent = key_number - 1;
    const bool takes_key = code == op::kGetEqual || code == op::kGetGreater ||
                           code == op::kGetGreaterOrEqual || code == op::kGetLess ||
                           code == op::kGetLessOrEqual;
    // An open sends the file name in place of a key and the open mode in place of the key number,
    // and blanks the record buffer.
    if (code == op::kOpen) {
      key = d.file_name;
      key_sent = open_mode;
      buffer.assign(static_cast<std::size_t>(std::max(0, d.record_length)), ' ');
    } else if (takes_key) {
      key = key_text;
    } else {
      key.assign(static_cast<std::size_t>(KeyLength(d, key_number)), ' ');
    }
    int length = d.record_length;
    std::string scratch;
    // A reset works on a scratch string, so the record buffer of the current file is not passed to
    // it.
    std::string& data = code == op::kReset ? scratch : buffer;
    status = RecordManagerCall(code, block, data, length, key, key_sent);
    // Only the gets that search by a key hand it back; after "get next" key_text is unchanged.
    if (takes_key) key_text = key;
    if (code == op::kOpen && status == status::kFileNotFound && !created) {
      // A missing file is made from the description, once per open.
      created = true;
      std::string def = FileDefinition(d.record_length, d.keys);
      int definition_length = static_cast<int>(def.size());
      std::string name = d.file_name;
      // On success the loop repeats the open, and created stops a second attempt; on failure the
      // caller gets the status of the create.
      status = RecordManagerCall(op::kCreate, block, def, definition_length, name, key_number);
      if (status == status::kOk) continue;
      return;
    }
    break;
  }
  if (status == status::kOk && code == op::kReset) l.open.fill(false);  // every file is closed
  if (status == status::kOk && d.file_number >= 1 && d.file_number <= 10) {
    if (code == op::kOpen) l.open[static_cast<std::size_t>(d.file_number)] = true;
    if (code == op::kClose) l.open[static_cast<std::size_t>(d.file_number)] = false;
  }
}

void BTCLOSEALL() {
  Layer& l = TheLayer();
  // BTCALL closes whichever file is current, so the number is changed for each open file and put
  // back at the end.
  const int keep = l.current.file_number;
  for (int n = 1; n <= 10; ++n) {
    if (!l.open[static_cast<std::size_t>(n)]) continue;
    l.current.file_number = n;
    std::string key;
    int code = 0, status = 0;
    BTCALL(key, 1, "close", code, status);
  }
  l.current.file_number = keep;
}

void ResetRecordManagerLayer() {
  std::string data, key;
  int length = 0;
  PositionBlock none = BlankBlock();
  RecordManagerCall(op::kReset, none, data, length, key, 0);
  // Descriptions and buffers go as well, so references taken from RecordBuffer before must not be
  // used again.
  TheLayer() = Layer{};
}

}  // namespace qx::recman
