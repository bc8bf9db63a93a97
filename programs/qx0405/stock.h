// The inventory file held in memory while a posting runs: every record is
// read once, the posting steps change the buffers in place (a later step
// sees what an earlier one wrote, as reading the record again would), and
// the records that changed are written in one update unit.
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
  Record& at(int n) { return records_[static_cast<std::size_t>(n - 1)]; }
  const Record& at(int n) const { return records_[static_cast<std::size_t>(n - 1)]; }

  // Writes every record whose bytes changed; returns how many.
  int WriteChanged(UpdateUnit& unit);

 private:
  RecordFile& file_;
  std::vector<Record> records_;
  std::vector<std::string> original_;
};

// A figure can be stored as an MBF single: finite and within its range.
bool Storable(float value);
// Sets a single field to value when it is storable; otherwise the field
// keeps what it holds. Returns whether it was set.
bool SetFigure(Record& r, int field, float value);

}  // namespace qx::qx0405
