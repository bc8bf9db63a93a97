// The push of a site's stores: the office's copy equals the stores' files,
// a push of an unchanged store writes nothing, a later push sends only what
// changed, and a store whose last push the office does not have is sent
// whole.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "qxsync/qxsync_fixture.h"
#include "support/eager_disk.h"
#include "tools/qxsync/push_state.h"

namespace qx {
namespace {

using testkit::Office;
using testkit::OfficeSite;

// Every row's version (xmin) of the office's tables for a store: a row
// written again gets a new one.
std::string RowVersions(Office& office, const std::string& store) {
  auto db = office.Connect();
  std::string out;
  for (const char* t : {"inventory_item", "invoice", "vendor", "calendar_day", "store_calendar", "transfer_account"}) {
    qxsync::PgResult r = db.Exec(std::string("SELECT xmin::text FROM qx.") + t + " WHERE store = $1 ORDER BY 1",
                                 {std::to_string(std::stoi(store))});
    out += t;
    for (int i = 0; i < r.rows(); ++i) out += " " + r.Get(i, 0);
    out += "\n";
  }
  return out + office.Value("SELECT push_id::text FROM qx.store_push WHERE store = $1",
                            {std::to_string(std::stoi(store))});
}

TEST(QxsyncPush, FirstPushIsTheStoresFilesAndAnUnchangedPushWritesNothing) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("001", office.Conninfo());
  ASSERT_EQ(site.error(), "");
  std::string said;
  ASSERT_EQ(site.Push(&said), 0) << said;
  EXPECT_NE(said.find("store 001: sent whole"), std::string::npos) << said;
  EXPECT_NE(said.find("store 002: sent whole"), std::string::npos) << said;
  auto db = office.Connect();
  for (const std::string& store : site.stores()) EXPECT_EQ(testkit::Differences(db, site.data(), store), "");

  // The calendar state, the account table (line by line) and the calendar's days.
  EXPECT_EQ(office.Value("SELECT count(*) FROM qx.calendar_day WHERE store = 1"),
            std::to_string(RecordFile::OpenExistingReadOnly(site.data() + "QXDFIN.001", CalendarLayout()).RecordCount()));
  EXPECT_EQ(office.Value("SELECT current_day BETWEEN week_start AND week_end AND week_end - week_start = 6 "
                         "AND current_day BETWEEN period_start AND period_end FROM qx.store_calendar WHERE store = 2"),
            "t");
  {
    std::ofstream(site.data() + "QXDAPACC.002", std::ios::binary) << "123456\r\n  42 ,x\r\nabc\r\n";
    ASSERT_EQ(site.Push(&said), 0) << said;
    qxsync::PgResult r = db.Exec("SELECT line, bucket, account FROM qx.transfer_account WHERE store = 2 ORDER BY line");
    ASSERT_EQ(r.rows(), 32);
    EXPECT_EQ(r.Get(0, 1) + r.Get(0, 2), "A123456");
    EXPECT_EQ(r.Get(1, 2), "000042");
    EXPECT_EQ(r.Get(2, 2), "000000");
    EXPECT_EQ(r.Get(26, 1) + " " + r.Get(31, 1) + " " + r.Get(31, 2), "TAX MISC5 000000");
  }

  const std::string before = RowVersions(office, "001") + RowVersions(office, "002");
  ASSERT_EQ(site.Push(&said), 0) << said;
  EXPECT_NE(said.find("store 001: nothing changed since the last push"), std::string::npos) << said;
  EXPECT_NE(said.find("store 002: nothing changed since the last push"), std::string::npos) << said;
  EXPECT_EQ(RowVersions(office, "001") + RowVersions(office, "002"), before);
}

TEST(QxsyncPush, LaterPushSendsOnlyWhatChangedAndWhatWentIsRemoved) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("004", office.Conninfo());
  std::string said;
  ASSERT_EQ(site.Push(&said), 0) << said;
  const std::string before = RowVersions(office, "005");

