// qxsync's push against its reference in the same run, on a throwaway
// PostgreSQL server (a Unix socket in a temporary directory): the first
// push of a store of 5 000 inventory items (every table of the store sent
// whole, in one transaction) against psql's \copy of the same rows into
// the same tables in one transaction, and a push of 50 changed items.
// Goals: the first push within twice the copy; the 50-item push under 50 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tests/qxsync/pg_server.h"
#include "tools/qxsite/site_create.h"
#include "tools/qxsync/central_schema.h"
#include "tools/qxsync/push_state.h"
#include "tools/qxsync/store_push.h"

namespace {

using namespace qx;
using namespace qx::qxsync;

constexpr int kItems = 5000;

struct Office {
  testkit::PgServer server;
  std::string site, data;
  PushOptions options;

  Office() {
    if (!server.available()) return;
    site = testkit::FreshDir("qx-bench-site-").string();
    SiteOptions o;
    o.dir = site;
    if (!CreateSite(o).empty()) std::abort();
    data = site + "/data/";
    // The store's inventory grown to 5 000 items of its own kinds.
    RecordFile items = RecordFile::Open(data + "QXDINVT.001", InventoryLayout());
    const int had = items.RecordCount();
    for (int n = had + 1; n <= kItems; ++n) {
      Record r = items.Read(1 + n % had);
      r.SetText(inventory_f::kDescription, "ITEM " + std::to_string(n));
      for (int k = inventory_f::kCurDay; k <= inventory_f::kAveragePricePost; ++k) r.SetSingle(k, n * 0.25 + k / 100.0);
      items.Write(n, r);
    }
    PgConnection db(server.Conninfo());
    std::ostringstream said;
    SetUpSchema(db, said);
    options.conninfo = server.Conninfo();
    options.snapshot.data_path = data;
  }
  ~Office() {
    if (!site.empty()) std::filesystem::remove_all(site);
  }
  void Forget() {
    PgConnection db(server.Conninfo());
    for (const CentralTable& t : CentralTables()) db.Exec("DELETE FROM " + t.QualifiedName());
    db.Exec("DELETE FROM qx.store_push");
    db.Exec("VACUUM");
    std::filesystem::remove(PushStatePath(data, "001"));
  }
};

Office& TheOffice() {
  static Office office;
  return office;
}

void BM_FirstPush(benchmark::State& state) {
  Office& o = TheOffice();
  if (!o.server.available()) return state.SkipWithError(o.server.why().c_str());
  long rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    o.Forget();
    state.ResumeTiming();
    const PushResult r = PushStore(o.options, "001");
    if (r.outcome != PushResult::kPushed || !r.whole) return state.SkipWithError(r.message.c_str());
    rows = r.rows_sent;
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FirstPush)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// psql's \copy of the same rows, each table's COPY text from a file, in one
// transaction, as the schema's owner (row-level security does not apply).
void BM_PsqlCopy(benchmark::State& state) {
  Office& o = TheOffice();
  if (!o.server.available()) return state.SkipWithError(o.server.why().c_str());
  SnapshotOptions so;
  so.data_path = o.data;
  const StoreSnapshot snap = ReadStore(so, "001");
  std::string script = "BEGIN;\n";
  long rows = 0;
  for (const TableRows& t : snap.tables) {
    if (t.rows.empty()) continue;
    const std::string file = o.site + "/" + t.table->name + ".copy";
    std::ofstream out(file, std::ios::binary);
    for (const CentralRow& r : t.rows) out << RowLine(t, r);
    rows += static_cast<long>(t.rows.size());
    script += "\\copy " + t.table->QualifiedName() + " FROM '" + file + "'\n";
  }
  script += "COMMIT;\n";
  std::ofstream(o.site + "/copy.sql") << script;
  const std::string command = o.server.bin() + "/psql -q -X -v ON_ERROR_STOP=1 \"" + o.server.Conninfo() +
                              "\" -f " + o.site + "/copy.sql";
  for (auto _ : state) {
    state.PauseTiming();
    o.Forget();
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) return state.SkipWithError("psql failed");
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PsqlCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Push50Changed(benchmark::State& state) {
  Office& o = TheOffice();
  if (!o.server.available()) return state.SkipWithError(o.server.why().c_str());
  o.Forget();
  PushStore(o.options, "001");
  std::mt19937 rng(1);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      RecordFile items = RecordFile::Open(o.data + "QXDINVT.001", InventoryLayout());
      for (int k = 0; k < 50; ++k) {
        const int n = 1 + static_cast<int>(rng() % kItems);
        Record r = items.Read(n);
        r.SetSingle(inventory_f::kEndingPost, ++round * 0.5);
        items.Write(n, r);
      }
    }
    state.ResumeTiming();
    const PushResult r = PushStore(o.options, "001");
    if (r.outcome != PushResult::kPushed || r.whole) return state.SkipWithError(r.message.c_str());
  }
}
BENCHMARK(BM_Push50Changed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
