/*
 * Turns the command line into one call of the site functions and their result into an exit status:
 * 0 done, 1 failed or faults found, 2 wrong usage for the commands that go through Parse. "set",
 * "show" and "help" are handed on before Parse, with the status their own functions return.
 * "create", "calendar" and "check" share its options.
 */
#include "tools/qxsite/site_command.h"

#include <cstdio>

#include "tools/qxsite/site_check.h"
#include "site/store_calendar.h"
#include "tools/qxsite/site_create.h"
#include "tools/qxsite/site_settings_command.h"

namespace qx {

namespace {

constexpr const char* kUsage =
    "usage: qxsite create DIR [--store NNN] [--orientation A|D|W] [--today YYYY-MM-DD] [--force]\n"
    "       qxsite calendar DIR [--store NNN] [--orientation A|D|W] [--today YYYY-MM-DD]\n"
    "       qxsite check DIR\n"
    "       qxsite show DIR\n"
    "       qxsite set DIR Name=value ...   (PayrollTransfer=FIXED|CSV, Stores=..., context fields)\n"
    "       qxsite help DIR\n";

struct Parsed {
  std::string command, dir, store;
  // Left unset when the option is absent, because the commands differ: "create" falls back to 'D',
  // while "calendar" passes the absence on.
  std::optional<char> orientation;
  std::optional<CivilDate> today;
  bool force = false;
};

std::optional<Parsed> Parse(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() < 2) {
    err << kUsage;
    return std::nullopt;
  }
  Parsed p;
  p.command = args[0];
  p.dir = args[1];
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option given as the last word has no value and falls through to the unknown option
    // message.
    const bool has_value = i + 1 < args.size();
    if (a == "--force" && p.command == "create") {
      p.force = true;
    } else if (a == "--store" && has_value && p.command != "check") {
      // The text is taken as it stands; for "create", CreateSite tests that it is a store number.
      p.store = args[++i];
    } else if (a == "--orientation" && has_value && p.command != "check") {
      const std::string& v = args[++i];
      if (v != "A" && v != "D" && v != "W") {
        err << "qxsite: the orientation is A, D or W\n";
        return std::nullopt;
      }
      p.orientation = v[0];
    } else if (a == "--today" && has_value && p.command != "check") {
      p.today = ParseIsoDate(args[++i]);
      if (!p.today) {
        err << "qxsite: --today wants a date YYYY-MM-DD of 1901-2099\n";
        return std::nullopt;
      }
    } else {
      err << "qxsite: unknown option " << a << "\n" << kUsage;
      return std::nullopt;
    }
  }
  return p;
}

}  // namespace

std::optional<CivilDate> ParseIsoDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The %c must find nothing. "2024-1-005" has ten characters too, but %2d takes "00" and the "5"
  // left over makes the count 4, so it is refused.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
    return std::nullopt;
  if (y < 1901 || y > 2099 || m < 1 || m > 12 || d < 1) return std::nullopt;
  const CivilDate date{y, m, d};
  // The day exists when it survives the round trip through its day number.
  if (DateOfDay(DayOf(date)) != date) return std::nullopt;
  return date;
}

int RunSiteCommand(const std::vector<std::string>& args, const std::string& bin_dir,
                   std::ostream& out, std::ostream& err) {
  // This must come before Parse, which would refuse the Name=value words as unknown options.
  if (args.size() >= 2 && args[0] == "set")
    return SetSiteSettings(args[1], std::vector<std::string>(args.begin() + 2, args.end()), out, err);
  if (args.size() == 2 && args[0] == "show") return ShowSiteSettings(args[1], out, err);
  if (args.size() == 2 && args[0] == "help") return WriteSiteHelp(args[1], out, err);
  const auto p = Parse(args, err);
  if (!p) return 2;
  if (p->command == "create") {
    SiteOptions o;
    o.dir = p->dir;
    // Without --store the default of SiteOptions, "001", stays in force.
    if (!p->store.empty()) o.store = p->store;
    o.orientation = p->orientation.value_or('D');
    o.today = p->today;
    o.bin_dir = bin_dir;
    o.force = p->force;
    const std::string error = CreateSite(o);
    if (!error.empty()) {
      err << "qxsite: " << error << "\n";
      return 1;
    }
    out << "qxsite: site created in " << p->dir << "\n";
    return 0;
  }
  if (p->command == "calendar") {
    std::vector<std::string> stores;
    if (!p->store.empty()) stores.push_back(p->store);
    const std::string error = RegenerateCalendars(p->dir, stores, p->orientation, p->today);
    if (!error.empty()) {
      err << "qxsite: " << error << "\n";
      return 1;
    }
    out << "qxsite: calendar written\n";
    return 0;
  }
  if (p->command == "check") {
    const auto faults = CheckSite(p->dir);
    // Faults go to err and the good news to out, so a caller can separate them.
    for (const std::string& f : faults) err << f << "\n";
    if (faults.empty()) out << "qxsite: the site is consistent\n";
    return faults.empty() ? 0 : 1;
  }
  // Reached when the options parse but the command is none of those above, as in "qxsite foo DIR".
  err << kUsage;
  return 2;
}

}  // namespace qx
