// The terminal console installed with its keys read from a pipe (the
// benchmark types into the other end) and its output going to /dev/null,
// in the suite's usual colours; put away again when it goes.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "frame/context.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace qx::bench {

class PipedTerminal {
 public:
  PipedTerminal() {
    if (pipe(keys_) != 0) return;
    out_ = open("/dev/null", O_WRONLY);
    auto owned = std::make_unique<TerminalConsole>(keys_[0], out_, nullptr);
    term_ = owned.get();
    InstallConsole(std::move(owned));
    ProgramContext& c = Ctx();
    c.TextFg = 7, c.TextBg = 1, c.HighlightFg = 15, c.HighlightBg = 4;
  }
  ~PipedTerminal() {
    if (!term_) return;
    InstallConsole(nullptr);
    close(keys_[0]);
    close(keys_[1]);
    close(out_);
  }
  PipedTerminal(const PipedTerminal&) = delete;
  PipedTerminal& operator=(const PipedTerminal&) = delete;

  // False when there was no pipe to make.
  bool ready() const { return term_ != nullptr; }
  TerminalConsole& term() { return *term_; }
  // The keys wait in the pipe for the program to read them.
  bool Type(const std::string& keys) {
    return write(keys_[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

 private:
  int keys_[2] = {-1, -1};
  int out_ = -1;
  TerminalConsole* term_ = nullptr;
};

}  // namespace qx::bench
