// A demo site made by the site tool in a temporary directory, for the real
// programs in a terminal: root/site is the site, root/prog a program
// directory (built programs linked in, the probe in the place of others) and
// root/context the context file that starts them; or the built menu on the
// site.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/context_file.h"
#include "platform/key.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace qx::testkit {

// The context the menu hands a program of store 001 with these data and
// program directories.
inline ProgramContext MenuHandOver(const std::filesystem::path& data, const std::filesystem::path& prog) {
  ProgramContext ctx;
  ctx.StartedFlag = 2;
  ctx.DataPath = data.string() + "/";
  ctx.ProgramPath = prog.string() + "/";
  ctx.StoreNumber = "001";
  ctx.ExitKey = KeyText(keys::F1);
  return ctx;
}

class TerminalSite {
 public:
  // Why the real programs cannot run here ("" when they can): tmux, the site
  // tool and `programs` must be there.
  static std::string Missing(std::initializer_list<const char*> programs) {
    if (!Tmux::Available()) return "tmux not installed";
    const std::filesystem::path bin(QX_BIN_DIR);
    if (!std::filesystem::exists(bin / "qxsite")) return "qxsite not built";
    for (const char* p : programs)
      if (!std::filesystem::exists(bin / p)) return std::string(p) + " not built";
    return "";
  }

  // Makes the site with `qxsite create` and these options; false when the
  // tool fails.
  bool Create(const std::vector<std::string>& options = {"--store", "001"}) const {
    std::vector<std::string> args = {(std::filesystem::path(QX_BIN_DIR) / "qxsite").string(), "create",
                                     site.string()};
    args.insert(args.end(), options.begin(), options.end());
    int status = -1;
    Tmux::Run(args, &status);
    std::filesystem::create_directories(prog);
    return status == 0;
  }

  // The built `program` in the program directory, or the probe in its place.
  void Link(const std::string& program) const {
    std::filesystem::create_symlink(std::filesystem::path(QX_BIN_DIR) / program, prog / program);
  }
  void Probe(const std::string& program) const { std::filesystem::create_symlink(QX_PROBE, prog / program); }

  // The context the menu hands a program of store 001 (a test adds the
  // fields its run needs), and writing it to the context file.
  ProgramContext Context() const { return MenuHandOver(data, prog); }
  void WriteContext(const ProgramContext& ctx) const { WriteContextFile(context, ctx, nullptr); }

  // `program` of the program directory started with the context file, in
  // `cwd` (the root unless named).
  Tmux Start(const std::string& program, const std::filesystem::path& cwd = {}) const {
    return Tmux({(prog / program).string()}, {"QX_CONTEXT=" + context}, (cwd.empty() ? root : cwd).string());
  }

  // The built main menu on the site, as `./qx` starts it: the site named in
  // the environment, the context file in the site directory.
  std::vector<std::string> MenuEnvironment() const {
    return {"QX_SITE=" + site.string(), "QX_CONTEXT=" + menu_context, "TERM=xterm"};
  }
  Tmux StartMenu() const {
    return Tmux({(std::filesystem::path(QX_BIN_DIR) / "QX0000").string()}, MenuEnvironment(), "/");
  }

  // What the printer spooled in the root.
  std::string Printed() const { return TempDir::Read((root / "QXPRINT.TXT").string()); }

  const TempDir tmp;
  const std::filesystem::path root = tmp.path();
  const std::filesystem::path site = root / "site";
  const std::filesystem::path data = site / "data";
  const std::filesystem::path prog = root / "prog";
  const std::string context = (root / "context").string();
  const std::string menu_context = (site / ".qxcontext").string();
};

}  // namespace qx::testkit
