// qxdata on a 2000-record inventory file: a CSV dump of every field, and a
// load of one changed field into every record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datafiles/layouts.h"
#include "datafiles/record.h"
#include "tools/qxdata/dump.h"
#include "tools/qxdata/load.h"

namespace {

namespace fs = std::filesystem;

std::string MakeFile() {
  const std::string path =
      (fs::temp_directory_path() / ("qx_bench_QXDINVT." + std::to_string(::getpid()))).string();
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  for (int n = 1; n <= 2000; ++n) {
    qx::Record r(qx::InventoryLayout());
    r.SetText(1, "Item " + std::to_string(n));
    r.SetText(2, "SYS");
    for (int k = 8; k <= 85; ++k)
      if (r.Def(k).type == qx::FieldType::S) r.SetSingle(k, n * 0.25 + k / 100.0);
    r.SetSingle(80, qx::NOT_ENTERED);
    f << r.bytes();
  }
  return path;
}

void Dump2000(benchmark::State& state) {
  const std::string path = MakeFile();
  qx::qxdata::DumpOptions options;
  options.masked = state.range(0) != 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    qx::qxdata::Dump(path, qx::InventoryLayout(), options, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
  fs::remove(path);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(Dump2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Load2000(benchmark::State& state) {
  const std::string path = MakeFile();
  std::string csv = "record,f1,f80\n";
  for (int n = 1; n <= 2000; ++n) csv += std::to_string(n) + ",Counted " + std::to_string(n) + ",12.5\n";
  for (auto _ : state) {
    std::ostringstream out, err;
    qx::qxdata::Load(path, qx::InventoryLayout(), csv, out, err);
  }
  fs::remove(path);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(Load2000)->Unit(benchmark::kMillisecond);

}  // namespace
