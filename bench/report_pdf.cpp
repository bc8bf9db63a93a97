// The report module's PDF against its spool file: a 1 000-page purchase-log
// review (55 lines a page under the log's ten-line heading) printed to a
// spool file and to a PDF, each through the destinations the programs use.
// Goal: the PDF in under a second, and within ten times the spool.
//
//   build/bench/bench_report_pdf
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frame/context.h"
#include "frame/frame.h"
#include "programs/qx0403/purchase_log.h"
#include "programs/qx0403/qx0403.h"
#include "report/destination.h"
#include "report/sink.h"

namespace {

using namespace qx;
namespace fs = std::filesystem;
constexpr int kPages = 1000;
constexpr int kLinesAPage = 55;  // a new page when more than 64 lines are on it

struct Dir {
  Dir() {
    std::string tmpl = (fs::temp_directory_path() / "qx-report-bench-XXXXXX").string();
    path = mkdtemp(tmpl.data());
    ProgramName() = "QX0403";
    Ctx().StoreNumber = "001";
  }
  ~Dir() { fs::remove_all(path); }
  fs::path path;
};

qx0403::Invoice Sample() {
  qx0403::Invoice inv;
  inv.vendor_name = "SYSCO FOOD SERVICES";
  inv.vendor_code = "SYS";
  inv.ap_number = "SYS0001";
  inv.number = "0000004711";
  inv.date = {"01", "02", "27"};
  inv.amount = "4283.00";
  inv.terms = "NET 30";
  inv.due = {"02", "01", "27"};
  return inv;
}

// The review, page after page, onto the destination.
void PrintReview(const std::string& destination) {
  auto printer = report::OpenDestination(destination, {"QX0403", "print", "001"});
  report::PrinterSink sink(*printer);
  const qx0403::Invoice inv = Sample();
  qx0403::PurchaseLog log(sink, inv, true);
  for (int i = 0; i < kPages * kLinesAPage; ++i)
    log.Item(i % 200 + 1, "221340", "BEEF PATTY 4OZ", 38.95f, "CS", 2, 77.90);
  log.End();
  printer->Close();
}

void Run(benchmark::State& state, const std::string& destination) {
  Dir dir;
  const std::string where = destination == "pdf" ? "pdf:" + (dir.path / "pdf").string() + "/"
                                                  : (dir.path / "QXPRINT.TXT").string();
  for (auto _ : state) {
    PrintReview(where);
    state.PauseTiming();
    fs::remove_all(dir.path / "pdf");
    fs::remove(dir.path / "QXPRINT.TXT");
    state.ResumeTiming();
  }
  state.counters["pages"] = kPages;
}

void BM_PurchaseLogReviewToSpool(benchmark::State& state) { Run(state, "spool"); }
void BM_PurchaseLogReviewToPdf(benchmark::State& state) { Run(state, "pdf"); }

BENCHMARK(BM_PurchaseLogReviewToSpool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseLogReviewToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
