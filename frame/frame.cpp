/*
 * Carries a program from its start-up checks to the start of the next one, with the screen helpers
 * used in between. Control leaves by exception: StartProgram passes the context to the launcher,
 * the context file or the environment and then throws HandOver, while EndStartedWrongly throws
 * StartedWrongly. Launcher and program name are function-local statics shared by the whole
 * process; the other state lives in Ctx() and TheScreen(). StartUp has to come before the body,
 * which relies on the name and context fields it sets.
 */
#include "frame/frame.h"
#include "frame/run_program.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "frame/colours.h"
#include "frame/context_file.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "platform/qxerror.h"
#include "frame/help_topics.h"

namespace qx {

namespace {

Launcher*& LauncherSlot() {
  static Launcher* launcher = nullptr;
  return launcher;
}

}  // namespace

std::string& ProgramName() {
  static std::string name;
  return name;
}

void InstallLauncher(Launcher* launcher) { LauncherSlot() = launcher; }

Launcher* InstalledLauncher() { return LauncherSlot(); }

void StartProgram(const std::string& name) {
  // Under a launcher only the form of the name is checked, so a plain name with no program file
  // behind it still ends in HandOver.
  if (Launcher* launcher = InstalledLauncher()) {
    if (!IsPlainProgramName(name)) throw QxError(err::FileNotFound, __LINE__, "not a program name");
    launcher->Start(name, Ctx());
    throw HandOver{name, {}};
  }
  // Resolved before anything is written, so a missing program raises its error while the context
  // file is untouched.
  std::string path = ResolveProgram(Ctx().ProgramPath, name);
  TheConsole().Flush();
  try {
    WriteContextFile(ContextFilePath(), Ctx(), &TheScreen());
  } catch (const QxError& e) {
    // A full disk must not strand the user at the error screen: the context
    // goes to the next program in its environment instead.
    if (e.number() != err::DiskFull || !PutContextInEnvironment(Ctx(), &TheScreen())) throw;
  }
  throw HandOver{name, path};
}

// Has no fallback to the environment as StartProgram has: a full disk reaches the caller as an
// error.
void SaveContext() {
  if (InstalledLauncher()) return;
  TheConsole().Flush();
  WriteContextFile(ContextFilePath(), Ctx(), &TheScreen());
}

void EndStartedWrongly(std::string reason) {
  TheScreen().Cls();
  throw StartedWrongly{std::move(reason)};
}

std::string NoTemplateNameReason(std::string_view program) {
  return "CallerMode 1 needs a TemplateName: ./qx run " + std::string(program) + " TemplateName=...";
}

void ExitToMenu() {
  Screen& s = TheScreen();
  UseBrightColours();
  // The eight blanks, columns 2 to 9, are filled by the eight characters printed next.
  s.PrintAt(25, 1, "\xB3        \xB3");
  s.Color(static_cast<int>(Ctx().TextFg) + 24, static_cast<int>(Ctx().TextBg));  // bright, blinking
  s.PrintAt(25, 2, "\x11-WAIT-\x10");
  UseNormalColours();
  StartProgram("QX0000");
}

std::string CentreText(std::string_view text) {
  // 80 characters give floor(-0.5) = -1, which the test below turns into no blanks.
  double n = std::floor(39.0 - static_cast<double>(text.size()) * 0.5 + 0.5);
  std::string blanks(n > 0 ? static_cast<std::size_t>(n) : 0, ' ');
  std::string out = blanks;
  out += text;
  out += blanks;
  return out;
}

void ShowTitleScreen(std::string_view title) {
  Screen& s = TheScreen();
  UseNormalColours();
  s.Cls();
  UseHighlightColours();
  s.PrintAt(1, 1, CentreText(title));
  UseNormalColours();
}

bool IsExitKey(Key k) {
  const std::string& exit_key = Ctx().ExitKey;
  if (exit_key.empty()) return k == keys::F1;
  return KeyText(k) == exit_key;
}

// With no HelpKey in the context no key asks for help, whereas the exit key falls back to F1.
bool IsHelpKey(Key k) {
  const std::string& help_key = Ctx().HelpKey;
  return !help_key.empty() && KeyText(k) == help_key;
}

void ShowWaitStatus() {
  Screen& s = TheScreen();
  s.Color(31, static_cast<int>(Ctx().TextBg));
  s.PrintAt(24, 1, "*WAIT*");
  UseNormalColours();
  TheConsole().Flush();  // the long work that follows reads no key, so show it now
}

void TellWhatHappened(std::string text) { Ctx().StatusText = std::move(text); }

bool ShowWhatHappened(int row) {
  std::string& text = Ctx().StatusText;
  if (text.empty()) return false;
  UseBrightColours();
  // Lines that would fall below the last row are dropped, and the text is emptied all the same.
  for (std::size_t at = 0; at < text.size() && row <= Screen::kRows; ++row) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string shown = text.substr(at, std::min<std::size_t>(end - at, Screen::kCols));
    shown.resize(Screen::kCols, ' ');
    TheScreen().PrintAt(row, 1, shown);
    at = end + 1;
  }
  UseNormalColours();
  text.clear();
  return true;
}

bool StartUp(const ProgramTraits& spec) {
  ProgramContext& c = Ctx();
  // Set before any check, so even a program that skips them has its name for the error log.
  ProgramName() = std::string(spec.name);
  if (!spec.startup_checks) return true;
  // Programs outside the table (the stand-ins) have no revision text.
  if (!spec.revision.empty()) c.Revision = std::string(spec.revision);
  if (c.StartedFlag != 2) {
    TheScreen().Cls();
    return false;
  }
  // The error trap is installed by the caller from here on (RunInFrame).
  TheScreen().Cls();
  if (spec.plain_function_keys) {
    // Function keys give only their key codes on this keyboard already.
    c.HelpTopic = help_topic::kTemplateSelection;
  }
  if (spec.no_window_frame) {
    c.WindowFrameFg = 0;
    c.WindowFrameBg = 0;
  }
  return true;
}

}  // namespace qx
