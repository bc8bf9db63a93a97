// The record browser over a 2000-record inventory file: building the key
// index (every record read once) and drawing a page (a page turn).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/recbrowser.h"
#include "common/template_file.h"
#include "datafiles/dictionary.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"

namespace {

using namespace qx;
constexpr int kRecords = 2000;

struct Site {
  Site() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx0501-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    path = dir + "/QXDINVT.001";
    RecordFile f = RecordFile::Open(path, InventoryLayout());
    for (int i = 1; i <= kRecords; ++i) {
      Record r(InventoryLayout());
      r.SetText(1, "ITEM " + std::to_string(i));
      r.SetText(17, "EA");
      for (int k = 80; k <= 83; ++k) r.SetSingle(k, i * 0.25);
      f.Write(i, r);
    }
  }
  ~Site() { std::filesystem::remove_all(dir); }
  std::string dir, path;
};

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

void BM_BuildKeyIndex(benchmark::State& state) {
  Site site;
  InstallHeadless();
  RecordFile f = RecordFile::Open(site.path, InventoryLayout());
  RecordBrowser b(Setup(f, static_cast<int>(state.range(0))));
  for (auto _ : state) {
    b.BuildKeyIndex();
    benchmark::DoNotOptimize(b.key_index().data());
  }
}
BENCHMARK(BM_BuildKeyIndex)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// F10 through the browsing loop (Ctrl+G hands control back after it): the
// next fifteen records read, cut and drawn.
void BM_PageTurn(benchmark::State& state) {
  Site site;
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
