// qxsync: pushes the site's stores to the head office's PostgreSQL database
// and prints the chain's reports from it.
#include <iostream>
#include <string>
#include <vector>

#include "tools/qxsync/qxsync.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qx::qxsync::Run(args, std::cout, std::cerr);
}
