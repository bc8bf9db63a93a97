// The site settings: what the main menu needs to set up the program context
// for one installation. A text file "qxsite.cfg" in the site directory:
//
//   # comment lines start with '#'
//   Stores=001 002            the stores of the site; the first is the default
//   StoreNumber=001           any field of the program context, by its name,
//   DataPath=data/            the value in the context file's escaped form
//   ProgramPath=programs/     ("\xFF" for byte 255, "\\" for a backslash)
//   TextFg=7
//   ...
//
// DataPath, ProgramPath and PayrollPath are relative to the site directory
// unless they start with "/"; they get their final "/" when it is missing.
// StartedFlag, ExitKey and HelpKey are not settings: the menu sets them.
//
// Two lines are for the head office's database (qxsync), not the context:
//   OfficeDatabase=service=office    a libpq connection string or URI (a
//                                    password never goes here: libpq's
//                                    password file or environment holds it)
//   OfficePayrollHours=Y             send the employees' hours totals too
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/codes.h"  // IsStoreNumber, the form of the stores listed
#include "frame/context.h"

namespace qx {

inline constexpr const char* kSiteSettingsFile = "qxsite.cfg";

struct SiteSettings {
  std::string dir;  // the site directory, absolute, with its final "/"
  std::vector<std::string> stores;
  std::vector<std::pair<std::string, std::string>> fields;  // context fields, in file order
  std::string office_database;      // OfficeDatabase, as written
  bool office_payroll_hours = false;  // OfficePayrollHours=Y
};

// Reads DIR/qxsite.cfg. On failure returns nullopt and says why in `error`
// (the line number and what is wrong).
std::optional<SiteSettings> LoadSiteSettings(const std::string& dir, std::string* error);

// The settings file text of a site (fields in the order given).
std::string FormatSiteSettings(const SiteSettings& settings);

// A fresh context from the settings: StartedFlag 2, ExitKey F1, HelpKey F2,
// every field of the file, the paths made absolute. False (and `error`)
// when a field name or value is not acceptable.
bool FillContext(const SiteSettings& settings, ProgramContext& ctx, std::string* error);

// "dir/" + relative, or the path itself when absolute; with a final "/".
std::string SitePath(const std::string& dir, const std::string& path);

}  // namespace qx
