// The posting run over 5000 items and 200 recipes (recipe costs over five
// passes, batches, the posting fields applied, the reports spooled, all in
// one update unit; then the reports printed, to a recording printer, and
// their spool removed), against reading and writing every record of the
// same inventory file twice.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frame/context.h"
#include "frame/printing.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "programs/qx0405/posting.h"

namespace {

using namespace qx;
namespace f = inventory_f;
constexpr int kItems = 5000, kRecipes = 200, kIngredients = 12;

struct Site {
  Site() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx0405-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    Ctx() = {};
    Ctx().DataPath = dir + "/";
    // A posting writes the hand-over file before it starts: the site's own.
    ::setenv("QX_CONTEXT", (dir + "/.qxcontext").c_str(), 1);
    Ctx().StoreNumber = "001";
    Ctx().PrinterCodes = "ABCDEF";
    inventory = DataFileName("QXDINVT");
    RecordFile inv = RecordFile::Open(inventory + ".orig", InventoryLayout());
    for (int i = 1; i <= kItems; ++i) {
      Record r(InventoryLayout());
      r.SetText(f::kDescription, "ITEM " + std::to_string(i));
      r.SetText(f::kCountUnit, "EA");
      r.SetSingle(f::kServingToCount, 1);
      r.SetSingle(f::kVendorPrice1, 10 + i % 7);
      r.SetSingle(f::kCountPerPurchase1, 4);
      r.SetSingle(f::kEndingPost, i % 5 == 0 ? NOT_ENTERED : static_cast<float>(i % 37));
      r.SetSingle(f::kTransInPost, i % 3);
      r.SetSingle(f::kRawWastePost, 0.25f * (i % 4));
      if (i > kItems - kRecipes) {  // the batch items
        r.SetSingle(f::kBatchesMade, 2);
        r.SetSingle(f::kBatchYield, 9);
      }
      inv.Write(i, r);
    }
    RecordFile rec = RecordFile::Open(DataFileName("QXDBRECP"), RecipeLayout());
    for (int n = 1; n <= kRecipes; ++n) {
      Record r(RecipeLayout());
      r.SetInt(recipe_f::kItem, kItems - kRecipes + n);
      r.SetSingle(recipe_f::kYield, 5);
      // Ingredients among the stock and, for a second level, earlier batch items.
      for (int j = 0; j < kIngredients; ++j) {
        const int ing = j == 0 && n > 1 ? kItems - kRecipes + n - 1 : 1 + (n * 37 + j * 101) % (kItems - kRecipes);
        r.SetInt(recipe_f::kIngredient1 + j, ing);
        r.SetInt(recipe_f::kQuantity1 + j, 250 * (j + 1));
      }
      rec.Write(n, r);
    }
  }
  ~Site() { std::filesystem::remove_all(dir); }
  void Reset() const {
    std::filesystem::copy_file(inventory + ".orig", inventory,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string dir, inventory;
};

qx0405::Session MidWeek() {
  qx0405::Session s;
  const std::string mark(1, CHECK_MARK), none(" ");
  const std::string row = none + mark + mark + none + mark + none;
  s.marks = {row, std::string(6, ' '), none + mark + "    ", row, row, row};
  s.today = 740000;
  s.post_date = 739998;
  s.store = "001";
  s.printer_codes = "ABCDEF";
  return s;
}

void BM_PostingRun(benchmark::State& state) {
  Site site;
  InstallRecordingPrinter();
  const qx0405::Session s = MidWeek();
  for (auto _ : state) {
    state.PauseTiming();
    site.Reset();
    state.ResumeTiming();
    qx0405::PostToInventory(s, [](std::string_view, std::string_view) {});
    qx0405::PrintPendingReports();
    qx0405::RestoreAndFinish(s, [](std::string_view, std::string_view) {});
  }
}
BENCHMARK(BM_PostingRun)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteInventoryTwice(benchmark::State& state) {
  Site site;
  for (auto _ : state) {
    state.PauseTiming();
    site.Reset();
    state.ResumeTiming();
    RecordFile inv = RecordFile::Open(site.inventory, InventoryLayout());
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 1; i <= inv.RecordCount(); ++i) {
        std::string bytes = inv.ReadBytes(i);
        bytes[0] = static_cast<char>('A' + pass);
        inv.Write(i, bytes);
      }
  }
}
BENCHMARK(BM_ReadAndWriteInventoryTwice)->Unit(benchmark::kMillisecond);

}  // namespace
