// A posting-sized batch: 5 000 inventory-sized records (380 bytes) rewritten
// through an update unit, against the same writes made plainly, each ending
// with the file flushed to disk. The file lives in the current directory
// (run it from a directory on the disk that holds the data, not /tmp when
// that is a memory file system).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 5000;
constexpr int kLength = 380;

// A data directory with an inventory file of kRecords records.
struct Data {
  Data() {
    dir = (fs::current_path() / ("bench-update-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    path = dir + "/QXDINVT.001";
    std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(kRecords) * kLength, ' ');
  }
  ~Data() { fs::remove_all(dir); }
  std::string dir, path;
};

std::string RecordOf(int generation, int n) {
  std::string r = std::to_string(generation) + ":" + std::to_string(n);
  r.resize(kLength, '#');
  return r;
}

void FlushFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ::fdatasync(fd);
  ::close(fd);
}

// The records of a new generation written to `file`: plainly, then the file
// flushed, or through an update unit that commits.
void WriteGeneration(const Data& data, qx::RecordFile& file, int generation, bool through_unit) {
  if (!through_unit) {
    for (int n = 1; n <= kRecords; ++n) file.Write(n, RecordOf(generation, n));
    FlushFile(data.path);
    return;
  }
  qx::UpdateUnit unit(data.dir);
  for (int n = 1; n <= kRecords; ++n) unit.Write(file, n, RecordOf(generation, n));
  unit.Commit();
}

// Every record of the file rewritten.
void Rewrites(benchmark::State& state, bool through_unit) {
  Data data;
  qx::RecordFile file = qx::RecordFile::Open(data.path, kLength);
  int generation = 0;
  for (auto _ : state) WriteGeneration(data, file, ++generation, through_unit);
}

// The same records appended to an empty file (an invoice log, a new
// transfer): the journal holds only the old length.
void Appends(benchmark::State& state, bool through_unit) {
  Data data;
  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::truncate(data.path.c_str(), 0);
    qx::RecordFile file = qx::RecordFile::Open(data.path, kLength);
    state.ResumeTiming();
    WriteGeneration(data, file, ++generation, through_unit);
  }
}

void PlainWrites(benchmark::State& state) { Rewrites(state, false); }
BENCHMARK(PlainWrites)->Unit(benchmark::kMillisecond);
void UnitWrites(benchmark::State& state) { Rewrites(state, true); }
BENCHMARK(UnitWrites)->Unit(benchmark::kMillisecond);
void PlainAppends(benchmark::State& state) { Appends(state, false); }
BENCHMARK(PlainAppends)->Unit(benchmark::kMillisecond);
void UnitAppends(benchmark::State& state) { Appends(state, true); }
BENCHMARK(UnitAppends)->Unit(benchmark::kMillisecond);

}  // namespace
