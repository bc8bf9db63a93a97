// Runs a real program in a pseudo-terminal of 80 x 25 to its end, answers
// what it shows with keys, and collects every byte it sent to the terminal.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/pty_session.h"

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
// order. args: the program's arguments.
inline PtyRun RunInPty(const std::string& program, const std::string& cwd,
                       const std::vector<std::string>& env, std::vector<Answer> answers = {},
                       const std::vector<std::string>& args = {}) {
  PtyRun run;
  PtySession pty(program, cwd, env, args);
  if (!pty.started()) return run;
  std::size_t next = 0;
  // Guards against a program that hangs, not a measure of speed: 10 s
  // without output, 60 s in all.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int idle = 0; idle < 200 && std::chrono::steady_clock::now() < give_up;) {
    const std::size_t had = pty.output().size();
    const bool open = pty.Pump(50);
    idle = pty.output().size() == had ? idle + 1 : 0;
    if (next < answers.size() && pty.output().find(answers[next].seen) != std::string::npos) {
      pty.Send(answers[next].answer());
      ++next;
    }
    if (!open) break;  // the program and its children are gone
  }
  // The terminal closes a moment before the program has ended.
  const int status = pty.Wait(5);
  if (status == -1) pty.Kill();
  run.status = status < 0 ? -1 : status;
  run.output = pty.output();
  return run;
}

}  // namespace qx::testkit
