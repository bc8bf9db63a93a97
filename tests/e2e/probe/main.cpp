// A small program of the suite's shape for the end-to-end tests and the
// hand-over benchmark. What it does is chosen by Operation in the context:
//   "SHOW"   writes probe.out (fields that arrived)
//   "EXIT"   draws its title and leaves through ExitToMenu (Operation -> SHOW)
//   "ERROR"  raises run-time error 53 at a known place (Operation -> SHOW)
//   "PRINT"  prints a three-line report on the context's printer, then ends
//   "BENCH"  draws its first screen and writes the monotonic clock (ns) to
//            the file descriptor named by QX_PROBE_FD
// With QX_PROBE_TTY set, the terminal's modes at the start and at the end of
// each run are appended to the file it names.
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "frame/context.h"
#include "frame/frame.h"
#include "frame/run_program.h"
#include "frame/printing.h"
#include "platform/console.h"
#include "platform/qxerror.h"

namespace {

void Body() {
  qx::ProgramContext& c = qx::Ctx();
  qx::Screen& s = qx::TheScreen();
  std::string op = c.Operation;
  if (op == "SHOW") {
    std::ofstream out("probe.out", std::ios::binary);
    out << "StoreNumber=" << qx::EscapeText(c.StoreNumber) << "\n"
        << "TextFg=" << qx::FormatNumber(c.TextFg) << "\n";
    return;
  }
  s.Color(static_cast<int>(c.HighlightFg), static_cast<int>(c.HighlightBg));
  s.PrintAt(1, 1, qx::CentreText("Probe"));
  qx::TheConsole().Flush();
  if (op == "BENCH") {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::string t = std::to_string(ts.tv_sec * 1000000000LL + ts.tv_nsec) + "\n";
    if (const char* fd = std::getenv("QX_PROBE_FD")) {
      ssize_t n = write(std::atoi(fd), t.data(), t.size());
      (void)n;
    }
    return;
  }
  if (op == "PRINT") {
    c.Operation = "SHOW";  // F1 on the printer screen starts the menu: this probe again
    for (const char* line : {"line one", "line two", "line three"}) qx::PrintLine(line);
    return;
  }
  c.Operation = "SHOW";
  if (op == "EXIT") qx::ExitToMenu();
  if (op == "ERROR") throw qx::QxError(qx::err::FileNotFound, 4321);
}

void NoteTerminal(const char* when) {
  const char* file = std::getenv("QX_PROBE_TTY");
  termios t{};
  if (!file || tcgetattr(STDIN_FILENO, &t) != 0) return;
  char line[96];
  std::snprintf(line, sizeof line, "%s %s iflag=%x oflag=%x lflag=%x\n", when,
                t.c_lflag & ECHO ? "echo" : "noecho", t.c_iflag, t.c_oflag, t.c_lflag);
  std::ofstream(file, std::ios::app) << line;
}

}  // namespace

int main() {
  NoteTerminal("start");
  int status = qx::RunProgram("QXPROBE", Body);
  NoteTerminal("end");
  return status;
}
