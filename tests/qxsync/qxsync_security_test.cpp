// Row-level security of the office database: a store's role reads and
// writes only its own store's rows, the office's role reads every store and
// writes nothing.
#include "qxsync/qxsync_fixture.h"

namespace qx {
namespace {

using testkit::Office;
using testkit::OfficeSite;
using testkit::PgServer;

std::string Refusal(qxsync::PgConnection& db, const std::string& sql) {
  try {
    db.Exec(sql);
  } catch (const qxsync::PgError& e) {
    return e.sqlstate();
  }
  return "accepted";
}

TEST(QxsyncSecurity, StoreRoleWritesOnlyItsOwnRowsAndTheOfficeReadsAll) {
  Office office;
  QX_NEED_OFFICE(office);
  {
    auto admin = office.Connect();
    std::ostringstream said;
    qxsync::GrantStore(admin, "store_040", "040", said);
    qxsync::GrantOffice(admin, "head_office", said);
  }
  // The site's stores 040 and 041, the second pushed by the administrator.
  OfficeSite site("040", office.Conninfo("store_040"));
  std::string said;
  std::ostringstream out, err;
  ASSERT_EQ(qxsync::Run({"push", "--site", site.dir(), "--store", "041", "--connect", office.Conninfo()}, out, err), 0)
      << err.str();
  EXPECT_EQ(site.Push(&said), 1);
  EXPECT_NE(said.find("store 040: sent whole"), std::string::npos) << said;
  EXPECT_NE(said.find("store 041: the push did not complete: the office database refused the push"),
            std::string::npos)
      << said;
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "041"), "") << "the refused push changed nothing";

  auto store = office.Connect("store_040");
  for (const char* sql : {
           "INSERT INTO qx.vendor (store, record, f1) VALUES (41, 99, 'X')",
           "UPDATE qx.vendor SET store = 41 WHERE store = 40 AND record = 1",
           "INSERT INTO qx.store_role VALUES ('store_040', 41)",
           "INSERT INTO qx.store_push (store) VALUES (42)",
       })
    EXPECT_EQ(Refusal(store, sql).substr(0, 2), "42") << sql;
  // Another store's rows are out of its sight: nothing to change or remove.
  EXPECT_EQ(store.Exec("UPDATE qx.inventory_item SET f1 = 'X' WHERE store = 41 RETURNING store").rows(), 0);
  EXPECT_EQ(store.Exec("UPDATE qx.store_push SET push_id = 1 WHERE store = 41 RETURNING store").rows(), 0);
  EXPECT_EQ(store.Exec("DELETE FROM qx.invoice WHERE store = 41 RETURNING store").rows(), 0);
  EXPECT_EQ(store.Exec("SELECT DISTINCT store FROM qx.inventory_item").rows(), 1);
  EXPECT_EQ(store.Exec("SELECT DISTINCT store FROM qx.item_figures").rows(), 1);
  EXPECT_EQ(testkit::Differences(db, site.data(), "041"), "");

  auto head = office.Connect("head_office");
  EXPECT_EQ(head.Exec("SELECT DISTINCT store FROM qx.inventory_item").rows(), 2);
  EXPECT_EQ(head.Exec("SELECT DISTINCT store FROM qx.item_figures WHERE segment = 'period'").rows(), 2);
  EXPECT_EQ(Refusal(head, "DELETE FROM qx.invoice"), "42501");
  EXPECT_EQ(Refusal(head, "INSERT INTO qx.vendor (store, record) VALUES (40, 99)"), "42501");
}

// What a store's role can learn of the map of roles to stores: its own
// stores, and nothing of another role's, whichever way it asks.
TEST(QxsyncSecurity, StoreRoleLearnsNothingOfAnotherRolesStores) {
  Office office;
  QX_NEED_OFFICE(office);
  {
    auto admin = office.Connect();
    std::ostringstream said;
    qxsync::GrantStore(admin, "store_070", "070", said);
    qxsync::GrantStore(admin, "store_071", "071", said);
    qxsync::GrantStore(admin, "store_071", "072", said);
  }
  auto store = office.Connect("store_070");
  for (const char* sql : {
           "SELECT qx.stores_of('store_071')",
           "SELECT s FROM qx.stores_of('store_071') s",
           "SELECT store FROM qx.store_role WHERE role_name = 'store_071'",
           "SELECT store FROM qx.store_role WHERE store <> 70",
       }) {
    std::string seen;
    try {
      qxsync::PgResult r = store.Exec(sql);
      for (int i = 0; i < r.rows(); ++i) seen += " " + r.Get(i, 0);
    } catch (const qxsync::PgError&) {
      // refused: nothing seen
    }
    EXPECT_EQ(seen, "") << sql;
  }
  EXPECT_EQ(store.Exec("SELECT store FROM qx.store_role").rows(), 1);
}

