// qxdata on inventory files of 2 000, 20 000 and 200 000 records, each
// against its references in the same run: a CSV dump of every field against
// reading the file (cat) and against a loop that writes the same values by
// std::to_chars (each single decoded and given its shortest form, texts
// without their padding, commas between, by large blocks); a load of two
// fields into every record against copying the file (cp).
#include <benchmark/benchmark.h>

#include <charconv>
#include <sstream>
#include <string>

#include "bench/inventory_file.h"
#include "datafiles/mbf.h"
#include "datafiles/record_file.h"
#include "platform/text.h"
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

void BM_ToCharsLoop(benchmark::State& state) {
  InventoryFile file(static_cast<int>(state.range(0)));
  const qx::Layout& layout = qx::InventoryLayout();
  for (auto _ : state) {
    CountingBuf buf;
    std::ostream out(&buf);
    const qx::RecordFile f = qx::RecordFile::OpenExistingReadOnly(file.path, layout);
    std::string block;
    char number[64];
    f.ForEachRecord([&](int n, std::string_view bytes) {
      block.append(number, std::to_chars(number, number + sizeof number, n).ptr);
      for (const qx::FieldDef& d : layout.fields()) {
        block += ',';
        if (d.type == qx::FieldType::S) {
          const auto v = static_cast<float>(qx::DecodeMbfSingle(reinterpret_cast<const std::uint8_t*>(bytes.data() + d.offset)));
          block.append(number, std::to_chars(number, number + sizeof number, v).ptr);
        } else {
          block += qx::TrimRight(bytes.substr(static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.size)));
        }
      }
      block += '\n';
      if (block.size() >= (1 << 18)) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
      }
    });
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    benchmark::DoNotOptimize(buf.count);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToCharsLoop)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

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
