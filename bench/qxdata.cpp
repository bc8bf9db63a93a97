// qxdata on inventory files of 2 000, 20 000 and 200 000 records, each
// against its reference in the same run: a CSV dump of every field against
// reading the file (cat), and a load of two fields into every record against
// copying the file (cp).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/inventory_file.h"
#include "tools/qxdata/dump.h"
#include "tools/qxdata/load.h"

namespace {

using qx::bench::InventoryFile;

// Output that is counted, not kept, as a pipe to another program would be.
class CountingBuf : public std::streambuf {
 public:
  long long count = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += n;
    return n;
  }
  int overflow(int c) override {
    ++count;
    return c;
  }
};

void BM_Dump(benchmark::State& state) {
  InventoryFile file(static_cast<int>(state.range(0)));
  qx::qxdata::DumpOptions options;
  for (auto _ : state) {
    CountingBuf buf;
    std::ostream out(&buf);
    std::ostringstream err;
    qx::qxdata::Dump(file.path, qx::InventoryLayout(), options, out, err);
    benchmark::DoNotOptimize(buf.count);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dump)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_Cat(benchmark::State& state) {
  InventoryFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qx::bench::CatFile(file.path));
}
BENCHMARK(BM_Cat)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  InventoryFile file(records);
  std::string csv = "record,f1,f80\n";
  for (int n = 1; n <= records; ++n) csv += std::to_string(n) + ",Counted " + std::to_string(n) + ",12.5\n";
  for (auto _ : state) {
    std::istringstream in(csv);
    std::ostringstream out, err;
    qx::qxdata::Load(file.path, qx::InventoryLayout(), in, out, err);
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_Load)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State& state) {
  InventoryFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) qx::bench::CopyFile(file.path, file.dir + "/copy");
}
BENCHMARK(BM_Copy)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
