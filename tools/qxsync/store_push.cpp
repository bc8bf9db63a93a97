#include "tools/qxsync/store_push.h"

#include <random>

#include "tools/qxsync/central_schema.h"
#include "tools/qxsync/push_state.h"

namespace qx::qxsync {

namespace {

std::int64_t NewPushId() {
  std::random_device rd;
  std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
  std::int64_t id = 0;
  while (id == 0) id = static_cast<std::int64_t>(gen() >> 1);
  return id;
}

struct TableChange {
  const TableRows* rows = nullptr;
  std::vector<const CentralRow*> sent;  // rows to insert or update
  std::vector<std::string> removed;  // keys, their COPY text
};

std::string KeyList(const CentralTable& t) {
  std::string s = "store";
  for (const auto& c : t.key) s += ", " + c.name;
  return s;
}

// The key of a row back from its COPY text to the value for an array.
std::string KeyValue(const std::string& copy_key) {
  const auto v = SplitCopyLine(copy_key);
  return v.empty() || !v[0] ? std::string() : *v[0];
}

void Apply(PgConnection& db, const TableChange& c, const std::string& store, bool whole) {
  const CentralTable& t = *c.rows->table;
  const std::string target = t.QualifiedName();
  if (whole) {
    db.Exec("DELETE FROM " + target + " WHERE store = $1", {store});
  } else if (!c.removed.empty()) {
    if (t.key.empty()) {
      db.Exec("DELETE FROM " + target + " WHERE store = $1", {store});
    } else {
      std::vector<std::string> keys;
      for (const auto& k : c.removed) keys.push_back(KeyValue(k));
      db.Exec("DELETE FROM " + target + " WHERE store = $1 AND " + t.key[0].name + " = ANY ($2::" +
                  t.key[0].type + "[])",
              {store, ArrayLiteral(keys)});
    }
  }
  if (c.sent.empty()) return;
  // Row-level security forbids COPY into the table itself: the rows go to
  // a temporary table of the same columns first, then across in one
  // statement.
  // Named in the session's own temporary schema: no table of that name
  // elsewhere on the search path can stand in for it.
  const std::string stage = "pg_temp.qx_stage_" + t.name;
  db.Exec("CREATE TEMP TABLE IF NOT EXISTS " + stage + " (LIKE " + target + ") ON COMMIT DELETE ROWS");
  std::size_t next = 0;
  db.CopyIn("COPY " + stage + " FROM STDIN", [&](std::string& buf) {
    for (int k = 0; k < 64 && next < c.sent.size(); ++k) buf += RowLine(*c.rows, *c.sent[next++]);
    return next < c.sent.size();
  });
  std::string merge = "INSERT INTO " + target + " SELECT * FROM " + stage;
  if (!whole) {
    merge += " ON CONFLICT (" + KeyList(t) + ") DO UPDATE SET ";
    bool first = true;
    for (const auto& col : t.columns) {
      merge += (first ? "" : ", ") + col.name + " = EXCLUDED." + col.name;
      first = false;
    }
  }
  db.Exec(merge);
}

std::string Reason(const PgError& e) {
  if (e.sqlstate() == "55P03") return "another push of the store still holds it at the office";
  if (e.connection_lost()) return "the connection to the office was lost (" + std::string(e.what()) + ")";
  return "the office database refused the push (" + std::string(e.what()) + ")";
}

}  // namespace

PushResult PushStore(PgConnection& db, const SnapshotOptions& options, const std::string& store) {
  PushResult result;
  const std::string state_path = PushStatePath(options.data_path, store);
  const std::string key = StoreKey(store);
  bool in_transaction = false, committing = false;
  try {
    CheckSchema(db);
    db.Exec("BEGIN");
    in_transaction = true;
    // A push waits only so long for another push of the store, and the
    // server ends a push whose program stopped answering in the middle of
    // its transaction (a network gone quiet), so that its hold on the store
    // does not outlast it.
    db.Exec("SELECT set_config('lock_timeout', $1, true), "
            "set_config('idle_in_transaction_session_timeout', $2, true)",
            {std::to_string(options.office_lock_wait_ms) + "ms",
             std::to_string(options.lock_wait_ms + options.office_lock_wait_ms + 60000) + "ms"});
    // The store's row is held for the whole push: two pushes of one store
    // take turns, and the second sees that the first changed the office copy.
    db.Exec("INSERT INTO qx.store_push (store) VALUES ($1) ON CONFLICT DO NOTHING", {key});
    PgResult r = db.Exec("SELECT push_id FROM qx.store_push WHERE store = $1 FOR UPDATE", {key});
    const std::string office_push = r.rows() == 1 ? r.Get(0, 0) : "";
    // The store is read only now, while its row is held: a push that read
    // it earlier and came to the office later would put back an older
    // moment over the one a quicker push had sent.
    StoreSnapshot snap;
    try {
      snap = ReadStore(options, store);
    } catch (const SnapshotError& e) {
      db.Exec("ROLLBACK");
      result.message = "store " + store + ": nothing pushed: " + e.what();
      return result;
    }
    const PushState last = ReadPushState(state_path);
    result.whole = last.push_id == 0 || office_push != std::to_string(last.push_id);

    PushState next;
    std::vector<TableChange> changes;
    for (const TableRows& rows : snap.tables) {
      const std::string& name = rows.table->name;
      auto& digests = next.rows[name];
      const auto old = last.rows.find(name);
      TableChange c;
      c.rows = &rows;
      for (const CentralRow& row : rows.rows) {
        const std::uint64_t d = row.digest;
        digests[row.key] = d;
        if (!result.whole && old != last.rows.end()) {
          const auto it = old->second.find(row.key);
          if (it != old->second.end() && it->second == d) continue;
        }
        c.sent.push_back(&row);
      }
      if (!result.whole && old != last.rows.end())
        for (const auto& [k, d] : old->second)
          if (!digests.count(k)) c.removed.push_back(k);
      if (result.whole || !c.sent.empty() || !c.removed.empty()) changes.push_back(std::move(c));
    }
    long sent = 0, removed = 0;
    for (const TableChange& c : changes) {
      sent += static_cast<long>(c.sent.size());
      removed += static_cast<long>(c.removed.size());
    }
    if (!result.whole && sent == 0 && removed == 0) {
      db.Exec("ROLLBACK");
      result.outcome = PushResult::kUnchanged;
      result.message = "store " + store + ": nothing changed since the last push";
      return result;
    }
    for (const TableChange& c : changes) Apply(db, c, key, result.whole);
    next.push_id = NewPushId();
    db.Exec("UPDATE qx.store_push SET push_id = $2, pushed_at = now(), rows_sent = $3 WHERE store = $1",
            {key, std::to_string(next.push_id), std::to_string(sent)});
    in_transaction = false;
    committing = true;
    db.Exec("COMMIT");
    result.rows_sent = sent;
    result.rows_removed = removed;
    // Only what the office has taken is remembered: a push that ends
    // before this line is sent again, whole, next time.
    try {
      WritePushState(state_path, next);
    } catch (...) {
    }
    result.outcome = PushResult::kPushed;
    result.message = "store " + store + ": " + (result.whole ? "sent whole, " : "") + std::to_string(sent) +
                     (sent == 1 ? " row" : " rows") + " sent" +
                     (removed ? ", " + std::to_string(removed) + " removed" : std::string());
  } catch (const SchemaError& e) {
    result.message = "store " + store + ": nothing pushed: " + e.what();
  } catch (const PgError& e) {
    if (in_transaction) {
      try {
        db.Exec("ROLLBACK");
      } catch (...) {
      }
    }
    if (committing)
      result.message = "store " + store + ": the push may not have completed: " + Reason(e) +
                       " while the office committed it; the office holds this push or the last one, "
                       "whole, and the next push completes it";
    else
      result.message = "store " + store + ": the push did not complete: " + Reason(e) +
                       "; the office keeps the store as of its last push, and the next push completes it";
  }
  return result;
}

PushResult PushStore(const PushOptions& options, const std::string& store) {
  if (const std::string why = ConninfoRefusal(options.conninfo); !why.empty()) {
    PushResult r;
    r.message = "store " + store + ": nothing pushed: " + why;
    return r;
  }
  try {
    PgConnection db(options.conninfo, options.connect_timeout_seconds);
    return PushStore(db, options.snapshot, store);
  } catch (const PgError& e) {
    PushResult r;
    r.message = "store " + store + ": nothing pushed: the office database cannot be reached (" +
                std::string(e.what()) + "); the next push catches up";
    return r;
  }
}

}  // namespace qx::qxsync
