// qxsite: makes and checks demo sites of the suite (see site_command.h).
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "tools/qxsite/site_command.h"

int main(int argc, char** argv) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string bin_dir = ec ? std::string() : self.parent_path().string();
  return qx::RunSiteCommand(std::vector<std::string>(argv + 1, argv + argc), bin_dir, std::cout,
                            std::cerr);
}
