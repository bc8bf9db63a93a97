#include "site/program_links.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "frame/programs.h"
#include "site/office_push.h"

namespace qx {

namespace fs = std::filesystem;

void LinkPrograms(const std::string& bin_dir, const std::string& program_dir) {
  std::vector<std::string> names;
  for (const ProgramTraits& program : SuitePrograms()) names.emplace_back(program.name);
  // The tools the programs start: the head-office push.
  names.emplace_back(kOfficePushProgram);
  for (const std::string& name : names) {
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
