// A GP vendor master of 100 000 vendors: a walk through every record by each
// key, and building the vendor program's lookup list from it (QX0402's first
// "?"), against the same select by the sqlite3 command line (when it is
// installed; its rows thrown away) and by the SQLite library stepping one
// statement in the same process.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "frame/context.h"
#include "recman/master_file.h"
#include "recman/record_manager.h"
#include "recman/vendor_master.h"

namespace {

namespace fs = std::filesystem;
using namespace qx::recman;

// Times four ways of reading one generated vendor file: a record-by-record key walk, the
// lookup-list build, and one SQLite select run through a shell and in process. The benchmarks
// share the file through MasterDir, which the first caller fills and later callers only read. Each
// reports kVendors items per iteration, so their rates compare directly.
constexpr int kVendors = 100000;

// The master, made once per run in a directory of its own.
const std::string& MasterDir() {
  // The static's initializer runs on the first call only. Every benchmark calls MasterDir before
  // its loop, so building the file is never timed.
  static const std::string dir = [] {
    const fs::path d = fs::temp_directory_path() / ("qx_bench_venmas." + std::to_string(::getpid()));
    fs::create_directories(d);
    const MasterLayout& l = GpVendorLayout();
    // The fixed seed gives the same names on every run.
    std::mt19937 rng(42);
    std::vector<std::string> recs;
    for (int i = 0; i < kVendors; ++i) {
      std::string r(static_cast<std::size_t>(l.record_length), ' ');
      // id holds exactly "V", six digits and the terminating null. 7919 shares no factor with
      // 1000000, so no number repeats: i = 1 gives V007919, and i = 127 wraps from 1005713 to
      // V005713.
      char id[8], name[40];
      // Identifiers all different, not in the order of insertion.
      std::snprintf(id, sizeof id, "V%06d", static_cast<int>((i * 7919LL) % 1000000));
      std::snprintf(name, sizeof name, "VENDOR %c%c%c %d", 'A' + static_cast<int>(rng() % 26),
                    'A' + static_cast<int>(rng() % 26), 'A' + static_cast<int>(rng() % 26), i % 50);
      SetMasterText(r, *l.Field(gp_f::kIdentifier), id);
      SetMasterText(r, *l.Field(gp_f::kName), name);
      // The base exceeds a 32-bit int, hence LL; the sum stays at ten digits up to 4020099999.
      SetMasterText(r, *l.Field(gp_f::kPhone), std::to_string(4020000000LL + i));
      recs.push_back(r);
    }
    StoreMasterRecords((d / "venmas.dat").string(), l, recs, true);
    // Callers append the file name directly, so the slash must stay.
    return d.string() + "/";
  }();
  return dir;
}

void WalkByKey(benchmark::State& state) {
  const int key = static_cast<int>(state.range(0));
  // The same block goes to every call from open to close, tying the steps of the walk together.
  PositionBlock block{};
  std::string data, name = MasterDir() + "venmas.dat";
  int length = 0;
  RecordManagerCall(op::kOpen, block, data, length, name, kOpenNormal);
  for (auto _ : state) {
    int n = 0;
    std::string k;
    for (int s = RecordManagerCall(op::kGetLowest, block, data, length, k, key); s == 0;
         s = RecordManagerCall(op::kGetNext, block, data, length, k, key))
      ++n;
    // Any nonzero status ends the walk, an error as well as the end of the file, so the count
    // tells them apart: 99900 records pass, 99899 do not.
    if (n < kVendors - 100) state.SkipWithError("records missing");
    benchmark::DoNotOptimize(n);
  }
  RecordManagerCall(op::kClose, block, data, length, name, 0);
  state.SetItemsProcessed(state.iterations() * kVendors);
}
BENCHMARK(WalkByKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BuildLookupList(benchmark::State& state) {
  VendorMasterSite site;
  site.gp_data_dir = MasterDir();
  for (auto _ : state) {
    std::vector<std::string> list = ListVendorMaster(site);
    if (list.size() < kVendors - 100) state.SkipWithError("vendors missing");
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * kVendors);
}
BENCHMARK(BuildLookupList)->Unit(benchmark::kMillisecond);

constexpr const char* kSelect = "SELECT id, data FROM records ORDER BY k0";

void SqliteCommandLine(benchmark::State& state) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
    state.SkipWithError("no sqlite3 command line");
    return;
  }
  // Each iteration therefore also pays for starting a shell and sqlite3 and opening the file.
  const std::string command = "sqlite3 " + MasterDir() + "venmas.dat '" + kSelect + "' >/dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
  state.SetItemsProcessed(state.iterations() * kVendors);
}
BENCHMARK(SqliteCommandLine)->Unit(benchmark::kMillisecond);

void SqliteStatementSteps(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((MasterDir() + "venmas.dat").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
  for (auto _ : state) {
    long long bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) bytes += sqlite3_column_bytes(st, 1);
    // Rewinds the prepared statement for the next pass, so preparing it stays outside the timing.
    sqlite3_reset(st);
    benchmark::DoNotOptimize(bytes);
  }
  // The statement must go first: sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kVendors);
}
BENCHMARK(SqliteStatementSteps)->Unit(benchmark::kMillisecond);

}  // namespace
