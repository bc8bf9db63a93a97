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

void PlainWrites(benchmark::State& state) {
  Data data;
  qx::RecordFile file = qx::RecordFile::Open(data.path, kLength);
  int generation = 0;
  for (auto _ : state) {
    ++generation;
    for (int n = 1; n <= kRecords; ++n) file.Write(n, RecordOf(generation, n));
    FlushFile(data.path);
  }
}
BENCHMARK(PlainWrites)->Unit(benchmark::kMillisecond);

void UnitWrites(benchmark::State& state) {
  Data data;
  qx::RecordFile file = qx::RecordFile::Open(data.path, kLength);
  int generation = 0;
  for (auto _ : state) {
    ++generation;
    qx::UpdateUnit unit(data.dir);
    for (int n = 1; n <= kRecords; ++n) unit.Write(file, n, RecordOf(generation, n));
    unit.Commit();
  }
}
BENCHMARK(UnitWrites)->Unit(benchmark::kMillisecond);

// The same records appended to an empty file (an invoice log, a new
// transfer): the journal holds only the old length.
void PlainAppends(benchmark::State& state) {
  Data data;
  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::truncate(data.path.c_str(), 0);
    qx::RecordFile file = qx::RecordFile::Open(data.path, kLength);
    state.ResumeTiming();
    ++generation;
    for (int n = 1; n <= kRecords; ++n) file.Write(n, RecordOf(generation, n));
    FlushFile(data.path);
  }
}
BENCHMARK(PlainAppends)->Unit(benchmark::kMillisecond);

void UnitAppends(benchmark::State& state) {
  Data data;
  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::truncate(data.path.c_str(), 0);
    qx::RecordFile file = qx::RecordFile::Open(data.path, kLength);
    state.ResumeTiming();
    ++generation;
    qx::UpdateUnit unit(data.dir);
    for (int n = 1; n <= kRecords; ++n) unit.Write(file, n, RecordOf(generation, n));
    unit.Commit();
  }
}
BENCHMARK(UnitAppends)->Unit(benchmark::kMillisecond);

}  // namespace