// A push stages its rows in a table of its session's own: a table of the
// staging name that another store's role put on the pushing role's search
// path (a schema all may write in, ahead of the temporary one) neither
// receives the rows nor adds its own to the store's copy.
TEST(QxsyncSecurity, StagingTableCannotBeStoodInForOnTheSearchPath) {
  Office office;
  QX_NEED_OFFICE(office);
  {
    auto admin = office.Connect();
    std::ostringstream said;
    qxsync::GrantStore(admin, "store_060", "060", said);
    qxsync::GrantStore(admin, "store_062", "062", said);
    admin.Exec("CREATE SCHEMA shared");
    admin.Exec("GRANT CREATE, USAGE ON SCHEMA shared TO PUBLIC");
  }
  {
    auto other = office.Connect("store_062");
    other.Exec("CREATE TABLE shared.qx_stage_vendor (LIKE qx.vendor)");
    other.Exec("GRANT ALL ON shared.qx_stage_vendor TO PUBLIC");
    other.Exec("INSERT INTO shared.qx_stage_vendor (store, record, f1) VALUES (60, 999, 'PLANTED')");
  }
  OfficeSite site("060", office.Conninfo("store_060") + " options='-c search_path=shared,pg_temp'");
  std::string said;
  EXPECT_EQ(site.Push(&said, {"--store", "060"}), 0) << said;
  auto db = office.Connect();
  EXPECT_EQ(office.Value("SELECT count(*) FROM shared.qx_stage_vendor"), "1");
  EXPECT_EQ(testkit::Differences(db, site.data(), "060"), "");
}

// A schema of the first version, with a store pushed into it, brought to
// the current one: the office copy stays and the store's role is kept to
// its own rows as on a new schema.
TEST(QxsyncSecurity, UpgradedSchemaKeepsTheCopyAndTheStoresApart) {
  PgServer server;
  if (!server.available()) GTEST_SKIP() << server.why();
  {
    auto admin = qxsync::PgConnection(server.Conninfo());
    std::ostringstream said;
    qxsync::SetUpSchema(admin, said, 1);
    // The role granted, and below the store pushed, as the first version's
    // tool did it.
    admin.Exec("UPDATE qx.schema_version SET version = 2");
    qxsync::GrantStore(admin, "store_080", "080", said);
    admin.Exec("UPDATE qx.schema_version SET version = 1");
  }
  OfficeSite site("080", server.Conninfo("store_080"));
  std::string said;
  ASSERT_EQ(site.Push(&said, {"--store", "080"}), 1) << "no push into a schema older than the tool's";
  EXPECT_NE(said.find("schema version 1"), std::string::npos) << said;
  {
    qxsync::PgConnection admin(server.Conninfo());
    admin.Exec("UPDATE qx.schema_version SET version = 2");
    ASSERT_EQ(site.Push(&said, {"--store", "080"}), 0) << said;
    admin.Exec("UPDATE qx.schema_version SET version = 1");
    std::ostringstream up;
    qxsync::SetUpSchema(admin, up);
    EXPECT_NE(up.str().find("now at version 2"), std::string::npos) << up.str();
    EXPECT_EQ(testkit::Differences(admin, site.data(), "080"), "");
  }
  ASSERT_EQ(site.Push(&said, {"--store", "080"}), 0) << said;
  EXPECT_NE(said.find("store 080: nothing changed since the last push"), std::string::npos) << said;
  auto store = qxsync::PgConnection(server.Conninfo("store_080"));
  EXPECT_EQ(Refusal(store, "INSERT INTO qx.vendor (store, record) VALUES (81, 1)").substr(0, 2), "42");
  EXPECT_EQ(store.Exec("SELECT DISTINCT store FROM qx.inventory_item").rows(), 1);
  EXPECT_EQ(Refusal(store, "SELECT qx.stores_of('store_080')").substr(0, 2), "42");
}

}  // namespace
}  // namespace qx
