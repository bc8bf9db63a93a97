// qxdata: dump and load the record files of the suite as CSV or JSON.
#include <iostream>
#include <string>
#include <vector>

#include "tools/qxdata/qxdata.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qx::qxdata::Run(args, std::cin, std::cout, std::cerr);
}
