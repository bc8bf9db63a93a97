// The push of one store to the office database: the store read in one
// consistent moment, compared with what its last push sent, and the
// difference applied in one transaction, keyed by store and record, so that
// the office holds either the whole of this moment or the whole of the last
// push, and a push replayed changes nothing.
#pragma once
#include <ostream>
#include <string>

#include "tools/qxsync/pg_connection.h"
#include "tools/qxsync/store_snapshot.h"

namespace qx::qxsync {

struct PushResult {
  enum Outcome { kUnchanged, kPushed, kFailed } outcome = kFailed;
  bool whole = false;  // the store was sent whole (first push, or the office's copy was not the last push)
  long rows_sent = 0, rows_removed = 0;
  std::string message;  // one line for the user
};

struct PushOptions {
  SnapshotOptions snapshot;
  std::string conninfo;
  int connect_timeout_seconds = 10;
};

// Pushes `store` (e.g. "001"). Never throws for the database's or the
// files' failures: they come back as kFailed with the reason.
PushResult PushStore(const PushOptions& options, const std::string& store);
// The same over an open connection (a run pushing several stores).
PushResult PushStore(PgConnection& db, const SnapshotOptions& options, const std::string& store);

}  // namespace qx::qxsync
