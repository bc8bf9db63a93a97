#include "site/program_links.h"

#include <unistd.h>

#include <filesystem>

namespace qx {

namespace fs = std::filesystem;

const std::vector<std::string>& SuiteProgramNames() {
  static const std::vector<std::string> names = {
      "QX0000", "QX0403", "QX0402", "QX0500", "QX0404", "QX0502", "QX0405", "QX0406",
      "QX0501", "ACCTS",  "QX0204", "QX0int", "QX0close", "QX0102A"};
  return names;
}

void LinkPrograms(const std::string& bin_dir, const std::string& program_dir) {
  for (const std::string& name : SuiteProgramNames()) {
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
