// The life of a program process: context in, console up, start-up and body
// in the frame, then the exec of the next program.
#include <cstdio>
#include <cstdlib>

#include "common/context_file.h"
#include "common/frame.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/program_start.h"
#include "platform/qxerror.h"
#include "platform/terminal.h"

namespace qx {

namespace {

void ClosePrinterQuietly() {
  try {
    ClosePrinter();
  } catch (const QxError&) {
    // Lines go out whole, so nothing finished is lost here.
  }
}

}  // namespace

int RunProgram(std::string_view name, const std::function<void()>& body) {
  const ProgramSpec* spec = FindProgramSpec(name);
  ProgramSpec unknown{name, ""};
  return RunProgram(spec ? *spec : unknown, body);
}

int RunProgram(const ProgramSpec& spec, const std::function<void()>& body) {
  const char* path = std::getenv(kContextEnv);
  HandOverState state = path && *path ? ReadContextFile(path) : HandOverState{};
  Ctx() = state.context;
  const Screen* inherited = state.screen ? &*state.screen : nullptr;
  if (StdioIsTerminal()) {
    InstallConsole(OpenTerminalConsole(inherited));
  } else {
    HeadlessConsole& h = InstallHeadless();
    if (inherited) h.screen() = *inherited;
  }

  int status = 0;
  try {
    if (!RunInFrame(spec, body)) status = 1;
  } catch (const HandOver& h) {
    if (InstalledLauncher()) throw;
    ClosePrinterQuietly();
    TheConsole().Suspend(true);
    try {
      ExecProgram(h.path);
    } catch (const QxError& e) {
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
  return status;
}

}  // namespace qx
