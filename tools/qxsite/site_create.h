// Making a demo site: the settings, every data file of every store, the
// program directory with the editor's description files and links to the
// built programs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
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

// Rewrites the calendars of the given stores (all of the site's when empty):
// the financial year holding `today`, the orientation given or kept.
std::string RegenerateCalendars(const std::string& dir, const std::vector<std::string>& stores,
                                std::optional<char> orientation, std::optional<CivilDate> today);

// Makes program_dir/NAME a link to bin_dir/NAME for every program of the
// suite built there; a stale link is replaced, a plain file left alone.
void LinkPrograms(const std::string& bin_dir, const std::string& program_dir);

// The names of the suite's programs, the menu and the stand-ins included.
const std::vector<std::string>& SuiteProgramNames();

// The store calendar's last day of the week of a store (7 when not listed).
int LastWeekdayOf(const std::string& data_path, const std::string& store);

}  // namespace qx
