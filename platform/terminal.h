// The terminal back end: shows the screen cells on a tty as UTF-8 with ANSI
// colours, sending only what changed, and reads keys in raw mode. The
// terminal is put back as it was found on every way out: normal exit, the
// destructor, SIGINT/SIGTERM/SIGHUP and crashes.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/terminal_painter.h"

namespace qx {

// Carries the terminal's own modes across a hand-over: the keyboard stays raw
// from one program to the next, and the last one puts these modes back.
inline constexpr char kTerminalModesEnv[] = "QX_TERMINAL_MODES";

class TerminalConsole : public Console {
 public:
  // in_fd/out_fd: the terminal. With inherited given, its cells, cursor and
  // colours are taken over and the terminal is assumed to show them already
  // (the previous program handed over). An out_fd that is no tty (a pipe,
  // /dev/null) is taken as an 80 x 25 terminal; termios is set only on a tty.
  TerminalConsole(int in_fd, int out_fd, const Screen* inherited);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Flush() override;
  Key ReadKey(bool wait) override;
  void Beep() override;
  // Rings the bell once for a run of tones and waits each tone's duration,
  // so that the sounds keep their rhythm.
  void Tone(int hz, double ticks) override;
  void Suspend(bool handing_over) override;

  // Bytes sent to the terminal so far (for the benchmarks and tests).
  std::size_t BytesWritten() const { return bytes_written_; }

 private:
  void Activate();
  void Restore(bool handing_over);
  void Send(const std::string& bytes);
  // Looks at the terminal's size; appends what a change needs drawn to out.
  void CheckSize(std::string& out);

  int in_fd_, out_fd_;
  bool tty_in_, tty_out_;
  bool active_ = false;      // raw mode is on
  bool on_screen_ = false;   // the alternate screen shows our picture
  bool in_tones_ = false;    // inside a run of tones: the bell has rung
  bool too_small_ = false;   // the size message is showing
  int cols_ = Screen::kCols, rows_ = Screen::kRows;
  TerminalPainter painter_;
  std::string input_;        // bytes read, not yet decoded
  unsigned char erase_ = 127;  // the byte the terminal's Backspace key sends
  std::size_t bytes_written_ = 0;
};

// The console for a program running on a terminal (stdin and stdout).
std::unique_ptr<Console> OpenTerminalConsole(const Screen* inherited);

// True when stdin and stdout are both a terminal.
bool StdioIsTerminal();

// A file removed when a signal ends the program (Ctrl+C, a hang-up, SIGTERM,
// a crash) as the terminal is put back: the hand-over file, which no next
// program will read, so the suite is left as cleanly as by its own exit.
// An empty path removes nothing.
void RemoveFileOnSignal(const std::string& path);

}  // namespace qx
