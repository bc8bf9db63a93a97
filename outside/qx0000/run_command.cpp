#include "outside/qx0000/run_command.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "frame/frame.h"
#include "frame/run_program.h"
#include "outside/qx0000/menu.h"
#include "platform/program_start.h"
#include "platform/text.h"
#include "frame/context_file.h"
#include "site/program_links.h"
#include "site/help_text.h"
#include "site/terminal_context.h"

namespace qx::menu {

namespace {

// The menu carries the context but runs none of the start-up checks: it is
// where the context is made.
const ProgramTraits kMenuSpec = ProgramTraitsOf("QX0000");

std::string OwnDirectory() {
  // On an error the result is empty, which Main takes as a reason to skip the linking. The final
  // "/" counts there, since path comparison tells "/a/" from "/a".
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string() + "/";
}

}  // namespace

std::optional<RunRequest> ParseRun(const std::vector<std::string>& args, const SiteSettings& settings,
                                   std::string* error) {
  if (args.size() < 2 || args[0] != "--run") {
    *error = "usage: QX0000 [--run PROGRAM [Field=value ...]]";
    return std::nullopt;
  }
  RunRequest r;
  r.program = args[1];
  if (!IsPlainProgramName(r.program)) {
    *error = "not a program name: " + r.program;
    return std::nullopt;
  }
  if (!FillContext(settings, r.context, error)) return std::nullopt;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const auto eq = args[i].find('=');
    const std::string name = args[i].substr(0, eq);
    if (eq == std::string::npos) {
      *error = "not Field=value: " + args[i];
      return std::nullopt;
    }
    if (std::string why = ContextFieldRefusal(name, args[i].substr(eq + 1)); !why.empty()) {
      *error = why;
      return std::nullopt;
    }
    SetContextField(r.context, name, args[i].substr(eq + 1));
  }
  // A program that with CallerMode 1 opens the one template the context
  // names would otherwise return at once without a word.
  for (const ProgramTraits& p : SuitePrograms())
    if (!p.template_job.empty() && SameIgnoringCase(r.program, p.name) && r.context.CallerMode == 1 &&
        r.context.TemplateName.empty()) {
      *error = std::string(p.name) + " with CallerMode=1 " + std::string(p.template_job) +
               " the one template named by TemplateName: add TemplateName=NAME "
               "(for example TemplateName=INVPST1)";
      return std::nullopt;
    }
  return r;
}

int Main(const std::vector<std::string>& args, std::ostream& err) {
  const std::string dir = SiteDir();
  std::string error;
  const auto settings = LoadSiteSettings(dir, &error);
  if (!settings) {
    err << "QX0000: " << error << "\n(make a site with: qxsite create DIR, then QX_SITE=DIR)\n";
    return 1;
  }
  if (::chdir(settings->dir.c_str()) != 0) {
    err << "QX0000: cannot enter " << settings->dir << "\n";
    return 1;
  }
  ProgramContext probe;
  if (!FillContext(*settings, probe, &error)) {
    err << "QX0000: " << error << "\n";
    return 1;
  }
  // A terminal that starts the suite gets a context file of its own, fresh:
  // it starts at the menu (or the program asked for) whatever another
  // terminal has left. A context named in the environment is a hand-over
  // (or a file chosen by whoever started the menu) and is kept.
  if (const char* named = std::getenv(kContextEnv); !named || !*named) {
    const std::string path = TerminalContextPath(settings->dir, ::getpid());
    ::unlink(path.c_str());
    ::setenv(kContextEnv, path.c_str(), 1);
  }
  RemoveContextsOfEndedTerminals(settings->dir);
  const std::string bin = OwnDirectory();
  if (!bin.empty() && std::filesystem::path(bin) != std::filesystem::path(probe.ProgramPath))
    LinkPrograms(bin, probe.ProgramPath);
  // A site made before the help file was part of a site gets the suite's;
  // one the site has is its own. Without it the help key says there is none.
  WriteDefaultHelp(probe.ProgramPath, false);

  if (args.empty()) return RunProgram(kMenuSpec, [&] { RunMenu(*settings); });

  auto request = ParseRun(args, *settings, &error);
  if (!request) {
    err << "QX0000: " << error << "\n";
    return 2;
  }
  if (!IsProgramInstalled(request->context.ProgramPath, request->program)) {
    err << "QX0000: no program " << request->program << " in " << request->context.ProgramPath << "\n";
    return 1;
  }
  return RunProgram(kMenuSpec, [&] {
    ProgramName() = "QX0000";
    Ctx() = request->context;
    StartProgram(request->program);
  });
}

}  // namespace qx::menu
