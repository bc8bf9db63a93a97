// The office's copy of a store's record file written as `qxdata dump`
// writes the file itself (CSV, a header of record, f1, f2 ...), so that the
// two can be compared line for line.
#pragma once
#include <ostream>
#include <string>

#include "tools/qxsync/pg_connection.h"

namespace qx::qxsync {

// `table` is a mirror table (inventory_item, invoice, vendor). Throws PgError.
void DumpCentral(PgConnection& db, const std::string& table, const std::string& store, std::ostream& out);

}  // namespace qx::qxsync
