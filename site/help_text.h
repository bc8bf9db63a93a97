// The suite's own help texts: the help file (screen/help_file.h) that a new
// site gets, which the site may change.
#pragma once
#include <string>
#include <string_view>

namespace qx {

std::string_view DefaultHelpText();

// Writes the default help file into the program directory (its path ends
// with "/"); a help file already there is kept unless replace. Returns ""
// or what went wrong.
std::string WriteDefaultHelp(const std::string& program_dir, bool replace);

}  // namespace qx
