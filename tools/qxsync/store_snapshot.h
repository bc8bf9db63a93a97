// One store's data as the office database holds it: the rows of every
// central table, read from the store's files in one consistent moment
// (under the data directory's lock, after any interrupted update has been
// rolled back), so that no posting is half in them.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/qxsync/central_tables.h"

namespace qx::qxsync {

// A row: its key (the COPY text of the key columns), its digest and its
// whole line of COPY text, store and key first, ended by a newline. A row
// of a record file keeps the record's bytes instead of the line, which is
// made only for a row that is sent (RowLine): the digest of the bytes tells
// a changed record without writing out every field of every record.
struct CentralRow {
  std::string key;
  std::string line;   // empty for a record file's row
  std::string bytes;  // the record, for a record file's row
  std::uint64_t digest = 0;
};

struct TableRows {
  const CentralTable* table = nullptr;
  std::string store;  // as the office keys it
  std::vector<CentralRow> rows;
};

// The row's line of COPY text.
std::string RowLine(const TableRows& table, const CentralRow& row);

struct StoreSnapshot {
  std::string store;  // "001"
  std::vector<TableRows> tables;  // in the order of CentralTables()
};

struct SnapshotOptions {
  std::string data_path;       // with its final "/"
  bool payroll_hours = false;  // the site sends hours totals
  int lock_wait_ms = 30000;    // how long another program's update is waited for
  // How long a push waits at the office for another push of the same store.
  int office_lock_wait_ms = 30000;
  // Directories outside the data directory that an interrupted update may
  // have written (the payroll directory), rolled back with it.
  std::vector<std::string> other_dirs;
};

// The store's files could not be read (busy past the wait, an interrupted
// update that cannot be rolled back, a file that does not read).
class SnapshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

StoreSnapshot ReadStore(const SnapshotOptions& options, const std::string& store);

// The store number as the office keys it ("001" -> "1").
std::string StoreKey(const std::string& store);

// A stable 64-bit digest of a row's line (FNV-1a).
std::uint64_t RowDigest(const std::string& line);

}  // namespace qx::qxsync
