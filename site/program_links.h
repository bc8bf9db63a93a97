// The site's program directory holds links to the built programs.
#pragma once
#include <string>
#include <vector>

namespace qx {

// Makes program_dir/NAME a link to bin_dir/NAME for every program of the
// suite built there; a stale link is replaced, a plain file left alone.
void LinkPrograms(const std::string& bin_dir, const std::string& program_dir);

// The names of the suite's programs, the menu and the stand-ins included.
const std::vector<std::string>& SuiteProgramNames();

}  // namespace qx
