// The program frame: identity, start-up sequence, hand-over to the next
// program, the exit to the menu and the small helpers every program carries.
//
// A program's main.cpp is one line (the runner is frame/run_program.h):
//
//   int main() { return qx::RunProgram("QX0501", qx0501::Main); }
//
// RunProgram loads the context named by QX_CONTEXT, opens the terminal (or a
// headless console when stdio is no tty and QX_HEADLESS is set; without it the
// program says it needs a terminal), runs the start-up sequence and the
// body inside the error trap, and on a hand-over writes the context with the
// screen cells and execs the next program.
//
// A program outside the table (a stand-in) gives its own ProgramTraits, e.g. the menu,
// which sets the context up and so checks nothing:
//
//   RunProgram(qx::ProgramTraits{"QX0000", "", false}, Menu);
//
// Hand-over. StartProgram never returns: it finds the program file, writes the
// context and the screen cells to the context file, and throws HandOver, so
// the stack unwinds to RunProgram (which execs) and every open file of the
// program is closed by its owner on the way: that is the "close all files" of
// every exit. Never swallow HandOver in a catch (...) block.
//
// Tests. Bodies run in-process on the headless console. Install a Launcher
// (the tests' TestLauncher records the program name and a copy of the
// context): StartProgram then throws HandOver without looking for the file,
// so the test catches it:
//
//   InstallHeadless().PushKeys({keys::F1});
//   TestLauncher launcher;
//   EXPECT_THROW(RunInFrame("QX0404", body), HandOver);
//   EXPECT_EQ(launcher.last().program, "QX0000");
//
// Reset between tests: Ctx() = {}, ProgramName().clear(), the chain lock
// dropped (the tests' TestLauncher does all three when it is created).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/context.h"
#include "frame/programs.h"
#include "platform/key.h"

namespace qx {

// The program-wide name of the running program (written to the error log).
std::string& ProgramName();

// Thrown by StartProgram; caught by RunProgram, which performs the exec.
struct HandOver {
  std::string program;  // the name as given to StartProgram
  std::string path;     // the resolved file; empty under an installed Launcher
};

// Ends the running program and starts ProgramPath + name with the context
// unchanged. A name that is not plain, or no such program: QxError(53).
[[noreturn]] void StartProgram(const std::string& name);

// Thrown by EndStartedWrongly, past the error trap; RunProgram ends the
// program with status 1 and the reason on standard error.
struct StartedWrongly {
  std::string reason;
};
// Ends a program whose context lacks what its job needs (QX0501 or QX0502
// in mode 1 without a TemplateName): the screen is cleared, no file is
// touched and no program follows, so the script that started it can tell.
[[noreturn]] void EndStartedWrongly(std::string reason);
// The reason of QX0501 and QX0502 started in mode 1 without a template.
std::string NoTemplateNameReason(std::string_view program);

// Writes the context file now, as StartProgram would hand it on, so that a
// program ended before its hand-over (killed, or its printer left with F1)
// leaves the context as it stands. Nothing under an installed Launcher.
void SaveContext();

// Leaves for the main menu: |<-WAIT->| on row 25 (box bright, text bright and
// blinking; it stays on the screen while the menu loads), then QX0000.
[[noreturn]] void ExitToMenu();

// Blanks + text + blanks; each run is 39 - LEN/2 blanks, a half rounded up
// (a 17-character title gets 31 blanks each side), none below zero.
std::string CentreText(std::string_view text);

// A fresh screen: cleared in the normal colours, the title centred on row 1
// in the highlight colours, the normal colours active again.
void ShowTitleScreen(std::string_view title);

// The key is ExitKey (F1 when the context names none) / HelpKey.
bool IsExitKey(Key k);
bool IsHelpKey(Key k);

// "*WAIT*" at row 24, column 1 in colour 31 on TextBg, then the normal colours;
// shown on the terminal at once.
void ShowWaitStatus();

// What a job did, said on a row its screen does not use. The text is kept in
// the context (StatusText) until a screen shows it, so that a job that ends
// by starting another program (an invoice posted, the accounts saved, a
// report printed) is told by the next program's screen.
void TellWhatHappened(std::string text);
// Shows the text a job left at `row` (bright, from column 1, the rest of the
// row blanked; a second line, after a line feed, on the row below) and
// empties it; false when there was none.
bool ShowWhatHappened(int row);

// The start-up sequence for a program of these traits. Returns false when the program must end at
// once (StartedFlag != 2: the screen has been cleared, no file touched).
bool StartUp(const ProgramTraits& spec);

// Where StartProgram hands over. With none installed it is the real one:
// the context file and the exec of the program file. Tests install their own
// (see above), which records the start in-process.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Takes the start of a program with a plain name; StartProgram then
  // throws HandOver without looking for the file.
  virtual void Start(const std::string& program, const ProgramContext& ctx) = 0;
};
// Installs `launcher` (nullptr: the real exec again). The caller keeps it.
void InstallLauncher(Launcher* launcher);
// The installed launcher, or nullptr when StartProgram really execs.
Launcher* InstalledLauncher();

}  // namespace qx
