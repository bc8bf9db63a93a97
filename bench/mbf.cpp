// MBF conversion: decode and encode of singles and doubles, and decimal text
// straight to a double's 56 bits.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "datafiles/mbf.h"

namespace {

// The fixed seed gives each run, and both benchmarks that use these values, the same 1024 random
// byte patterns. The count is a power of two, so an index masked with 1023 wraps round: after 1023
// comes 0 again.
std::vector<qx::MbfSingle> Singles() {
  std::mt19937 rng(1);
  std::vector<qx::MbfSingle> v(1024);
  for (auto& s : v)
    for (auto& b : s) b = static_cast<std::uint8_t>(rng());
  return v;
}

void DecodeSingle(benchmark::State& state) {
  const auto v = Singles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qx::DecodeMbfSingle(v[i++ & 1023]));
}
BENCHMARK(DecodeSingle);

void EncodeSingle(benchmark::State& state) {
  std::vector<double> v;
  // The factor moves decoded values off the steps a 24-bit mantissa can hold, so the encoder has
  // rounding to do instead of getting back exact singles.
  for (const auto& s : Singles()) v.push_back(qx::DecodeMbfSingle(s) * 1.000001);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qx::EncodeMbfSingle(v[i++ & 1023]));
}
BENCHMARK(EncodeSingle);

void DecodeDouble(benchmark::State& state) {
  const qx::MbfDouble d = qx::MbfDoubleFromText("1234.5678");
  for (auto _ : state) benchmark::DoNotOptimize(qx::DecodeMbfDouble(d));
}
BENCHMARK(DecodeDouble);

void EncodeDouble(benchmark::State& state) {
  long double x = 1234.5678L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qx::EncodeMbfDouble(x));
    // The input changes on each pass, 1234.5678 then 1234.8178, so no result can be reused.
    x += 0.25L;
  }
}
BENCHMARK(EncodeDouble);

void DoubleFromText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qx::MbfDoubleFromText("123456.789012"));
}
BENCHMARK(DoubleFromText);

void SingleFromText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qx::MbfSingleFromText("2.675"));
}
BENCHMARK(SingleFromText);

}  // namespace
