// The office database's schema, made and kept by this tool: the tables of
// central_tables.h, the push bookkeeping, the roles and the row-level
// security that keeps a store's role to its own rows.
//
// Roles: qx_store (group of the stores' login roles: reads and writes the
// rows of the stores qx.store_role maps it to, nothing else) and qx_office
// (group of the office's readers: reads every row). The administrator who
// runs `qxsync setup` owns the schema.
#pragma once
#include <ostream>
#include <stdexcept>
#include <string>

#include "tools/qxsync/central_tables.h"
#include "tools/qxsync/pg_connection.h"

namespace qx::qxsync {

// The schema is missing, older or newer than this build: what to do.
class SchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates the schema or brings it to kSchemaVersion (an earlier `version`
// for a test of the upgrade), in one transaction; says what it did on `out`.
void SetUpSchema(PgConnection& db, std::ostream& out, int version = kSchemaVersion);

// The version of the schema in the database; SchemaError unless it is the
// one this build knows.
void CheckSchema(PgConnection& db);

// Lets a login role push a store: the role is made when missing (LOGIN,
// without a password: the administrator gives it one, or another way of
// authentication), joins qx_store and is mapped to the store.
void GrantStore(PgConnection& db, const std::string& role, const std::string& store, std::ostream& out);
// Lets a login role read the whole chain (made when missing, joins qx_office).
void GrantOffice(PgConnection& db, const std::string& role, std::ostream& out);

// A role name this tool accepts: lower-case letters, digits and "_", not
// starting with a digit, at most 63 characters.
bool IsRoleName(const std::string& name);

}  // namespace qx::qxsync
