// The life of a program process: context in, console up, start-up and body
// in the frame, then the exec of the next program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frame/run_program.h"

#include "frame/chain_lock.h"
#include "frame/context_file.h"
#include "frame/errortrap.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "datafiles/update_lock.h"
#include "datafiles/update_unit.h"
#include "frame/colours.h"
#include "platform/text.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/program_start.h"
#include "platform/qxerror.h"
#include "platform/terminal.h"

namespace qx {

namespace {

// Set just before the exec to the number of this process, which the next
// program keeps. Only a program that finds its own number there was handed
// the terminal with the previous picture still on it; a context file left by
// a session that was killed, or started by hand, brings fields but no picture.
constexpr const char* kHandOverEnv = "QX_HANDOVER";

bool ArrivedByHandOver() {
  const char* v = std::getenv(kHandOverEnv);
  const bool ours = v && std::to_string(::getpid()) == v;
  ::unsetenv(kHandOverEnv);
  return ours;
}

void ClosePrinterQuietly() {
  try {
    ClosePrinter();
  } catch (const QxError&) {
    // Lines go out whole, so nothing finished is lost here.
  }
}

// The notice of a wait for the data directory's lock (update_lock.h), on
// row 24 over whatever is there, which comes back when the wait is over.
void ShowBusyNotice(bool shown) {
  static std::vector<Cell> under;
  Screen& s = TheScreen();
  if (shown) {
    under = s.SaveBlock(24, 1, 1, Screen::kCols);
    const std::uint8_t attr = s.CurrentAttr();
    const int row = s.Row(), col = s.Col();
    UseBlinkingColours();
    s.PrintAt(24, 1, PadRight("Another program is updating the data files: waiting for it to finish...", Screen::kCols));
    s.SetCurrentAttr(attr);
    s.Locate(row, col);
  } else if (!under.empty()) {
    s.RestoreBlock(24, 1, 1, Screen::kCols, under);
    under.clear();
  }
  TheConsole().Flush();  // the wait reads no key, so show it now
}

}  // namespace

int RunProgram(std::string_view name, const std::function<void()>& body) {
  return RunProgram(ProgramTraitsOf(name), body);
}

int RunProgram(const ProgramTraits& spec, const std::function<void()>& body) {
  const char* path = std::getenv(kContextEnv);
  std::optional<HandOverState> from_environment = TakeContextFromEnvironment();
  HandOverState state = from_environment ? std::move(*from_environment)
                        : path && *path  ? ReadContextFile(path)
                                         : HandOverState{};
  // Ended by Ctrl+C or another signal, the suite leaves no hand-over file for
  // a later start to take up, as leaving the menu does.
  RemoveFileOnSignal(path && *path && !InstalledLauncher() ? path : "");
  Ctx() = state.context;
  // A lock the previous program of the chain held (the store's posting
  // session) is this program's now.
  TakeOverChainLock();
  const Screen* inherited = state.screen && ArrivedByHandOver() ? &*state.screen : nullptr;
  if (!StdioIsTerminal() && !std::getenv(kHeadlessEnv)) {
    // Keys come from the terminal: without one the program could only end
    // at its first prompt, so it says why at once.
    std::fprintf(stderr, "%s: needs a terminal: standard input and output are not a terminal\n",
                 std::string(spec.name).c_str());
    return 1;
  }
  if (StdioIsTerminal()) {
    InstallConsole(OpenTerminalConsole(inherited));
  } else {
    HeadlessConsole& h = InstallHeadless();
    if (inherited) h.screen() = *inherited;
  }

  int status = 0;
  std::string wrongly;  // why the program was started wrongly
  try {
    if (!RunInFrame(spec, body)) status = 1;
  } catch (const StartedWrongly& w) {
    wrongly = w.reason;
    status = 1;
  } catch (const HandOver& h) {
    if (InstalledLauncher()) throw;
    ClosePrinterQuietly();
    TheConsole().Suspend(true);
    ::setenv(kHandOverEnv, std::to_string(::getpid()).c_str(), 1);
    PassChainLockOn();
    try {
      ExecProgram(h.path);
    } catch (const QxError& e) {
      ::unsetenv(kHandOverEnv);
      TheConsole().Suspend(false);
      std::fprintf(stderr, "%s: cannot start %s (error %d)\n", std::string(spec.name).c_str(),
                   h.path.c_str(), e.number());
      return 1;
    }
  } catch (const KeysExhausted&) {
    status = 1;  // no terminal and no more keys: nothing can go on
  }
  ClosePrinterQuietly();
  TheConsole().Flush();
  TheConsole().Suspend(false);
  // Started by hand without the suite's context, the program has only
  // cleared the screen: say how it is started, once the terminal is back,
  // and end with a status a script can tell from a job done.
  if (Ctx().StartedFlag != 2) {
    std::fprintf(stderr, "%s\n", NoContextHint(spec.name).c_str());
    status = 1;
  } else if (!wrongly.empty()) {
    std::fprintf(stderr, "%s: %s\n", std::string(spec.name).c_str(), wrongly.c_str());
  }
  return status;
}

std::string NoContextHint(std::string_view program) {
  const std::string name(program);
  return name + " needs the suite's program context: start ./qx, or ./qx run " + name + " ...";
}

bool RunInFrame(const ProgramTraits& spec, const std::function<void()>& body) {
  if (!StartUp(spec)) return true;
  TheLockWait().notice = ShowBusyNotice;
  return RunTrapped([&] {
    // An update unit cut short (a kill, a power cut) is rolled back before
    // the program reads any data file. The menu does it itself and says so
    // when it fails: the error trap starts the menu, which must not fail
    // the same way again and again.
    if (Ctx().StartedFlag == 2 && spec.name != "QX0000") RecoverUpdates(Ctx().DataPath, ProgramName(), {Ctx().PayrollPath});
    body();
  });
}

bool RunInFrame(std::string_view name, const std::function<void()>& body) {
  return RunInFrame(ProgramTraitsOf(name), body);
}

}  // namespace qx
