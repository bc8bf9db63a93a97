// The qxsync command line: the head office's copy of the stores.
//
//   qxsync push  [--site DIR] [--store NNN]... [--connect CONNINFO]
//   qxsync setup [--site DIR] [--connect CONNINFO]
//   qxsync grant store ROLE NNN | qxsync grant office ROLE   [--site DIR] [--connect CONNINFO]
//   qxsync dump TABLE --store NNN [--site DIR] [--connect CONNINFO]
//   qxsync report purchases|value|usage [--period N|current|previous] [--store NNN]...
//                 [--csv] [--print] [--pdf DIR] [--site DIR] [--connect CONNINFO]
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qx::qxsync {

// Runs one command; returns the exit status (0 done, 1 failed, 2 wrong
// usage, 3 (kNoOfficeStatus) a push from a site that names no office).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qx::qxsync
