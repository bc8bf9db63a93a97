/*
 * Builds the office database's schema in numbered steps and lets login roles into it. SetUpSchema
 * reads the recorded version and runs the missing steps in one transaction, while the grant
 * functions first call CheckSchema, which insists on the exact version. Row policies confine store
 * roles to the stores that qx.store_role maps to them, and office roles read every row. Table
 * definitions come from CentralTables(), so a change there does not reach a database that has
 * already run Version1; that takes a new step.
 */
#include "tools/qxsync/central_schema.h"


#include <vector>

#include "tools/qxsync/central_tables.h"
#include "tools/qxsync/store_snapshot.h"

namespace qx::qxsync {

namespace {

// A text of our own (a column's description) as an SQL literal, for the
// COMMENT statements, which take no parameters.
std::string Literal(std::string_view text) {
  // A quote inside the text is doubled, so store's becomes 'store''s' and does not end the literal
  // early.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// Stores see and change only the rows of the stores mapped to their role;
// the function reads the map with the owner's rights, once a statement (an
// uncorrelated subquery, hashed), so the check costs little per row.
constexpr const char* kStoreRows = "store IN (SELECT qx.stores_of(current_user))";

// The order counts: roles come before the grants that name them, and stores_of before the policies
// that call it. Roles belong to the whole server and not to one database, so they may exist
// already and are created only when absent. The function runs with its owner's rights because
// qx_store has no SELECT on the map in this version.
std::vector<std::string> Version1() {
  std::vector<std::string> sql = {
      "DO $$ BEGIN "
      "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qx_store') THEN CREATE ROLE qx_store NOLOGIN; END IF; "
      "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qx_office') THEN CREATE ROLE qx_office NOLOGIN; END IF; "
      "END $$",
      "GRANT USAGE ON SCHEMA qx TO qx_store, qx_office",
      "GRANT SELECT ON qx.schema_version TO qx_store, qx_office",
      "CREATE TABLE qx.store_role (role_name name NOT NULL, store smallint NOT NULL, "
      "PRIMARY KEY (role_name, store))",
      "GRANT SELECT ON qx.store_role TO qx_office",
      "CREATE FUNCTION qx.stores_of(who name) RETURNS SETOF smallint LANGUAGE sql STABLE SECURITY DEFINER "
      "SET search_path = pg_catalog AS $$ SELECT store FROM qx.store_role WHERE role_name = who $$",
      "REVOKE ALL ON FUNCTION qx.stores_of(name) FROM PUBLIC",
      "GRANT EXECUTE ON FUNCTION qx.stores_of(name) TO qx_store, qx_office",
      "CREATE TABLE qx.store_push (store smallint PRIMARY KEY, push_id bigint, pushed_at timestamptz, "
      "rows_sent integer)",
      "COMMENT ON TABLE qx.store_push IS 'the last push of each store: its number (kept by the store "
      "too), when, how many rows it sent'",
  };
  // A role needs both the privilege and a matching policy: with row security on, a grant alone
  // shows no rows. USING limits the rows a store can see or change, and WITH CHECK stops it from
  // writing a row under another store's number.
  auto protect = [&](const std::string& table) {
    sql.push_back("ALTER TABLE " + table + " ENABLE ROW LEVEL SECURITY");
    sql.push_back("CREATE POLICY store_rows ON " + table + " TO qx_store USING (" + kStoreRows +
                  ") WITH CHECK (" + kStoreRows + ")");
    sql.push_back("CREATE POLICY office_reads ON " + table + " FOR SELECT TO qx_office USING (true)");
    sql.push_back("GRANT SELECT, INSERT, UPDATE, DELETE ON " + table + " TO qx_store");
    sql.push_back("GRANT SELECT ON " + table + " TO qx_office");
  };
  protect("qx.store_push");
  for (const CentralTable& t : CentralTables()) {
    std::string create = "CREATE TABLE " + t.QualifiedName() + " (store smallint NOT NULL";
    // The store leads the primary key, so record 12 can exist once for each store.
    std::string key = "store";
    for (const CentralColumn& c : t.key) {
      create += ", " + c.name + " " + c.type + " NOT NULL";
      key += ", " + c.name;
    }
    for (const CentralColumn& c : t.columns) create += ", " + c.name + " " + c.type;
    create += ", PRIMARY KEY (" + key + "))";
    sql.push_back(create);
    sql.push_back("COMMENT ON TABLE " + t.QualifiedName() + " IS " + Literal(t.comment));
    for (const CentralColumn& c : t.key)
      sql.push_back("COMMENT ON COLUMN " + t.QualifiedName() + "." + c.name + " IS " + Literal(c.comment));
    for (const CentralColumn& c : t.columns)
      if (!c.comment.empty())
        sql.push_back("COMMENT ON COLUMN " + t.QualifiedName() + "." + c.name + " IS " + Literal(c.comment));
    protect(t.QualifiedName());
  }
  // The figures of the inventory's five segments, by name: what the
  // postings, the invoices and the closings have put there.
  std::string view =
      "CREATE VIEW qx.item_figures WITH (security_invoker = true) AS ";
  // Each segment is nine consecutive fields in the order of kFigures. Week starts at 44, so its
  // usage, the third figure, is f46 and its last is f52, just before period begins at 53.
  const struct {
    const char* segment;
    int first;
  } kSegments[] = {{"day", 35}, {"week", 44}, {"period", 53}, {"previous week", 62}, {"previous period", 71}};
  const char* const kFigures[] = {"beginning", "ending",        "usage",    "transfers_in", "transfers_out",
                                  "raw_waste", "finished_waste", "received", "average_price"};
  // Each inventory row comes out five times, once for each segment. UNION ALL keeps rows that
  // happen to be equal.
  for (std::size_t s = 0; s < std::size(kSegments); ++s) {
    if (s) view += " UNION ALL ";
    view += "SELECT store, record, f1 AS description, f25 AS category, f24 AS interval, '" +
            std::string(kSegments[s].segment) + "'::text AS segment";
    for (int k = 0; k < 9; ++k)
      view += ", f" + std::to_string(kSegments[s].first + k) + " AS " + kFigures[k];
    view += " FROM qx.inventory_item";
  }
  // With security_invoker the view reads the table as the role that queries it, so the row
  // policies still apply; with the owner's rights a store could see the others' figures.
  sql.push_back(view);
  sql.push_back("GRANT SELECT ON qx.item_figures TO qx_store, qx_office");
  return sql;
}

// Version 2: a store's role learns the stores mapped to it from the map
// itself, whose own policy shows each role its rows only. The owner's
// function that read the map for any role it was given (and so told every
// store role which stores every other role pushes) is gone.
std::vector<std::string> Version2() {
  constexpr const char* kOwnStores =
      "store IN (SELECT m.store FROM qx.store_role m WHERE m.role_name = current_user)";
  // Once row security is on, a role without a policy sees no rows of the map, so the office needs
  // its own policy to go on reading it. Stores get SELECT because their policies now query the map
  // directly.
  std::vector<std::string> sql = {
      "ALTER TABLE qx.store_role ENABLE ROW LEVEL SECURITY",
      "CREATE POLICY own_stores ON qx.store_role FOR SELECT TO qx_store USING (role_name = current_user)",
      "CREATE POLICY office_reads ON qx.store_role FOR SELECT TO qx_office USING (true)",
      "GRANT SELECT ON qx.store_role TO qx_store",
  };
  // This must name the same tables that Version1 protected, since ALTER POLICY fails where
  // store_rows does not exist.
  std::vector<std::string> tables = {"qx.store_push"};
  for (const CentralTable& t : CentralTables()) tables.push_back(t.QualifiedName());
  for (const std::string& t : tables)
    sql.push_back("ALTER POLICY store_rows ON " + t + " USING (" + kOwnStores + ") WITH CHECK (" + kOwnStores +
                  ")");
  // The function goes last: PostgreSQL refuses to drop it while a policy still depends on it.
  sql.push_back("DROP FUNCTION qx.stores_of(name)");
  return sql;
}

// The steps from one version to the next; step k makes version k + 1.
const std::vector<std::vector<std::string>>& Steps() {
  static const std::vector<std::vector<std::string>> steps = {Version1(), Version2()};
  return steps;
}

// Returns 0 when the schema, its version table or a row in that table is absent. to_regclass gives
// null for a missing table where a plain query would fail, and max over an empty table is null.
int VersionIn(PgConnection& db) {
  PgResult r = db.Exec(
      "SELECT (SELECT count(*) FROM pg_namespace WHERE nspname = 'qx'), "
      "to_regclass('qx.schema_version') IS NOT NULL");
  if (r.Get(0, 0) == "0" || r.Get(0, 1) != "t") return 0;
  PgResult v = db.Exec("SELECT max(version) FROM qx.schema_version");
  return v.IsNull(0, 0) ? 0 : std::stoi(v.Get(0, 0));
}

}  // namespace

// PostgreSQL cuts identifiers at 63 bytes, so a longer name could end up as another role. Lower
// case only means the quoted and unquoted forms name the same role: "store_001" passes, "Store1"
// and "1store" do not.
bool IsRoleName(const std::string& name) {
  if (name.empty() || name.size() > 63 || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// PostgreSQL rolls back schema changes like data, so a failing step leaves the database at its
// former version. The version asked for must not exceed the number of steps.
void SetUpSchema(PgConnection& db, std::ostream& out, int version) {
  db.Exec("BEGIN");
  try {
    // Two administrators setting up at once take turns.
    db.Exec("SELECT pg_advisory_xact_lock(7243001)");
    db.Exec("CREATE SCHEMA IF NOT EXISTS qx");
    db.Exec("CREATE TABLE IF NOT EXISTS qx.schema_version (version integer NOT NULL)");
    // Read only after the lock is held, so a second administrator who had to wait sees the version
    // the first one committed and does not repeat its steps.
    const int have = VersionIn(db);
    if (have > version)
      throw SchemaError("the office database has schema version " + std::to_string(have) +
                        ", newer than this qxsync's " + std::to_string(version));
    // Going from 1 to 2 runs only Steps()[1]; a new database runs both entries in turn.
    for (int v = have; v < version; ++v) {
      for (const std::string& statement : Steps()[v]) db.Exec(statement);
      out << "qxsync: the office schema is now at version " << v + 1 << "\n";
    }
    if (have == version) out << "qxsync: the office schema is at version " << have << " already\n";
    // Deleting before inserting keeps the table at one row, whatever it held before.
    db.Exec("DELETE FROM qx.schema_version");
    db.Exec("INSERT INTO qx.schema_version VALUES ($1)", {std::to_string(version)});
    db.Exec("COMMIT");
  } catch (...) {
    // An error from ROLLBACK itself, as on a lost connection, is swallowed so that the caller gets
    // the first error.
    try {
      db.Exec("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
}

// Only an exact match passes. The test for 0 comes before the one for an older version, which it
// would also satisfy, so that each gets its own message.
void CheckSchema(PgConnection& db) {
  const int have = VersionIn(db);
  if (have == kSchemaVersion) return;
  if (have == 0)
    throw SchemaError("the office database has no schema of this suite yet; its administrator makes it "
                      "with: qxsync setup");
  if (have < kSchemaVersion)
    throw SchemaError("the office database has schema version " + std::to_string(have) + "; its administrator "
                      "brings it to version " + std::to_string(kSchemaVersion) + " with: qxsync setup");
  throw SchemaError("the office database has schema version " + std::to_string(have) +
                    ", newer than this qxsync's " + std::to_string(kSchemaVersion) + ": update the suite");
}

namespace {

// CREATE ROLE and GRANT take no parameters, so the name is checked and quoted before it is joined
// into the text. group is joined as it is and must be a fixed name from the code. An existing role
// keeps its attributes and only gains the membership.
void EnsureLoginRole(PgConnection& db, const std::string& role, const char* group, std::ostream& out) {
  if (!IsRoleName(role))
    throw SchemaError("\"" + role + "\" is not a role name qxsync takes (lower-case letters, digits, _)");
  const std::string quoted = db.QuoteIdentifier(role);
  if (db.Exec("SELECT 1 FROM pg_roles WHERE rolname = $1", {role}).rows() == 0) {
    db.Exec("CREATE ROLE " + quoted + " LOGIN");
    out << "qxsync: role " << role << " made (LOGIN; give it a password or another way in)\n";
  }
  db.Exec(std::string("GRANT ") + group + " TO " + quoted);
}

}  // namespace

// A role may be mapped to several stores by repeated calls; the same pair given twice changes
// nothing.
void GrantStore(PgConnection& db, const std::string& role, const std::string& store, std::ostream& out) {
  CheckSchema(db);
  EnsureLoginRole(db, role, "qx_store", out);
  db.Exec("INSERT INTO qx.store_role VALUES ($1, $2) ON CONFLICT DO NOTHING", {role, StoreKey(store)});
  out << "qxsync: role " << role << " pushes store " << store << "\n";
}

// No row in the map is needed, since the office policies let the group read every row.
void GrantOffice(PgConnection& db, const std::string& role, std::ostream& out) {
  CheckSchema(db);
  EnsureLoginRole(db, role, "qx_office", out);
  out << "qxsync: role " << role << " reads the whole chain\n";
}

}  // namespace qx::qxsync
