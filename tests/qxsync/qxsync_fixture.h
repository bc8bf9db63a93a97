// What the head-office tests share: an office database on a throwaway
// server with its schema made, demo sites whose settings name it, the
// comparison of the office's copy of a store with the store's own files,
// and random store activity (postings and invoices in update units).
#pragma once
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "qxsync/pg_server.h"
#include "support/site_in_temp_dir.h"
#include "tools/qxdata/qxdata.h"
#include "tools/qxsync/central_dump.h"
#include "tools/qxsync/central_schema.h"
#include "tools/qxsync/pg_connection.h"
#include "tools/qxsync/qxsync.h"

namespace qx::testkit {

class Office {
 public:
  Office() {
    if (!server_.available()) return;
    qxsync::PgConnection db(server_.Conninfo());
    std::ostringstream said;
    qxsync::SetUpSchema(db, said);
  }
  bool available() const { return server_.available(); }
  const std::string& why() const { return server_.why(); }
  PgServer& server() { return server_; }
  std::string Conninfo(const std::string& user = PgServer::kAdmin) const { return server_.Conninfo(user); }
  qxsync::PgConnection Connect(const std::string& user = PgServer::kAdmin) const {
    return qxsync::PgConnection(Conninfo(user));
  }
  // One value of a query as text.
  std::string Value(const std::string& sql, const qxsync::PgParams& params = {}) const {
    auto db = Connect();
    qxsync::PgResult r = db.Exec(sql, params);
    return r.rows() ? r.Get(0, 0) : "";
  }

 private:
  PgServer server_;
};

#define QX_NEED_OFFICE(office) \
  if (!(office).available()) GTEST_SKIP() << (office).why()

// A demo site (the store given and the next) pushing to the office.
class OfficeSite : public SiteInTempDir {
 public:
  OfficeSite(const std::string& store, const std::string& conninfo, bool payroll_hours = false,
             std::optional<CivilDate> today = std::nullopt)
      : SiteInTempDir("qxsync-site-", Options(store, today)) {
    std::string settings = TempDir::Read(dir_ + "/qxsite.cfg");
    settings += "OfficeDatabase=" + conninfo + "\n";
    if (payroll_hours) settings += "OfficePayrollHours=Y\n";
    TempDir::Write(dir_ + "/qxsite.cfg", settings);
  }
  std::string data() const { return dir_ + "/data/"; }
  const std::vector<std::string>& stores() const { return settings_.stores; }

  // qxsync push of the site (or of one store), in this process.
  int Push(std::string* said = nullptr, const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args = {"push", "--site", dir_};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, err;
    const int status = qxsync::Run(args, out, err);
    if (said) *said = out.str() + err.str();
    return status;
  }

 private:
  static SiteOptions Options(const std::string& store, std::optional<CivilDate> today) {
    SiteOptions o;
    o.store = store;
    o.today = today;
    return o;
  }
};

inline std::string QxdataDump(const std::string& path) {
  std::istringstream in;
  std::ostringstream out, err;
  qxdata::Run({"dump", path}, in, out, err);
  return out.str() + err.str();
}

// Where the office's copy of the store differs from its files, "" when it
// does not: the inventory, the invoice log and the vendors, each compared
// whole with what `qxdata dump` shows of the file.
inline std::string Differences(qxsync::PgConnection& db, const std::string& data, const std::string& store) {
  std::string said;
  const std::pair<const char*, std::string> files[] = {{"inventory_item", data + "QXDINVT." + store},
                                                       {"invoice", data + "QXDINVO." + store},
                                                       {"vendor", data + "QXDVEND"}};
  for (const auto& [table, file] : files) {
    std::ostringstream central;
    qxsync::DumpCentral(db, table, store, central);
    const std::string local = QxdataDump(file);
    if (central.str() != local) {
      std::istringstream a(central.str()), b(local);
      std::string la, lb;
      int line = 0;
      while (true) {
        const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ga && !gb) break;
        if (la != lb || ga != gb) {
          said += std::string(table) + " of store " + store + ", line " + std::to_string(line) + ":\n  office " +
                  (ga ? la : "(none)") + "\n  store  " + (gb ? lb : "(none)") + "\n";
          break;
        }
      }
    }
  }
  return said;
}

