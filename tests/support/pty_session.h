// A real program running in a pseudo-terminal of 80 x 25 that a test drives
// step by step: type bytes, read what it drew, wait for text or for its end,
// or kill it at any moment (SIGKILL, as a power switch or `kill -9` would).
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qx::testkit {

class PtySession {
 public:
  // env: "NAME=value" to set, "NAME" to remove.
  PtySession(const std::string& program, const std::string& cwd, const std::vector<std::string>& env,
             const std::vector<std::string>& args = {}) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      for (const auto& e : env) {
        auto eq = e.find('=');
        if (eq == std::string::npos) unsetenv(e.c_str());
        else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      setenv("TERM", "xterm", 1);
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
  }
  ~PtySession() {
    if (pid_ > 0 && !ended_) Kill();
    if (fd_ >= 0) close(fd_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }

  // Reads what the program sends for about `ms` milliseconds (less when it
  // ends). False once the terminal has closed.
  bool Pump(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (open_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      int r = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
      if (r > 0) {
        char buf[4096];
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) {
          open_ = false;  // EIO: the program and its children are gone
          break;
        }
        output_.append(buf, static_cast<std::size_t>(n));
      } else if (r == 0 || left.count() <= 0) {
        break;
      }
    }
    return open_;
  }

  // Waits (reading its output) until `text` has been sent since output byte
  // `from`; false after `seconds` or when the program ended without it.
  bool WaitFor(std::string_view text, double seconds = 20, std::size_t from = 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= until || !Pump(20)) return output_.find(text, from) != std::string::npos;
    }
    return true;
  }

  // Types bytes; a program that has gone takes none.
  void Send(std::string_view bytes) {
    if (!open_) return;
    ssize_t w = write(fd_, bytes.data(), bytes.size());
    (void)w;
  }

  // True when the program is still running.
  bool Running() {
    if (ended_) return false;
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) Ended(st);
    return !ended_;
  }

  // Waits up to `seconds` for the end; the exit status, -2 when killed by a
  // signal, -1 when it is still running.
  int Wait(double seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (Running()) {
      if (std::chrono::steady_clock::now() >= until) return -1;
      if (!Pump(20)) usleep(5000);
    }
    return status_;
  }

  void Kill() {
    if (ended_ || pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int st = 0;
    waitpid(pid_, &st, 0);
    Ended(st);
  }

  // The signal that ended it, 0 for a normal exit.
  int signal() const { return signal_; }

 private:
  void Ended(int st) {
    ended_ = true;
    if (WIFEXITED(st)) {
      status_ = WEXITSTATUS(st);
    } else {
      status_ = -2;
      signal_ = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool open_ = true, ended_ = false;
  int status_ = -1, signal_ = 0;
  std::string output_;
};

}  // namespace qx::testkit
