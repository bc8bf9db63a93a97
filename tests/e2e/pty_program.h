// Runs a real program in a pseudo-terminal of 80 x 25, answers what it shows
// with keys, and collects every byte it sent to the terminal.
#pragma once
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qx::testkit {

struct PtyRun {
  std::string output;  // all bytes the program wrote to the terminal
  int status = -1;     // exit status, or -1 when it had to be stopped
};

// When the output so far contains `seen`, the keys `answer()` returns are
// typed (answer may also change the world, e.g. bring a printer back).
struct Answer {
  std::string seen;
  std::function<std::string()> answer;
  Answer(std::string s, std::string keys) : seen(std::move(s)), answer([keys] { return keys; }) {}
  Answer(std::string s, std::function<std::string()> f) : seen(std::move(s)), answer(std::move(f)) {}
};

// env: "NAME=value" to set, "NAME" to remove. Answers are given once each, in
// order.
inline PtyRun RunInPty(const std::string& program, const std::string& cwd,
                       const std::vector<std::string>& env, std::vector<Answer> answers = {}) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int fd = -1;
  pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    for (const auto& e : env) {
      auto eq = e.find('=');
      if (eq == std::string::npos) unsetenv(e.c_str());
      else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    setenv("TERM", "xterm", 1);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execv(program.c_str(), argv);
    _exit(127);
  }
  PtyRun run;
  if (pid < 0) return run;
  std::size_t next = 0;
  // Guards against a program that hangs, not a measure of speed: 10 s
  // without output, 60 s in all.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int idle = 0; idle < 200 && std::chrono::steady_clock::now() < give_up;) {
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, 50);
    if (r > 0) {
      char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;  // EIO: the program and its children are gone
      run.output.append(buf, static_cast<std::size_t>(n));
      idle = 0;
    } else {
      ++idle;
    }
    if (next < answers.size() && run.output.find(answers[next].seen) != std::string::npos) {
      std::string keys = answers[next].answer();
      ssize_t w = write(fd, keys.data(), keys.size());
      (void)w;
      ++next;
    }
  }
  // The terminal closes a moment before the program has ended.
  int st = 0;
  pid_t done = 0;
  for (int i = 0; i < 500 && (done = waitpid(pid, &st, WNOHANG)) == 0; ++i) usleep(10000);
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  } else if (done == pid && WIFEXITED(st)) {
    run.status = WEXITSTATUS(st);
  }
  close(fd);
  return run;
}

}  // namespace qx::testkit
