#include "site/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datafiles/codes.h"
#include "platform/key.h"
#include "platform/text.h"

namespace qx {

namespace {

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// data under /site gives /site/data/; an empty path gives the site directory itself.
std::string SitePath(const std::string& dir, const std::string& path) {
  if (!path.empty() && path.front() == '/') return WithSlash(path);
  return WithSlash(WithSlash(dir) + path);
}

std::optional<SiteSettings> LoadSiteSettings(const std::string& dir, std::string* error) {
  SiteSettings s;
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(dir, ec);
  s.dir = WithSlash(ec ? dir : absolute.lexically_normal().string());
  const std::string path = s.dir + kSiteSettingsFile;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = path + " is not a file of settings (a directory or a device)";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "no site settings in " + path;
    return std::nullopt;
  }
  const auto fail = [&](int line_no, const std::string& why) {
    if (error) *error = path + ":" + std::to_string(line_no) + ": " + why;
    return std::nullopt;
  };
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return fail(line_no, "expected Name=value");
    std::string name = line.substr(0, eq), value = line.substr(eq + 1);
    if (name == "Stores") {
      s.stores = Words(value);
      for (const std::string& store : s.stores)
        if (!IsStoreNumber(store)) return fail(line_no, "Stores= lists store numbers of three digits (001), not " + store.substr(0, 20));
      continue;
    }
    if (name == "OfficeDatabase") {
      s.office_database = value;
      continue;
    }
    if (name == "OfficePayrollHours") {
      if (value != "Y" && value != "N") return fail(line_no, "OfficePayrollHours is Y or N");
      s.office_payroll_hours = value == "Y";
      continue;
    }
    if (name == "StartedFlag" || name == "ExitKey" || name == "HelpKey")
      return fail(line_no, name + " is set by the menu, not by the site");
    if (std::string why = ContextFieldRefusal(name, value); !why.empty()) return fail(line_no, why);
    s.fields.emplace_back(std::move(name), std::move(value));
  }
  if (s.stores.empty()) {
    for (const auto& [name, value] : s.fields)
      if (name == "StoreNumber") {
        if (auto v = UnescapeText(value)) s.stores.push_back(*v);
      }
    if (s.stores.empty()) return fail(line_no, "no store: give Stores= or StoreNumber=");
  }
  // Without them the programs would keep their data, templates and program
  // links in the site directory itself, without a word.
  for (const char* needed : {"DataPath", "ProgramPath"}) {
    bool given = false;
    for (const auto& field : s.fields) given = given || field.first == needed;
    if (!given)
      return fail(line_no, std::string("no ") + needed + "= (the " +
                               (std::string(needed) == "DataPath" ? "data directory, DataPath=data/" : "program directory, ProgramPath=programs/") +
                               " in a site qxsite made)");
  }
  return s;
}

std::string FormatSiteSettings(const SiteSettings& settings) {
  std::string out =
      "# Site settings of the back-office suite, read by the main menu QX0000.\n"
      "# Stores= lists the stores; every other line sets a field of the program\n"
      "# context (context file form: \\xHH for odd bytes). Paths are relative to\n"
      "# this directory unless they start with /.\n";
  out += "Stores=";
  for (std::size_t i = 0; i < settings.stores.size(); ++i)
    out += (i ? " " : "") + settings.stores[i];
  out += "\n";
  for (const auto& [name, value] : settings.fields) out += name + "=" + value + "\n";
  if (!settings.office_database.empty()) out += "OfficeDatabase=" + settings.office_database + "\n";
  if (settings.office_payroll_hours) out += "OfficePayrollHours=Y\n";
  return out;
}

bool FillContext(const SiteSettings& settings, ProgramContext& ctx, std::string* error) {
  // Filled apart from ctx, so that a refused field leaves the caller's context as it was.
  ProgramContext c;
  c.StartedFlag = 2;
  c.ExitKey = KeyText(keys::F1);
  c.HelpKey = KeyText(keys::F2);
  c.StoreNumber = settings.stores.empty() ? std::string() : settings.stores.front();
  c.ReturnProgram = "QX0000";
  for (const auto& [name, value] : settings.fields) {
    if (!SetContextField(c, name, value)) {
      if (error) *error = "bad value for " + name;
      return false;
    }
  }
  // Joined only after the loop, since the fields bring the paths in; a StoreNumber= line likewise
  // overrides the first store set above.
  c.DataPath = SitePath(settings.dir, c.DataPath);
  c.ProgramPath = SitePath(settings.dir, c.ProgramPath);
  c.PayrollPath = SitePath(settings.dir, c.PayrollPath);
  ctx = c;
  return true;
}

}  // namespace qx
