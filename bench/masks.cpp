// Formatting values through print masks, as every screen and report does.
#include <benchmark/benchmark.h>

#include "datafiles/masks.h"

namespace {

void NumberMask(benchmark::State& state) {
  float x = 2.675f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qx::FormatUsing("#####.##", {x}));
    x += 1.25f;
  }
}
BENCHMARK(NumberMask);

void TextMask(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qx::FormatUsing("\\                \\", {"Tomatoes, diced"}));
}
BENCHMARK(TextMask);

// One line of a report: several values through one mask.
void ReportLine(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(qx::FormatUsing("\\                \\ \\\\ ####.## $$#,###.## ###,",
                                             {"Tomatoes, diced", "CS", 12.5f, 1234.56, 7}));
}
BENCHMARK(ReportLine);

}  // namespace
