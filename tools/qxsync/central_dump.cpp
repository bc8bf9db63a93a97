/*
 * Writes one store's rows of a mirrored record file as CSV, in record order. The layout's field
 * list drives the SELECT, the header and the loop over values alike, so the three keep the same
 * column order. The text is gathered in memory and written at the end, so an exception before that
 * leaves the stream untouched.
 */
#include "tools/qxsync/central_dump.h"

#include <stdexcept>

#include "datafiles/mbf.h"
#include "datafiles/number_text.h"
#include "tools/qxdata/csv.h"
#include "tools/qxsync/central_tables.h"
#include "tools/qxsync/store_snapshot.h"

namespace qx::qxsync {

void DumpCentral(PgConnection& db, const std::string& table, const std::string& store, std::ostream& out) {
  const CentralTable& t = TableNamed(table);
  if (!t.layout) throw std::invalid_argument(table + " is not the copy of a record file");
  const Layout& layout = *t.layout;
  std::string select = "SELECT record";
  qxdata::CsvRow header = {"record"};
  for (const FieldDef& f : layout.fields()) {
    select += ", f" + std::to_string(f.number);
    header.push_back("f" + std::to_string(f.number));
  }
  select += " FROM " + t.QualifiedName() + " WHERE store = $1 ORDER BY record";
  PgResult r = db.Exec(select, {StoreKey(store)});
  std::string block = qxdata::CsvLine(header);
  for (int row = 0; row < r.rows(); ++row) {
    block += r.Get(row, 0);
    int c = 1;
    for (const FieldDef& f : layout.fields()) {
      const std::string v = r.Get(row, c++);
      block += ',';
      // A number as the stored value it stands for, in the dump's form.
      switch (f.type) {
        // Going through the stored MBF form first rounds the database's text to the value the
        // record can hold, so equal stored values give equal text.
        case FieldType::S: block += ShortestSingleText(DecodeMbfSingle(MbfSingleFromText(v))); break;
        case FieldType::D: block += ShortestDoubleText(DecodeMbfDouble(MbfDoubleFromText(v))); break;
        case FieldType::I: block += v; break;
        default: qxdata::AppendCsvField(block, v);
      }
    }
    block += '\n';
  }
  out << block;
}

}  // namespace qx::qxsync
