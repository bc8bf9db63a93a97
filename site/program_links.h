// The site's program directory holds links to the built programs.
#pragma once
#include <string>

namespace qx {

// Makes program_dir/NAME a link to bin_dir/NAME for every program of the
// suite (SuitePrograms) built there, and for the tools the programs start
// (qxsync); a stale link is replaced, a plain file left alone.
void LinkPrograms(const std::string& bin_dir, const std::string& program_dir);

}  // namespace qx
