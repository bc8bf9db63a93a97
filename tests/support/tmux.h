// End-to-end tests in a real terminal: runs a command in a detached tmux
// session of 80 x 25 on a socket of its own, sends keys, waits for text,
// captures the screen and kills the server at the end. A watchdog process
// kills it too when the test process dies (a crash, a timeout), so no server
// outlives its test. Tests that use it skip when tmux is not installed:
//   if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace qx::testkit {

class Tmux {
 public:
  static bool Available() {
    int status = -1;
    Run({"tmux", "-V"}, &status);
    return status == 0;
  }

  // argv runs directly (no shell) in cwd, with env entries "NAME=value" added.
  explicit Tmux(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                const std::string& cwd = {}) {
    // The socket lives in a directory of its own, removed with the server.
    dir_ = FreshDir("qxtmux-").string();
    socket_ = dir_ + "/socket";
    StartWatchdog();
    // The pane stays after the command ends, so the last screen can be read.
    std::vector<std::string> args = {"tmux", "-S", socket_, "-f", "/dev/null", "start-server", ";",
                                     "set-option", "-g", "remain-on-exit", "on", ";",
                                     "new-session", "-d", "-s", "qx", "-x", "80", "-y", "25"};
    if (!cwd.empty()) args.insert(args.end(), {"-c", cwd});
    for (const auto& e : env) args.insert(args.end(), {"-e", e});
    args.insert(args.end(), argv.begin(), argv.end());
    Run(args, &start_status_);
  }
  // Ends the watchdog, which kills the server and removes its socket.
  ~Tmux() {
    if (watch_fd_ >= 0) close(watch_fd_);
    if (watchdog_ > 0) waitpid(watchdog_, nullptr, 0);
  }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  bool Started() const { return start_status_ == 0; }

  // Named keys as tmux knows them: "F1", "Enter", "Escape", "Up", "BSpace", "C-c", "BTab".
  void SendKeys(const std::vector<std::string>& names) const {
    std::vector<std::string> args = {"tmux", "-S", socket_, "send-keys", "-t", "qx"};
    args.insert(args.end(), names.begin(), names.end());
    Run(args);
  }
  // Literal text, character by character as typed (UTF-8).
  void Type(const std::string& text) const { Run({"tmux", "-S", socket_, "send-keys", "-t", "qx", "-l", text}); }

  // The screen, one line per row; with colours, SGR sequences included.
  std::string Capture(bool colours = false) const {
    std::vector<std::string> args = {"tmux", "-S", socket_, "capture-pane", "-p", "-t", "qx"};
    if (colours) args.push_back("-e");
    return Run(args);
  }

  // Polls the screen until text appears (or, with present == false, is gone).
  bool WaitFor(const std::string& text, int timeout_ms = 5000, bool present = true) const {
    return Poll(timeout_ms, [&] { return (Capture().find(text) != std::string::npos) == present; });
  }
  // Polls the screen until one of the texts appears: its index, or -1.
  int WaitForOneOf(const std::vector<std::string>& texts, int timeout_ms = 5000) const {
    int found = -1;
    Poll(timeout_ms, [&] {
      const std::string screen = Capture();
      for (std::size_t i = 0; i < texts.size() && found < 0; ++i)
        if (screen.find(texts[i]) != std::string::npos) found = static_cast<int>(i);
      return found >= 0;
    });
    return found;
  }
  // Waits for the command to end; its exit status, or -1 when it did not end.
  int WaitExit(int timeout_ms = 5000) const {
    int status = -1;
    Poll(timeout_ms, [&] {
      std::string s = Run({"tmux", "-S", socket_, "display-message", "-p", "-t", "qx",
                           "#{pane_dead} #{pane_dead_status}"});
      if (s.rfind("1 ", 0) != 0) return false;
      status = std::atoi(s.c_str() + 2);
      return true;
    });
    return status;
  }
  // The process the pane runs (the command itself: tmux starts it without a
  // shell), -1 when there is none.
  pid_t PanePid() const {
    const std::string s = Run({"tmux", "-S", socket_, "display-message", "-p", "-t", "qx", "#{pane_pid}"});
    const int pid = std::atoi(s.c_str());
    return pid > 0 ? pid : -1;
  }
  // The pane's terminal device ("/dev/pts/7").
  std::string PaneTty() const {
    std::string s = Run({"tmux", "-S", socket_, "display-message", "-p", "-t", "qx", "#{pane_tty}"});
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  void Resize(int cols, int rows) const {
    Run({"tmux", "-S", socket_, "resize-window", "-t", "qx", "-x", std::to_string(cols), "-y",
         std::to_string(rows)});
  }

  // Runs a program without a shell and returns its standard output.
  static std::string Run(const std::vector<std::string>& args, int* status = nullptr) {
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int st = 0;
    if (pid > 0) waitpid(pid, &st, 0);
    if (status) *status = pid > 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return text;
  }

 private:
  // A child that waits for the end of a pipe only this object writes to: the
  // end comes with the destructor or with the death of the test process.
  void StartWatchdog() {
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) return;
    const char* kill_argv[] = {"tmux", "-S", socket_.c_str(), "kill-server", nullptr};
    pid_t pid = fork();
    if (pid == 0) {
      dup2(p[0], 0);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      close_range(3, ~0U, 0);  // the test's other pipes and terminals
      char c;
      while (read(0, &c, 1) != 0) {
      }
      pid_t killer = fork();
      if (killer == 0) {
        execvp(kill_argv[0], const_cast<char**>(kill_argv));
        _exit(127);
      }
      if (killer > 0) waitpid(killer, nullptr, 0);
      unlink(socket_.c_str());
      rmdir(dir_.c_str());
      _exit(0);
    }
    close(p[0]);
    if (pid < 0) {
      close(p[1]);
      return;
    }
    watchdog_ = pid;
    watch_fd_ = p[1];
  }

  template <typename F>
  static bool Poll(int timeout_ms, F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::string dir_, socket_;
  int start_status_ = -1;
  pid_t watchdog_ = -1;
  int watch_fd_ = -1;
};

// One process, watched from before it is killed until it has ended (its
// descriptors closed, the locks they held dropped), whoever its parent is: a
// process descriptor, which a number used again by another process cannot
// fool.
class ProcessWatch {
 public:
  explicit ProcessWatch(pid_t pid) : fd_(pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1) {}
  ~ProcessWatch() {
    if (fd_ >= 0) close(fd_);
  }
  ProcessWatch(const ProcessWatch&) = delete;
  ProcessWatch& operator=(const ProcessWatch&) = delete;

  bool Watching() const { return fd_ >= 0; }
  // Waits for the end; false when it has not come within the time.
  bool WaitEnded(int timeout_ms) const {
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
      const int r = poll(&p, 1, timeout_ms);
      if (r < 0 && errno == EINTR) continue;
      return r > 0;
    }
  }

 private:
  int fd_;
};

}  // namespace qx::testkit
