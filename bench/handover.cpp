// Hand-over from one program to the next: from StartProgram (context and
// screen written, exec) to the first screen of the started program, which
// loads the context and draws, against fork and exec of /bin/true.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/monotonic_clock.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "frame/run_program.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/program_start.h"

#ifndef QX_PROBE
#define QX_PROBE ""  // built without the tests: no program to hand over to
#endif

namespace {

namespace fs = std::filesystem;

using qx::bench::NowNs;

// One hand-over in a child process; returns nanoseconds, or -1.
long long OneHandOver(const std::string& program_dir, const std::string& context_file) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);  // no terminal: the next program draws on a headless console
    setenv(qx::kHeadlessEnv, "1", 1);
    setenv("QX_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
    setenv("QX_CONTEXT", context_file.c_str(), 1);
    qx::InstallHeadless();
    qx::Ctx().StartedFlag = 2;
    qx::Ctx().ProgramPath = program_dir;
    qx::Ctx().Operation = "BENCH";
    qx::TheScreen().PrintAt(25, 1, "\xB3\x11-WAIT-\x10\xB3");
    std::string t0 = std::to_string(NowNs()) + "\n";
    if (write(fds[1], t0.data(), t0.size()) < 0) _exit(1);
    try {
      qx::StartProgram("qxprobe");
    } catch (const qx::HandOver& h) {
      try {
        qx::ExecProgram(h.path);
      } catch (...) {
      }
    } catch (...) {
    }
    _exit(1);
  }
  close(fds[1]);
  std::string got;
  char buf[128];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  auto nl = got.find('\n');
  if (nl == std::string::npos || nl + 1 >= got.size()) return -1;
  return std::atoll(got.c_str() + nl + 1) - std::atoll(got.c_str());
}

void HandOverTo(benchmark::State& state, const fs::path& context_dir) {
  if (std::string(QX_PROBE).empty()) {
    state.SkipWithError("built without the tests (QX_TESTS=OFF)");
    return;
  }
  fs::path program_dir = fs::path(QX_PROBE).parent_path();
  fs::create_directories(context_dir);
  std::string context_file = (context_dir / "context").string();
  for (auto _ : state) {
    long long ns = OneHandOver(program_dir.string() + "/", context_file);
    if (ns < 0) {
      state.SkipWithError("the next program did not start");
      break;
    }
    state.SetIterationTime(static_cast<double>(ns) / 1e9);
  }
  fs::remove_all(context_dir);
}

// The context file in the temporary directory and in a site directory under
// the build tree (fsync on the disk that holds the data).
void BM_HandOverTmp(benchmark::State& state) {
  HandOverTo(state, fs::temp_directory_path() / ("qx-bench-" + std::to_string(getpid())));
}
void BM_HandOverSiteDir(benchmark::State& state) {
  HandOverTo(state, fs::path(QX_PROBE).parent_path() / "bench-site");
}
// The reference, in the same run: fork, then exec of /bin/true until it has
// ended (measured like a hand-over: from before the exec).
void BM_ForkExecTrue(benchmark::State& state) {
  for (auto _ : state) {
    const long long t0 = NowNs();
    pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/true", "true", static_cast<char*>(nullptr));
      _exit(1);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    state.SetIterationTime(static_cast<double>(NowNs() - t0) / 1e9);
  }
}
BENCHMARK(BM_ForkExecTrue)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOverTmp)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOverSiteDir)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
