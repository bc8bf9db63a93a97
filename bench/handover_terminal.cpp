// The hand-over as the user sees it on a terminal: from a key typed at the
// main menu to the first screen of the program it starts (and from F1 there
// to the menu's screen again), the suite running on a pseudo-terminal of
// 80 x 25 in a site of its own; against the least a hand-over costs: a key
// to a small static program that starts itself again and writes its first
// line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/monotonic_clock.h"

#ifndef QX_EXEC_REFERENCE
#define QX_EXEC_REFERENCE ""
#endif

namespace {

namespace fs = std::filesystem;

using qx::bench::NowNs;

// A program on a pseudo-terminal of its own.
class OnTerminal {
 public:
  OnTerminal(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
             bool raw) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      if (raw) {
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
      }
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      if (slave > 2) close(slave);
      close(master_);
      if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
      std::vector<std::string> a = argv, e = env;
      std::vector<char*> av, ev;
      for (auto& s : a) av.push_back(s.data());
      for (auto& s : e) ev.push_back(s.data());
      av.push_back(nullptr);
      ev.push_back(nullptr);
      execve(av[0], av.data(), ev.data());
      _exit(127);
    }
    close(slave);
  }
  ~OnTerminal() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return master_ >= 0 && pid_ > 0; }
  void Type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) < 0) {
    }
  }
  // Reads until `text` has arrived since the last call; false after 5 s.
  bool WaitFor(const std::string& text) {
    const long long give_up = NowNs() + 5'000'000'000LL;
    for (;;) {
      const auto found = seen_.find(text);
      if (found != std::string::npos) {
        seen_.erase(0, found + text.size());
        return true;
      }
      pollfd p{master_, POLLIN, 0};
      const long long left = (give_up - NowNs()) / 1'000'000;
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buf[8192];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      seen_.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
};

struct Site {
  Site() {
    std::string tmpl = (fs::temp_directory_path() / "qx-bench-terminal-XXXXXX").string();
    dir = std::string(mkdtemp(tmpl.data())) + "/site";
    const std::string command = std::string(QX_BUILD_DIR) + "/bin/qxsite create " + dir + " >/dev/null";
    made = std::system(command.c_str()) == 0;
  }
  ~Site() { fs::remove_all(fs::path(dir).parent_path()); }
  std::string dir;
  bool made = false;
};

constexpr const char* kMenuScreen = "Back-office main menu";
constexpr const char* kOrderScreen = "Order review - Store #";
constexpr const char* kF1 = "\x1bOP";

// The menu's "8" (order review, QX0204) and F1 back, one after the other:
// each is a hand-over, timed from the key to the text of the next screen.
// The next key follows a few milliseconds after the screen, as a typist's
// would (a program does some of its start-up work while it waits).
void Pause() { usleep(5000); }

void BM_MenuKeyToProgramScreen(benchmark::State& state) {
  Site site;
  if (!site.made) {
    state.SkipWithError("no site");
    return;
  }
  OnTerminal run({std::string(QX_BUILD_DIR) + "/bin/QX0000"},
                 {"TERM=xterm", "PATH=/usr/bin:/bin", "QX_SITE=" + site.dir, "QX_CONTEXT=" + site.dir + "/.qxcontext"},
                 site.dir, false);
  if (!run.ok() || !run.WaitFor(kMenuScreen)) {
    state.SkipWithError("the menu did not start");
    return;
  }
  long long there = 0, back = 0;
  for (auto _ : state) {
    const long long t0 = NowNs();
    run.Type("8");
    if (!run.WaitFor(kOrderScreen)) {
      state.SkipWithError("no order review screen");
      break;
    }
    const long long t1 = NowNs();
    Pause();
    const long long t1b = NowNs();
    run.Type(kF1);
    if (!run.WaitFor(kMenuScreen)) {
      state.SkipWithError("no menu screen");
      break;
    }
    const long long t2 = NowNs();
    Pause();
    there += t1 - t0;
    back += t2 - t1b;
    state.SetIterationTime(static_cast<double>(t1 - t0) / 1e9);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["menu_to_program_ms"] = static_cast<double>(there) / n / 1e6;
  state.counters["program_to_menu_ms"] = static_cast<double>(back) / n / 1e6;
}
BENCHMARK(BM_MenuKeyToProgramScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KeyToStaticExecFirstLine(benchmark::State& state) {
  if (std::string(QX_EXEC_REFERENCE).empty()) {
    state.SkipWithError("no reference program");
    return;
  }
  OnTerminal run({QX_EXEC_REFERENCE}, {"PATH=/usr/bin:/bin"}, "", true);
  if (!run.ok() || !run.WaitFor("first line")) {
    state.SkipWithError("the reference did not start");
    return;
  }
  for (auto _ : state) {
    const long long t0 = NowNs();
    run.Type("k");
    if (!run.WaitFor("first line")) {
      state.SkipWithError("no first line");
      break;
    }
    state.SetIterationTime(static_cast<double>(NowNs() - t0) / 1e9);
    Pause();
  }
}
BENCHMARK(BM_KeyToStaticExecFirstLine)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
