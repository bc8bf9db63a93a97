// The tables of the office database. Every table's key begins with the
// store number, so that each store's rows lie together, a table partitions
// by store, and a distributed PostgreSQL takes `store` as the distribution
// column. The record files appear record for record: `record` is the record
// number and every field of the file's layout is a typed column named as
// qxdata names it (f1, f2 ...): text fields as text without their padding
// blanks (the PC characters in UTF-8), integers as smallint, singles and
// doubles as numeric holding the shortest decimal that reads back to the
// stored value, so nothing of a store's figures is rounded on the way.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/layout.h"

namespace qx::qxsync {

// The schema version this build creates and expects.
inline constexpr int kSchemaVersion = 2;
inline constexpr const char* kSchema = "qx";

struct CentralColumn {
  std::string name;
  std::string type;     // SQL type
  std::string comment;  // what it holds, for COMMENT ON COLUMN
};

struct CentralTable {
  std::string name;                  // without the schema
  std::string title;                 // for messages
  std::vector<CentralColumn> key;    // after the store; may be empty (one row per store)
  std::vector<CentralColumn> columns;
  const Layout* layout = nullptr;    // the record file mirrored (columns f1..fN), if any
  // Columns after the layout's fields, derived from them (the invoice's dates).
  int derived_columns = 0;
  std::string comment;

  std::string QualifiedName() const { return std::string(kSchema) + "." + name; }
};

// The tables a push writes, in the order a push sends them.
const std::vector<CentralTable>& CentralTables();
const CentralTable& TableNamed(std::string_view name);

// The SQL type of a layout's field.
std::string SqlTypeOf(const FieldDef& field);

}  // namespace qx::qxsync