  // Two items changed, an invoice appended, the last vendor gone (the
  // vendor file is the site's: both stores send the change).
  {
    UpdateUnit unit(site.data());
    RecordFile items = RecordFile::Open(site.data() + "QXDINVT.004", InventoryLayout());
    for (int n : {3, 40}) {
      Record r = items.Read(n);
      r.SetSingle(inventory_f::kEndingPost, 12.5 + n);
      r.SetText(inventory_f::kDescription, "CHANGED, \"QUOTED\"\t\\");
      unit.Write(items, n, r);
    }
    RecordFile log = RecordFile::Open(site.data() + "QXDINVO.004", InvoiceLogLayout());
    Record inv = log.Read(1);
    inv.SetText(invoice_f::kNumber, "0000099999");
    unit.Write(log, log.RecordCount() + 1, inv);
    unit.Commit();
  }
  const std::string vendors = site.data() + "QXDVEND";
  std::filesystem::resize_file(vendors, std::filesystem::file_size(vendors) - VendorLayout().record_length());

  ASSERT_EQ(site.Push(&said), 0) << said;
  EXPECT_NE(said.find("store 004: 3 rows sent, 1 removed"), std::string::npos) << said;
  EXPECT_NE(said.find("store 005: 0 rows sent, 1 removed"), std::string::npos) << said;
  auto db = office.Connect();
  for (const std::string& store : site.stores()) EXPECT_EQ(testkit::Differences(db, site.data(), store), "");
  // Store 005's rows were not written again, but for the push's own row.
  const std::string after = RowVersions(office, "005");
  EXPECT_EQ(after.substr(0, after.find("vendor")), before.substr(0, before.find("vendor")));
  EXPECT_EQ(office.Value("SELECT count(*) FROM qx.invoice WHERE store = 4"), "6");
}

TEST(QxsyncPush, StoreWhoseLastPushTheOfficeLacksIsSentWhole) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("007", office.Conninfo());
  std::string said;
  ASSERT_EQ(site.Push(&said, {"--store", "007"}), 0) << said;

  // The office's copy altered behind the store's back (a restore, a hand
  // edit): the push number no longer matches, so nothing is trusted.
  {
    auto db = office.Connect();
    db.Exec("DELETE FROM qx.inventory_item WHERE store = 7 AND record > 10");
    db.Exec("UPDATE qx.vendor SET f1 = 'EDITED' WHERE store = 7");
    db.Exec("UPDATE qx.store_push SET push_id = 42 WHERE store = 7");
  }
  ASSERT_EQ(site.Push(&said, {"--store", "7"}), 0) << said;
  EXPECT_NE(said.find("store 007: sent whole"), std::string::npos) << said;
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "007"), "");

  // The store's record of its last push lost or damaged: sent whole again.
  for (const char* damage : {"", "QXSYNC 1\npush 1\ntable inventory_item 5\nzz\n"}) {
    testkit::TempDir::Write(qxsync::PushStatePath(site.data(), "007"), damage);
    ASSERT_EQ(site.Push(&said, {"--store", "007"}), 0) << said;
    EXPECT_NE(said.find("store 007: sent whole"), std::string::npos) << said;
    EXPECT_EQ(testkit::Differences(db, site.data(), "007"), "");
  }
  EXPECT_EQ(office.Value("SELECT count(*) FROM qx.store_push"), "1") << "store 008 was not pushed";
}

TEST(QxsyncPush, PayrollLeavesTheStoreOnlyAsHoursTotalsAndOnlyWhenAsked) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite quiet("010", office.Conninfo());
  std::string said;
  ASSERT_EQ(quiet.Push(&said), 0) << said;
  EXPECT_EQ(office.Value("SELECT count(*) FROM qx.payroll_hours"), "0");

  OfficeSite site("020", office.Conninfo(), /*payroll_hours=*/true);
  {
    // Two employees share a number: their hours are one total.
    RecordFile pay = RecordFile::Open(site.data() + "QXDPAY.020", PayrollLayout());
    Record a = pay.Read(1), b = pay.Read(2);
    a.SetText(3, "E77");
    b.SetText(3, "E77");
    for (int f = 9; f <= 14; ++f) {
      a.SetSingle(f, f <= 11 ? 8.5 : 1.25);
      b.SetSingle(f, f <= 11 ? 1 : 0.5);
    }
    pay.Write(1, a);
    pay.Write(2, b);
  }
  ASSERT_EQ(site.Push(&said), 0) << said;
  EXPECT_EQ(office.Value("SELECT regular_hours || ' ' || overtime_hours FROM qx.payroll_hours "
                         "WHERE store = 20 AND employee = 'E77'"),
            "28.5 5.25");
  // Nothing but the number and the two totals: no names, social security
  // numbers or pay rates have a column to go into.
  EXPECT_EQ(office.Value("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM "
                         "information_schema.columns WHERE table_schema = 'qx' AND table_name = 'payroll_hours'"),
            "store,employee,regular_hours,overtime_hours");
  const std::string names = office.Value("SELECT string_agg(employee, ',') FROM qx.payroll_hours");
  RecordFile pay = RecordFile::OpenExistingReadOnly(site.data() + "QXDPAY.020", PayrollLayout());
  EXPECT_EQ(names.find(pay.Read(3).Trimmed(1)), std::string::npos);
}