// One unit of a store's day, as the programs make them: a posting's
// changes to a few items, an invoice appended to the log (now and then an
// earlier one marked deleted, a vendor changed), all in one update unit.
// Item 1's field 86 counts the units, so the invoices appended number its
// value: a copy with the two out of step holds half a unit. The invoice is
// dated the store's current financial day; its amount and buckets are whole
// cents. False when another program held the data directory.
inline bool RandomActivity(const std::string& data, const std::string& store, std::mt19937& rng) {
  try {
    UpdateUnit unit(data);
    RecordFile items = RecordFile::Open(data + "QXDINVT." + store, InventoryLayout());
    const int count = items.RecordCount();
    std::uniform_int_distribution<int> pick(1, count), cents(1, 50000), field(35, 85);
    Record first = items.Read(1);
    const int units = std::atoi(first.Trimmed(inventory_f::kScanNumber).c_str()) + 1;
    first.SetText(inventory_f::kScanNumber, std::to_string(units));
    unit.Write(items, 1, first);
    for (int k = 0, n = 1 + pick(rng) % 4; k < n; ++k) {
      const int at = pick(rng);
      Record r = items.Read(at);
      r.SetSingle(field(rng), cents(rng) / 100.0);
      unit.Write(items, at, r);
    }
    RecordFile calendar = RecordFile::OpenExistingReadOnly(data + "QXDFIN." + store, CalendarLayout());
    std::string day;
    calendar.ForEachRecord([&](int, std::string_view bytes) {
      Record c(CalendarLayout(), std::string(bytes));
      if (c.Trimmed(calendar_f::kCurrentMark) == "C") day = c.Trimmed(calendar_f::kDate);
    });
    RecordFile log = RecordFile::Open(data + "QXDINVO." + store, InvoiceLogLayout());
    using namespace invoice_f;
    Record inv(InvoiceLogLayout());
    inv.SetText(kStatus, "U");
    inv.SetText(kDate, day.substr(4, 4) + day.substr(2, 2));
    inv.SetText(kNumber, std::to_string(1000000000 + units));
    static const char* const kVendors[] = {"SYS", "USF", "MEA", "PRO"};
    inv.SetText(kVendorCode, kVendors[pick(rng) % 4]);
    long total = 0;
    for (int k = 0, n = 1 + pick(rng) % 3; k < n; ++k) {
      const long c = cents(rng) % 20000 + 1;
      const int bucket = pick(rng) % 27;  // A-Z or the sales tax
      const int f = bucket == 26 ? kSalesTax : kCategoryA + bucket;
      inv.SetSingle(f, static_cast<double>(std::lround(inv.Single(f) * 100) + c) / 100.0);
      total += c;
    }
    inv.SetSingle(kAmount, total / 100.0);
    unit.Write(log, log.RecordCount() + 1, inv);
    if (pick(rng) % 5 == 0) {
      const int at = 1 + pick(rng) % log.RecordCount();
      Record old = log.Read(at);
      old.SetText(kStatus, "D");
      unit.Write(log, at, old);
    }
    if (pick(rng) % 4 == 0) {
      RecordFile vendors = RecordFile::Open(data + "QXDVEND", VendorLayout());
      const int at = 1 + pick(rng) % vendors.RecordCount();
      Record v = vendors.Read(at);
      v.SetText(vendor_f::kContact, "CONTACT " + std::to_string(cents(rng)));
      unit.Write(vendors, at, v);
    }
    unit.Commit();
    return true;
  } catch (const UpdateRefused&) {
    return false;
  }
}

}  // namespace qx::testkit
