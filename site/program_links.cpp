#include "site/program_links.h"

#include <unistd.h>

#include <filesystem>

#include "frame/programs.h"

namespace qx {

namespace fs = std::filesystem;

void LinkPrograms(const std::string& bin_dir, const std::string& program_dir) {
  for (const ProgramTraits& program : SuitePrograms()) {
    const std::string name(program.name);
    const fs::path target = fs::path(bin_dir) / name;
    const fs::path link = fs::path(program_dir) / name;
    std::error_code ec;
    const bool built = ::access(target.c_str(), X_OK) == 0;
    const auto st = fs::symlink_status(link, ec);
    if (!ec && fs::exists(st) && !fs::is_symlink(st)) continue;  // a real program file
    if (!ec && fs::is_symlink(st)) {
      if (built && fs::read_symlink(link, ec) == target) continue;
      fs::remove(link, ec);
    }
    if (built) fs::create_symlink(target, link, ec);
  }
}

}  // namespace qx
