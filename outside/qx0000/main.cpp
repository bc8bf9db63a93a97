// QX0000, the main menu.
//   QX0000                                  the menu of the site ($QX_SITE or here)
//   QX0000 --run PROGRAM [Field=value ...]  starts PROGRAM with the site's context
#include <iostream>

#include "outside/qx0000/run_command.h"

int main(int argc, char** argv) {
  return qx::menu::Main(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
