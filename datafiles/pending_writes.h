// Bytes written to a file that are not on the file yet: what an update unit
// holds back until their old bytes are safe in its journal. Shown for the
// file (ShowWrites), every RecordFile of that file in the program reads them
// over the file's own bytes, so the program sees its writes at once.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

class PendingWrites {
 public:
  bool empty() const { return spans_.empty() && lent_.empty(); }
  // The end of the last byte held (0 when none): the file's length once
  // they are written, when it is longer than the file now.
  long long End() const;
  // Holds `bytes` at offset `at`, over what was held there; a run of
  // neighbouring records is held in spans of up to about kSpan bytes.
  void Put(long long at, std::string_view bytes);
  static constexpr std::size_t kSpan = 1 << 16;
  // Holds `bytes` at offset `at` without a copy, over what was held there:
  // they are the caller's, and must stay as they are until Clear (a
  // posting lends the records it keeps in memory anyway). A later Put over
  // a part of them copies that part first.
  void Lend(long long at, std::string_view bytes);
  // Lays the bytes held inside [at, at + n) over buf (the file's bytes from at).
  void Patch(char* buf, long long at, std::size_t n) const;
  // The spans held, own and lent, in order of offset, none overlapping
  // another (neighbours may touch).
  std::vector<std::pair<long long, std::string_view>> AllSpans() const;
  // The spans held in copies of their own, by offset.
  const std::map<long long, std::string>& spans() const { return spans_; }
  void Clear() {
    spans_.clear();
    lent_.clear();
  }

 private:
  // Copies of the lent bytes inside [from, to) become spans of their own.
  void Own(long long from, long long to);
  std::map<long long, std::string> spans_;
  std::map<long long, std::string_view> lent_;
};

// A file as the file system knows it: device and inode, whatever path or
// descriptor it is reached by.
using FileId = std::pair<unsigned long long, unsigned long long>;

// The writes held for each file in this program, by FileId: shown while an
// update unit holds writes for the file, hidden when the unit is over.
void ShowWrites(FileId file, std::shared_ptr<const PendingWrites> held);
void HideWrites(FileId file, const PendingWrites* held);
bool AnyWritesShown();
const PendingWrites* ShownWrites(FileId file);  // nullptr when none

// Byte ranges [from, to) of a file, kept joined.
class ByteRanges {
 public:
  void Add(long long from, long long to);
  // The parts of [from, to) not in the set, in order.
  std::vector<std::pair<long long, long long>> Missing(long long from, long long to) const;

 private:
  std::map<long long, long long> ranges_;  // from -> to
};

}  // namespace qx