// A payroll transfer killed half way (its unit wrote a transfer file in the
// payroll directory and the employee file): the push rolls it back, as the
// programs do at their start, and sends the store as it was before it.
TEST(QxsyncPush, UpdateKilledWithFilesInThePayrollDirectoryIsRolledBackFirst) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("024", office.Conninfo());
  ASSERT_EQ(site.error(), "");
  const std::string payroll = site.Context().PayrollPath;
  const std::string items = site.data() + "QXDINVT.024";
  const std::string before = testkit::QxdataDump(items);
  const pid_t pid = ::fork();
  if (pid == 0) {
    RecordFile f = RecordFile::Open(items, InventoryLayout());
    auto* unit = new UpdateUnit(site.data(), *new testkit::EagerDisk);
    Record r = f.Read(2);
    r.SetText(inventory_f::kDescription, "HALF A TRANSFER");
    unit->Write(f, 2, r);
    unit->Append(payroll + "PADQXS.001", std::string(256, '1'));
    ::_exit(0);  // no destructor: as a kill leaves it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_NE(testkit::QxdataDump(items), before);

  std::string said;
  ASSERT_EQ(site.Push(&said, {"--store", "024"}), 0) << said;
  EXPECT_EQ(testkit::QxdataDump(items), before);
  EXPECT_FALSE(std::filesystem::exists(site.data() + kJournalName));
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "024"), "");
}

TEST(QxsyncPush, OfficeOutOfReachOrRefusedSettingsSayWhyAndKeepTheOfficeCopy) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("030", office.Conninfo());
  std::string said;
  ASSERT_EQ(site.Push(&said), 0) << said;
  std::mt19937 rng(5);
  ASSERT_TRUE(testkit::RandomActivity(site.data(), "030", rng));

  ASSERT_TRUE(office.server().Stop("fast"));
  EXPECT_EQ(site.Push(&said), 1);
  EXPECT_NE(said.find("store 030: nothing pushed: the office database cannot be reached"), std::string::npos)
      << said;
  ASSERT_TRUE(office.server().Start());
  ASSERT_EQ(site.Push(&said), 0) << said;
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "030"), "");

  // A password written into the settings is refused, and never repeated.
  for (const char* conninfo : {"host=/nowhere password=Secret7 dbname=x", "postgresql://u:Secret7@/x"}) {
    std::string cfg = testkit::TempDir::Read(site.dir() + "/qxsite.cfg");
    cfg = cfg.substr(0, cfg.find("OfficeDatabase=")) + "OfficeDatabase=" + conninfo + "\n";
    testkit::TempDir::Write(site.dir() + "/qxsite.cfg", cfg);
    EXPECT_EQ(site.Push(&said), 1);
    EXPECT_NE(said.find("holds a password"), std::string::npos) << said;
    EXPECT_EQ(said.find("Secret7"), std::string::npos) << said;
  }
  // Nor when the string does not read: libpq's word about the piece it
  // could not read would repeat it.
  for (const char* conninfo : {"postgresql://u:Secret7%zz@/x"}) {
    std::ostringstream out, err;
    EXPECT_EQ(qxsync::Run({"push", "--site", site.dir(), "--connect", conninfo}, out, err), 1);
    EXPECT_NE(err.str().find("does not read"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("Secret7"), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace qx
