// The record browser over an inventory file: building the key index (every
// record read once) and drawing a page (a page turn).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frame/context.h"
#include "browse/record_browser.h"
#include "browse/template_file.h"
#include "datafiles/dictionary.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "bench/inventory_file.h"
#include "platform/headless.h"

namespace {

using namespace qx;
constexpr int kRecords = 2000;

BrowserSetup Setup(RecordFile& file, int key_column) {
  BrowserSetup s;
  s.file = &file;
  s.layout = &InventoryLayout();
  s.columns.resize(1);
  const struct { const char* label; int pos, dn; } cols[] = {
      {"DESCRIPT. ", 6, 1}, {"UNIT      ", 26, 17}, {"END COUNT ", 31, 80},
      {"TRANS IN  ", 42, 81}, {"TRANS OUT ", 53, 82}, {"RAW WASTE ", 64, 83}};
  for (const auto& c : cols) {
    const FieldDef* d = EditorCatalogue().Lookup(file_no::kInventory, c.dn);
    BrowserColumn col;
    SetColumnField(col, *d);
    col.label = c.label;
    col.position = c.pos;
    s.columns.push_back(col);
  }
  s.key_column = key_column;
  s.template_name = "INVPST2";
  return s;
}

// The key index over the whole file (key 1, the description), against
// reading the file as cat does, at 2 000, 20 000 and 200 000 records.
void BM_BuildKeyIndex(benchmark::State& state) {
  bench::InventoryFile site(static_cast<int>(state.range(0)));
  InstallHeadless();
  RecordFile f = RecordFile::Open(site.path, InventoryLayout());
  RecordBrowser b(Setup(f, 1));
  for (auto _ : state) {
    b.BuildKeyIndex();
    benchmark::DoNotOptimize(b.key_index().data());
  }
}
BENCHMARK(BM_BuildKeyIndex)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_CatFile(benchmark::State& state) {
  bench::InventoryFile site(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bench::CatFile(site.path));
}
BENCHMARK(BM_CatFile)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// F10 through the browsing loop (Ctrl+G hands control back after it): the
// next fifteen records read, cut and drawn.
void BM_PageTurn(benchmark::State& state) {
  bench::InventoryFile site(kRecords);
  HeadlessConsole& con = InstallHeadless();
  RecordFile f = RecordFile::Open(site.path, InventoryLayout());
  BrowserSetup setup = Setup(f, 0);
  setup.template_keys = true;
  RecordBrowser b(std::move(setup));
  b.DrawScreen();
  for (auto _ : state) {
    con.PushKeys({keys::F10, keys::Ctrl('g')});
    benchmark::DoNotOptimize(b.Run());
  }
  state.counters["first"] = b.first();
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
