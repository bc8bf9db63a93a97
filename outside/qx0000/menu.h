// The main menu QX0000: it sets up the program context from the site
// settings, offers every job of the suite with its variants, logs on to
// another store (F3), continues an inventory posting session with the
// program named after "VIA02" in ViaRoute, and leaves the suite (F1).
#pragma once
#include <string>
#include <vector>

#include "frame/context.h"
#include "site/settings.h"

namespace qx::menu {

// One way of starting a program: the fields the menu sets for it.
struct Variant {
  std::string title;        // as the pick list shows it
  std::string program;      // "QX0403"
  float caller_mode = 0;
  std::string access_mode;  // "I" for inquiry; empty keeps the site's
};

// What the menu does itself for a job without a program.
enum class MenuJob { kNone, kDefinePeriods, kOfficePush };

struct Job {
  std::string title;
  std::vector<Variant> variants;  // one: started at once; more: a pick list
  MenuJob own = MenuJob::kNone;   // none of them: the menu's own work
};

// The jobs in menu order (the last menu line, leaving the suite, is not one).
const std::vector<Job>& Jobs();

// The context fields a job gets: CallerMode, ReturnProgram "QX0000",
// AccessMode, and the hand-over fields of other jobs emptied (a new posting
// session starts clean).
void PrepareContext(const Variant& v, const SiteSettings& settings, ProgramContext& ctx);

// The program named after "VIA02" in ViaRoute, or "".
std::string ContinuationProgram(const ProgramContext& ctx);

// The menu program's body: runs until the user leaves (returns) or a program
// is started (HandOver). A context not set up by the suite is filled from
// the settings first.
void RunMenu(const SiteSettings& settings);

// Where the site is: $QX_SITE, else the current directory.
std::string SiteDir();

}  // namespace qx::menu
