// The command line of QX0000 (see main.cpp).
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/context.h"
#include "site/settings.h"

namespace qx::menu {

struct RunRequest {
  std::string program;
  ProgramContext context;  // the site's context with the given fields applied
};

// "--run PROGRAM Field=value ..." against the settings: nullopt (and why in
// `error`) for a field that is not in the context or a bad value, or a
// start that lacks a field the program needs (QX0501 in mode 1 without
// TemplateName).
std::optional<RunRequest> ParseRun(const std::vector<std::string>& args, const SiteSettings& settings,
                                   std::string* error);

// The whole program: settings, program links, then the menu or --run.
int Main(const std::vector<std::string>& args, std::ostream& err);

}  // namespace qx::menu
