#include "programs/qx0405/stock.h"

#include <cmath>

#include "datafiles/layouts.h"
#include "datafiles/mbf.h"
#include "datafiles/update_unit.h"

namespace qx::qx0405 {

Stock::Stock(RecordFile& file)
    : file_(file), length_(static_cast<std::size_t>(file.record_length())), count_(file.RecordCount()),
      records_(static_cast<std::size_t>(count_) * length_) {
  records_.Shrink(file.ReadRecordsInto(records_.data(), 1, count_));
  count_ = static_cast<int>(records_.size() / length_);
  taken_.assign(static_cast<std::size_t>(count_), false);
}

int Stock::WriteChanged(UpdateUnit& unit) {
  // From the first record taken to the last, in one piece: those between
  // that were not taken are as on the file and cost the unit a comparison.
  int first = 0, last = 0, taken = 0;
  for (int i = 1; i <= count_; ++i) {
    if (!taken_[static_cast<std::size_t>(i - 1)]) continue;
    if (!first) first = i;
    last = i;
    ++taken;
    taken_[static_cast<std::size_t>(i - 1)] = false;
  }
  if (taken)
    unit.WriteBorrowed(file_, first,
                       records_.view().substr(Offset(first), Offset(last + 1) - Offset(first)));
  return taken;
}

bool Storable(float value) {
  return std::isfinite(value) && std::fabs(static_cast<double>(value)) <= MbfSingleMax();
}

bool SetFigure(RecordRef r, int field, float value) {
  if (!Storable(value)) return false;
  r.SetSingle(field, value);
  return true;
}

}  // namespace qx::qx0405
