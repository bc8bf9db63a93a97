#include "tools/qxsite/site_settings_command.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "datafiles/update_unit.h"
#include "frame/context.h"
#include "platform/text.h"
#include "site/help_text.h"
#include "site/settings.h"

namespace qx {

namespace {

constexpr std::string_view kPayrollTransfer = "PayrollTransfer";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The site's context as its programs get it, the paths made absolute.
ProgramContext SiteContext(const SiteSettings& s) {
  ProgramContext ctx;
  std::string why;
  // Settings that loaded hold only fields and values the context takes.
  if (!FillContext(s, ctx, &why)) throw std::logic_error(why);
  return ctx;
}

std::string PayTransPath(const SiteSettings& s) { return SiteContext(s).DataPath + "PAYTRANS"; }

// FIXED or CSV, as the payroll program reads PAYTRANS: CSV anywhere in its
// first line (a missing or empty file is FIXED).
std::string PayrollTransfer(const SiteSettings& s) {
  const std::string text = ReadWhole(PayTransPath(s));
  return text.substr(0, text.find('\n')).find("CSV") != std::string::npos ? "CSV" : "FIXED";
}

// PAYTRANS with its first line saying the format and the rest as it was.
void SetPayrollTransfer(const SiteSettings& s, const std::string& format) {
  const std::string old = ReadWhole(PayTransPath(s));
  const auto end = old.find('\n');
  WriteFileAtomically(PayTransPath(s), format + "\r\n" + (end == std::string::npos ? std::string() : old.substr(end + 1)));
}

// The text of qxsite.cfg with Name=value in place of the line that sets the
// name, or added at the end.
std::string WithSetting(const std::string& text, const std::string& name, const std::string& value) {
  std::string out;
  bool done = false;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    const bool cr = !line.empty() && line.back() == '\r';
    if (line.rfind(name + "=", 0) == 0 && !done) {
      line = name + "=" + value + (cr ? "\r" : "");
      done = true;
    }
    out += line;
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  if (!done) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += name + "=" + value + "\n";
  }
  return out;
}

// The site's settings, or nothing when they do not load (the reason said on err).
std::optional<SiteSettings> LoadForCommand(const std::string& dir, std::ostream& err) {
  std::string error;
  auto s = LoadSiteSettings(dir, &error);
  if (!s) err << "qxsite: " << error << "\n";
  return s;
}

}  // namespace

int ShowSiteSettings(const std::string& dir, std::ostream& out, std::ostream& err) {
  const auto s = LoadForCommand(dir, err);
  if (!s) return 1;
  out << "Stores=";
  for (std::size_t i = 0; i < s->stores.size(); ++i) out << (i ? " " : "") << s->stores[i];
  out << "\n";
  for (const auto& [name, value] : s->fields) out << name << "=" << value << "\n";
  out << kPayrollTransfer << "=" << PayrollTransfer(*s) << "\n";
  return 0;
}

int SetSiteSettings(const std::string& dir, const std::vector<std::string>& assignments, std::ostream& out,
                    std::ostream& err) {
  const auto s = LoadForCommand(dir, err);
  if (!s) return 1;
  if (assignments.empty()) {
    err << "qxsite: set what? Name=value (qxsite show lists the settings)\n";
    return 2;
  }
  const std::string cfg_path = s->dir + kSiteSettingsFile;
  const std::string old_cfg = ReadWhole(cfg_path);
  std::string cfg = old_cfg;
  std::optional<std::string> transfer;
  for (const std::string& a : assignments) {
    const auto eq = a.find('=');
    if (eq == std::string::npos || eq == 0) {
      err << "qxsite: " << a << ": expected Name=value\n";
      return 2;
    }
    const std::string name = a.substr(0, eq), value = a.substr(eq + 1);
    if (name == kPayrollTransfer) {
      const std::string v = Upper(Trim(value));
      if (v != "FIXED" && v != "CSV") {
        err << "qxsite: PayrollTransfer is FIXED (records of 256 bytes) or CSV (comma-separated lines)\n";
        return 2;
      }
      transfer = v;
      continue;
    }
    if (name == "Stores") {
      std::istringstream words(value);
      int n = 0;
      for (std::string w; words >> w; ++n)
        if (!IsStoreNumber(w)) {
          err << "qxsite: a store number has three digits: " << w << "\n";
          return 2;
        }
      if (n == 0) {
        err << "qxsite: Stores names at least one store\n";
        return 2;
      }
    } else if (name == "StartedFlag" || name == "ExitKey" || name == "HelpKey" || name == "StatusText") {
      err << "qxsite: " << name << " is set by the programs, not by the site\n";
      return 2;
    } else if (std::string why = ContextFieldRefusal(name, value); !why.empty()) {
      err << "qxsite: " << why << "\n";
      return 2;
    }
    cfg = WithSetting(cfg, name, value);
  }
  if (cfg != old_cfg) {
    WriteFileAtomically(cfg_path, cfg);
    // What the menu cannot read is not left behind.
    if (std::string error; !LoadSiteSettings(dir, &error)) {
      WriteFileAtomically(cfg_path, old_cfg);
      err << "qxsite: not set, the settings would not be read: " << error << "\n";
      return 1;
    }
  }
  if (transfer) SetPayrollTransfer(*s, *transfer);
  out << "qxsite: settings written\n";
  return 0;
}

int WriteSiteHelp(const std::string& dir, std::ostream& out, std::ostream& err) {
  const auto s = LoadForCommand(dir, err);
  if (!s) return 1;
  if (std::string e = WriteDefaultHelp(SiteContext(*s).ProgramPath, true); !e.empty()) {
    err << "qxsite: " << e << "\n";
    return 1;
  }
  out << "qxsite: the suite's help texts written\n";
  return 0;
}

}  // namespace qx
