// The inventory file held in memory while a posting runs: every record is
// read once into the one copy the posting steps change in place (a later
// step sees what an earlier one wrote, as reading the record again would),
// and the records taken to be changed are written in one update unit, which
// puts on the disk only the bytes that differ from the file.
#pragma once
#include <string>
#include <vector>

#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "platform/large_buffer.h"

namespace qx {
class UpdateUnit;
}

namespace qx::qx0405 {

class Stock {
 public:
  // Reads the whole records of an open inventory file, in one piece.
  explicit Stock(RecordFile& file);

  int count() const { return count_; }
  bool Holds(int n) const { return n >= 1 && n <= count(); }
  // A record to change, where it lies: noted, so that WriteChanged writes
  // it. A record only read is taken through a const Stock.
  RecordRef at(int n) {
    taken_[static_cast<std::size_t>(n - 1)] = true;
    return {layout(), records_.data() + Offset(n)};
  }
  RecordView at(int n) const { return {layout(), records_.data() + Offset(n)}; }

  // Gives the unit every record taken to change (the unit writes the bytes
  // that differ from the file); returns how many were taken. The records
  // are lent, not copied: none may change until the unit is over.
  int WriteChanged(UpdateUnit& unit);

 private:
  const Layout& layout() const { return *file_.layout(); }
  std::size_t Offset(int n) const { return static_cast<std::size_t>(n - 1) * length_; }

  RecordFile& file_;
  std::size_t length_;
  int count_ = 0;
  LargeBuffer records_;  // every record, back to back
  std::vector<bool> taken_;
};

// A figure can be stored as an MBF single: finite and within its range.
bool Storable(float value);
// Sets a single field to value when it is storable; otherwise the field
// keeps what it holds. Returns whether it was set.
bool SetFigure(RecordRef r, int field, float value);

}  // namespace qx::qx0405
