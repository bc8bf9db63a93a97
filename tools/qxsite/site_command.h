// The qxsite command line:
//   qxsite create DIR [--store NNN] [--orientation A|D|W] [--today YYYY-MM-DD] [--force]
//   qxsite calendar DIR [--store NNN] [--orientation A|D|W] [--today YYYY-MM-DD]
//   qxsite check DIR
//   qxsite show DIR, qxsite set DIR Name=value ..., qxsite help DIR
//     (site_settings_command.h)
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/calendar.h"

namespace qx {

// "YYYY-MM-DD" as a date of 1901-2099, or nullopt.
std::optional<CivilDate> ParseIsoDate(const std::string& text);

// Runs one command; output and messages go to out and err. Returns the exit
// status. bin_dir is where the programs are built (for the program links).
int RunSiteCommand(const std::vector<std::string>& args, const std::string& bin_dir,
                   std::ostream& out, std::ostream& err);

}  // namespace qx
