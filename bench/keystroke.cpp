// What one keystroke in a field costs on a terminal: the bytes the terminal
// console sends for it. Keys come through a pipe, output goes to /dev/null.
#include <benchmark/benchmark.h>

#include "bench/piped_terminal.h"
#include "screen/inkey.h"

namespace {

constexpr int kFieldLength = 20;

void BM_KeystrokeInField(benchmark::State& state) {
  qx::bench::PipedTerminal piped;
  if (!piped.ready()) {
    state.SkipWithError("no pipe");
    return;
  }
  qx::TerminalConsole& term = piped.term();

  // A full screen behind the field, already shown.
  qx::TheScreen().Color(7, 1);
  qx::TheScreen().Cls();
  for (int r = 1; r <= 24; ++r) qx::TheScreen().PrintAt(r, 1, std::string(80, static_cast<char>('A' + r)));
  term.Flush();

  const std::string typed = "abcdefghijklmnopqrst";  // fills the field: entry ends by itself
  std::size_t bytes = 0, fields = 0;
  for (auto _ : state) {
    if (!piped.Type(typed)) break;
    const std::size_t before = term.BytesWritten();
    qx::InkeyResult r = qx::INKEY("Vendor name.......... ", qx::PositionCode(4, 1), kFieldLength);
    benchmark::DoNotOptimize(r);
    term.Flush();
    bytes += term.BytesWritten() - before;
    ++fields;
  }
  state.counters["bytes_per_key"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(fields * kFieldLength));
  state.counters["bytes_per_field"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(fields));
}
BENCHMARK(BM_KeystrokeInField);

}  // namespace
