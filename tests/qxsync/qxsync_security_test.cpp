// Row-level security of the office database: a store's role reads and
// writes only its own store's rows, the office's role reads every store and
// writes nothing.
#include "qxsync/qxsync_fixture.h"

namespace qx {
namespace {

using testkit::Office;
using testkit::OfficeSite;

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

}  // namespace
}  // namespace qx
