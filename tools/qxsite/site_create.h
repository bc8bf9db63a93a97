// Making a demo site: the settings, every data file of every store, the
// program directory with the editor's description files and links to the
// built programs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "tools/qxsite/site_data.h"

namespace qx {

struct SiteOptions {
  std::string dir;                   // the site directory
  std::string store = "001";         // the default store; a second one follows it
  char orientation = 'D';            // posting orientation of the stores
  std::optional<CivilDate> today;    // the current financial day; default the system date
  std::string bin_dir;               // where the programs are built; empty: no links
  bool force = false;                // write over an existing site
};

// The stores of a demo site: the default store and the next number.
std::vector<SiteStore> DemoStores(const std::string& store);

// Creates the site. Returns an empty text on success, else what is wrong.
std::string CreateSite(const SiteOptions& options);

}  // namespace qx
