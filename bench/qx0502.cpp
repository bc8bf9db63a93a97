// Batch posting over a selection of 5 000 items of a 10 000-record inventory
// file: choosing and sorting the items due, the key index over the
// selection, a page turn, and a record-number search within the selection.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frame/context.h"
#include "browse/record_browser.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0502/qx0502.h"

namespace {

using namespace qx;
constexpr int kRecords = 10000;  // every second one due weekly

struct Site {
  Site() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx0502-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    path = dir + "/QXDINVT.001";
    RecordFile f = RecordFile::Open(path, InventoryLayout());
    for (int i = 1; i <= kRecords; ++i) {
      Record r(InventoryLayout());
      r.SetText(inventory_f::kDescription, "ITEM " + std::to_string(i));
      r.SetText(inventory_f::kInterval, i % 2 ? "P" : "W");
      r.SetText(inventory_f::kFlags, std::string(1, static_cast<char>('A' + i % 7)));
      r.SetText(inventory_f::kCategory, std::string(1, static_cast<char>('A' + i % 5)));
      f.Write(i, r);
    }
  }
  ~Site() { std::filesystem::remove_all(dir); }
  std::string dir, path;
};

RecordFile Open(const Site& site) { return RecordFile::Open(site.path, PostingInventoryLayout()); }

BrowserSetup Setup(RecordFile& file, std::vector<int> selection, int key_column) {
  BrowserSetup s;
  s.file = &file;
  s.layout = &PostingInventoryLayout();
  s.columns.resize(1);
  for (int dn : {inventory_f::kDescription, inventory_f::kEndingPost, inventory_f::kTransInPost}) {
    const FieldDef* d = PostingInventoryLayout().Field(dn);
    s.columns.push_back({"COLUMN    ", 6 + 20 * (static_cast<int>(s.columns.size()) - 1), std::string(d->mask),
                         d->width, dn, d->type});
  }
  s.columns[1].label = "*DESCRIPT.";
  s.key_column = key_column;
  s.selection = std::move(selection);
  s.template_name = "INVPST2";
  return s;
}

// The browser over the week's items, drawn on the headless console, for the
// browsing loop's benchmarks (F1 hands control back after their keys).
struct Browsing {
  Site site;
  HeadlessConsole& con = InstallHeadless();
  RecordFile f = Open(site);
  RecordBrowser b{Setup(f, qx0502::ItemsDue(f, "W"), 0)};
  Browsing() { b.DrawScreen(); }
};

void BM_ItemsDue(benchmark::State& state) {
  Site site;
  RecordFile f = Open(site);
  for (auto _ : state) benchmark::DoNotOptimize(qx0502::ItemsDue(f, "W").size());
  state.counters["items"] = static_cast<double>(qx0502::ItemsDue(f, "W").size());
}
BENCHMARK(BM_ItemsDue)->Unit(benchmark::kMillisecond);

void BM_KeyIndexOverSelection(benchmark::State& state) {
  Site site;
  InstallHeadless();
  RecordFile f = Open(site);
  RecordBrowser b(Setup(f, qx0502::ItemsDue(f, "W"), 1));
  for (auto _ : state) {
    b.BuildKeyIndex();
    benchmark::DoNotOptimize(b.key_index().data());
  }
}
BENCHMARK(BM_KeyIndexOverSelection)->Unit(benchmark::kMillisecond);

// PgDn through the browsing loop, F1 handing control back after it.
void BM_PageTurn(benchmark::State& state) {
  Browsing w;
  for (auto _ : state) {
    w.con.PushKeys({keys::PgDn, keys::F1});
    benchmark::DoNotOptimize(w.b.Run());
  }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

// F8, a record number near the end of the file, Enter: found among the 5 000.
void BM_RecordNumberSearch(benchmark::State& state) {
  Browsing w;
  for (auto _ : state) {
    w.con.PushKeys({keys::F8});
    w.con.Type("9998");
    w.con.PushKeys({keys::Enter, keys::F1});
    benchmark::DoNotOptimize(w.b.Run());
  }
  state.counters["first"] = w.b.first();
}
BENCHMARK(BM_RecordNumberSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
