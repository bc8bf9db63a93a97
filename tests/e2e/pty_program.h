// Runs a real program in a pseudo-terminal of 80 x 25, answers what it shows
// with keys, and collects every byte it sent to the terminal.
#pragma once
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace qx::testkit {

struct PtyRun {
  std::string output;  // all bytes the program wrote to the terminal
  int status = -1;     // exit status, or -1 when it had to be stopped
};

// env: "NAME=value" to set, "NAME" to remove. answers: when the output so
// far contains .first, .second is typed (each answer once, in order).
inline PtyRun RunInPty(const std::string& program, const std::string& cwd,
                       const std::vector<std::string>& env,
                       std::vector<std::pair<std::string, std::string>> answers = {}) {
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
  // A guard against a program that hangs, not a measure of speed.
  for (int idle = 0; idle < 200;) {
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
    if (next < answers.size() && run.output.find(answers[next].first) != std::string::npos) {
      ssize_t w = write(fd, answers[next].second.data(), answers[next].second.size());
      (void)w;
      ++next;
    }
  }
  int st = 0;
  if (waitpid(pid, &st, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  } else if (WIFEXITED(st)) {
    run.status = WEXITSTATUS(st);
  }
  close(fd);
  return run;
}

}  // namespace qx::testkit
