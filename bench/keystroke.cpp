// What one keystroke in a field costs on a terminal: the bytes the terminal
// console sends for it. Keys come through a pipe, output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "common/context.h"
#include "common/inkey.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace {

constexpr int kFieldLength = 20;

void BM_KeystrokeInField(benchmark::State& state) {
  int keys_pipe[2];
  if (pipe(keys_pipe) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  const int out = open("/dev/null", O_WRONLY);
  auto owned = std::make_unique<qx::TerminalConsole>(keys_pipe[0], out, nullptr);
  qx::TerminalConsole& term = *owned;
  qx::InstallConsole(std::move(owned));
  qx::ProgramContext& c = qx::Ctx();
  c.TextFg = 7, c.TextBg = 1, c.HighlightFg = 15, c.HighlightBg = 4;

  // A full screen behind the field, already shown.
  qx::TheScreen().Color(7, 1);
  qx::TheScreen().Cls();
  for (int r = 1; r <= 24; ++r) qx::TheScreen().PrintAt(r, 1, std::string(80, static_cast<char>('A' + r)));
  term.Flush();

  const std::string typed = "abcdefghijklmnopqrst";  // fills the field: entry ends by itself
  std::size_t bytes = 0, fields = 0;
  for (auto _ : state) {
    if (write(keys_pipe[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) break;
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
  qx::InstallConsole(nullptr);
  close(keys_pipe[0]);
  close(keys_pipe[1]);
  close(out);
}
BENCHMARK(BM_KeystrokeInField);

}  // namespace
