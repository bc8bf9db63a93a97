// The context file of a terminal session. Every terminal that starts the
// suite (the main menu, or one program through it) hands over through a
// context file of its own in the site directory, ".qxcontext." + the number
// of the process that the whole chain keeps (each program replaces itself
// with the next, so the number stays until the terminal's session ends): a
// second terminal never takes up another's hand-over. What belongs to a
// store rather than to a terminal (a posting session) lives with the data.
#pragma once
#include <string>

namespace qx {

// The context file of the terminal session of process `pid` in the site
// directory `site_dir`.
std::string TerminalContextPath(const std::string& site_dir, long pid);

// Removes the context files (and their temporary files) of terminal sessions
// whose process has ended: a terminal that was killed or crashed never came
// to remove its own. Returns how many were removed.
int RemoveContextsOfEndedTerminals(const std::string& site_dir);

}  // namespace qx
