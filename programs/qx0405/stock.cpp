#include "programs/qx0405/stock.h"

#include <cmath>

#include "datafiles/layouts.h"
#include "datafiles/mbf.h"
#include "datafiles/update_unit.h"

namespace qx::qx0405 {

Stock::Stock(RecordFile& file) : file_(file) {
  const int n = file.RecordCount();
  records_.reserve(static_cast<std::size_t>(n));
  original_.reserve(static_cast<std::size_t>(n));
  file.ForEachRecord([this](int, std::string_view bytes) {
    original_.emplace_back(bytes);
    records_.emplace_back(InventoryLayout(), original_.back());
  });
}

int Stock::WriteChanged(UpdateUnit& unit) {
  std::vector<int> changed;
  for (int i = 1; i <= count(); ++i)
    if (at(i).bytes() != original_[static_cast<std::size_t>(i - 1)]) changed.push_back(i);
  // A posting changes most records: the file goes in whole, renamed over the
  // old one at the commit, instead of journalling each record's old bytes.
  // Only a file of whole records: bytes of a torn last record stay as found.
  const long long whole = static_cast<long long>(count()) * file_.record_length();
  if (changed.size() * 4 > static_cast<std::size_t>(count()) && file_.FileSize() == whole) {
    std::string contents;
    contents.reserve(static_cast<std::size_t>(whole));
    for (const Record& r : records_) contents += r.bytes();
    unit.Replace(file_.path(), contents);
    for (int i : changed) original_[static_cast<std::size_t>(i - 1)] = at(i).bytes();
    return static_cast<int>(changed.size());
  }
  for (int i : changed) {
    unit.Write(file_, i, at(i).bytes());
    original_[static_cast<std::size_t>(i - 1)] = at(i).bytes();
  }
  return static_cast<int>(changed.size());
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
