// Bytes and time of the terminal output: one changed cell (a keystroke in a
// field) and a full repaint of a busy screen, written to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/terminal.h"
#include "platform/terminal_painter.h"

namespace {

using qx::Screen;
using qx::TerminalConsole;

// A screen like the suite's: a title bar, a framed window, text in several colours.
void DrawBusyScreen(Screen& s, int variant) {
  s.Color(7, 1);
  s.Cls();
  s.Color(15, 4);
  s.PrintAt(1, 1, std::string(80, ' '));
  s.PrintAt(1, 30, variant ? "PURCHASE LOG" : "VENDOR FILE");
  for (int r = 3; r <= 24; ++r) {
    s.Color(variant ? 14 : 11, variant ? 3 : 2);
    s.PrintAt(r, 2, "\xba");
    s.Color(r % 2 ? 0 : 15, 7);
    for (int c = 0; c < 38; ++c) s.Print(std::string(1, static_cast<char>('A' + (r + c + variant) % 26)));
    s.Color(12, 0);
    s.Print(" 1,234.56 \xfb ");
    s.Color(variant ? 14 : 11, variant ? 3 : 2);
    s.PrintAt(r, 79, "\xba");
  }
}

struct Output {
  int fd = open("/dev/null", O_RDWR);
  ~Output() { close(fd); }
};

// The busy screen on the terminal, then `change` and a flush per iteration;
// counts the bytes a flush sends.
template <typename Change>
void MeasureFlushes(benchmark::State& state, Change change) {
  Output out;
  TerminalConsole con(out.fd, out.fd, nullptr);
  DrawBusyScreen(con.screen(), 0);
  con.Flush();
  std::size_t before = con.BytesWritten();
  int i = 0;
  for (auto _ : state) {
    change(con.screen(), ++i);
    con.Flush();
  }
  state.counters["bytes_per_flush"] =
      static_cast<double>(con.BytesWritten() - before) / static_cast<double>(state.iterations());
}

void BM_OneCellChange(benchmark::State& state) {
  MeasureFlushes(state, [](Screen& s, int i) {
    s.Color(0, 7);
    s.PrintAt(10, 20, (i & 1) ? "X" : "Y");
  });
}
BENCHMARK(BM_OneCellChange);

void BM_FullRepaint(benchmark::State& state) {
  MeasureFlushes(state, [](Screen& s, int i) { DrawBusyScreen(s, i & 1); });
}
BENCHMARK(BM_FullRepaint);

// Every cell drawn, as after a resize or on a terminal that lost its picture.
void BM_EveryCellRedrawn(benchmark::State& state) {
  Output out;
  Screen s;
  DrawBusyScreen(s, 0);
  qx::TerminalPainter painter;
  std::size_t bytes = 0;
  for (auto _ : state) {
    painter.Invalidate();
    std::string b = painter.Paint(s);
    bytes += b.size();
    benchmark::DoNotOptimize(write(out.fd, b.data(), b.size()));
  }
  state.counters["bytes_per_flush"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EveryCellRedrawn);

void BM_NothingChanged(benchmark::State& state) {
  Output out;
  TerminalConsole con(out.fd, out.fd, nullptr);
  DrawBusyScreen(con.screen(), 0);
  con.Flush();
  for (auto _ : state) con.Flush();
}
BENCHMARK(BM_NothingChanged);

}  // namespace
