#include "programs/qx0405/stock.h"

#include <cmath>

#include "datafiles/layouts.h"
#include "datafiles/mbf.h"
#include "datafiles/update_unit.h"

namespace qx::qx0405 {

Stock::Stock(RecordFile& file) : file_(file) {
  records_.reserve(static_cast<std::size_t>(file.RecordCount()));
  file.ForEachRecord(
      [this](int, std::string_view bytes) { records_.emplace_back(InventoryLayout(), std::string(bytes)); });
  taken_.assign(records_.size(), false);
}

int Stock::WriteChanged(UpdateUnit& unit) {
  int written = 0;
  for (int i = 1; i <= count(); ++i) {
    if (!taken_[static_cast<std::size_t>(i - 1)]) continue;
    unit.Write(file_, i, records_[static_cast<std::size_t>(i - 1)].bytes());
    taken_[static_cast<std::size_t>(i - 1)] = false;
    ++written;
  }
  return written;
}

bool Storable(float value) {
  return std::isfinite(value) && std::fabs(static_cast<double>(value)) <= MbfSingleMax();
}

bool SetFigure(Record& r, int field, float value) {
  if (!Storable(value)) return false;
  r.SetSingle(field, value);
  return true;
}

}  // namespace qx::qx0405
