// The posting run over 50 000 items and 2 000 recipes (recipe costs over
// five passes, batches, the posting fields applied, the reports spooled, all
// in one update unit; then the reports printed, to a recording printer, and
// their spool removed), against the inventory file read whole and written
// whole twice, each write flushed (a durable posting writes the old bytes to
// the journal and the new ones to the file). The posting's counters: the
// memory it took at its peak above what the process held before, and the
// inventory file's size. The site lives in the temporary directory: run it
// where that is on the disk that holds the data.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/context.h"
#include "frame/printing.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "programs/qx0405/posting.h"

namespace {

using namespace qx;
namespace f = inventory_f;
constexpr int kItems = 50000, kRecipes = 2000, kIngredients = 12;
// A recipe names records by 16-bit numbers: the batch items and their
// ingredients lie below 32768.
constexpr int kBatchFirst = 30000;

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
      if (i > kBatchFirst && i <= kBatchFirst + kRecipes) {  // the batch items
        r.SetSingle(f::kBatchesMade, 2);
        r.SetSingle(f::kBatchYield, 9);
      }
      inv.Write(i, r);
    }
    RecordFile rec = RecordFile::Open(DataFileName("QXDBRECP"), RecipeLayout());
    for (int n = 1; n <= kRecipes; ++n) {
      Record r(RecipeLayout());
      r.SetInt(recipe_f::kItem, kBatchFirst + n);
      r.SetSingle(recipe_f::kYield, 5);
      // Ingredients among the stock and, for a second level, earlier batch items.
      for (int j = 0; j < kIngredients; ++j) {
        const int ing = j == 0 && n > 1 ? kBatchFirst + n - 1 : 1 + (n * 37 + j * 101) % kBatchFirst;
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

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const std::string& name) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  return 0;
}

// The process's peak resident memory starts again from what it holds now.
long ResetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKb("VmRSS");
}

void BM_PostingRun(benchmark::State& state) {
  Site site;
  const qx0405::Session s = MidWeek();
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    site.Reset();
    // A fresh one (what the last run printed goes), with room for what this
    // one prints, as a printer's own memory would be.
    InstallRecordingPrinter().Reserve(std::size_t{8} << 20);
    const long before = ResetPeak();
    state.ResumeTiming();
    qx0405::PostToInventory(s, [](std::string_view, std::string_view) {});
    qx0405::PrintPendingReports();
    qx0405::RestoreAndFinish(s, [](std::string_view, std::string_view) {});
    state.PauseTiming();
    peak = std::max(peak, StatusKb("VmHWM") - before);
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(site.inventory)) / (1 << 20);
}
BENCHMARK(BM_PostingRun)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteInventoryTwice(benchmark::State& state) {
  Site site;
  for (auto _ : state) {
    state.PauseTiming();
    site.Reset();
    state.ResumeTiming();
    const int fd = ::open(site.inventory.c_str(), O_RDWR | O_CLOEXEC);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(site.inventory));
    std::string bytes(size, '\0');
    for (int pass = 0; pass < 2; ++pass) {
      if (::pread(fd, bytes.data(), size, 0) != static_cast<ssize_t>(size)) abort();
      bytes[0] = static_cast<char>('A' + pass);
      if (::pwrite(fd, bytes.data(), size, 0) != static_cast<ssize_t>(size)) abort();
      ::fdatasync(fd);
    }
    ::close(fd);
  }
}
BENCHMARK(BM_ReadAndWriteInventoryTwice)->Unit(benchmark::kMillisecond);

}  // namespace
