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

namespace qx {
class UpdateUnit;
}

namespace qx::qx0405 {

class Stock {
 public:
  // Reads the whole records of an open inventory file.
  explicit Stock(RecordFile& file);

  int count() const { return static_cast<int>(records_.size()); }
  bool Holds(int n) const { return n >= 1 && n <= count(); }
  // A record to change: noted, so that WriteChanged writes it. A record only
  // read is taken through a const Stock.
  Record& at(int n) {
    taken_[static_cast<std::size_t>(n - 1)] = true;
    return records_[static_cast<std::size_t>(n - 1)];
  }
  const Record& at(int n) const { return records_[static_cast<std::size_t>(n - 1)]; }

  // Writes every record taken to change since the last call; returns how many.
  int WriteChanged(UpdateUnit& unit);

 private:
  RecordFile& file_;
  std::vector<Record> records_;
  std::vector<bool> taken_;
};

// A figure can be stored as an MBF single: finite and within its range.
bool Storable(float value);
// Sets a single field to value when it is storable; otherwise the field
// keeps what it holds. Returns whether it was set.
bool SetFigure(Record& r, int field, float value);

}  // namespace qx::qx0405
