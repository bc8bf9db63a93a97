#include "tools/qxsite/site_create.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tools/qxsite/site_calendar.h"
#include "tools/qxsite/site_settings.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

std::string Slash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

bool IsStoreNumber(const std::string& s) {
  if (s.size() != 3) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void WriteCalendarOf(const std::string& data_path, const std::string& store, char orientation,
                     const CivilDate& today) {
  const double day = DayOf(today);
  CalendarPlan plan;
  plan.first_day = FinancialYearStart(day, LastWeekdayOf(data_path, store));
  plan.current_day = day;
  plan.orientation = orientation;
  plan.seed = static_cast<unsigned>(std::stoi(store)) * 7919u + 17u;
  WriteCalendar(data_path + "QXDFIN." + store, plan);
}

}  // namespace

const std::vector<std::string>& SuiteProgramNames() {
  static const std::vector<std::string> names = {
      "QX0000", "QX0403", "QX0402", "QX0500", "QX0404", "QX0502", "QX0405", "QX0406",
      "QX0501", "ACCTS",  "QX0204", "QX0int", "QX0close", "QX0102A"};
  return names;
}

std::vector<SiteStore> DemoStores(const std::string& store) {
  const int n = std::stoi(store);
  SiteStore first{store, 7, 17, 1.0};
  char second[8];
  std::snprintf(second, sizeof second, "%03d", (n + 1) % 1000);
  SiteStore other{second, 3, 18, 0.8};
  return {first, other};
}

int LastWeekdayOf(const std::string& data_path, const std::string& store) {
  const std::string path = data_path + "QXDPCT";
  if (!FileExists(path)) return 7;
  RecordFile pct = RecordFile::OpenExistingReadOnly(path, StoreCalendarLayout());
  for (int n = 1; n <= pct.RecordCount(); ++n) {
    const Record r = pct.Read(n);
    if (r.Text(storecal_f::kStoreNumber) == store) {
      const int d = std::atoi(r.Text(storecal_f::kLastWeekday).c_str());
      return d >= 1 && d <= 7 ? d : 7;
    }
  }
  return 7;
}

void LinkPrograms(const std::string& bin_dir, const std::string& program_dir) {
  for (const std::string& name : SuiteProgramNames()) {
    const fs::path target = fs::path(bin_dir) / name;
    const fs::path link = fs::path(program_dir) / name;
    std::error_code ec;
    const bool built = ::access(target.c_str(), X_OK) == 0;
    const auto st = fs::symlink_status(link, ec);
    if (!ec && fs::exists(st) && !fs::is_symlink(st)) continue;  // a real program file
    if (!ec && fs::is_symlink(st)) {
      if (built && fs::read_symlink(link, ec) == target) continue;
      fs::remove(link, ec);
    }
    if (built) fs::create_symlink(target, link, ec);
  }
}

std::string CreateSite(const SiteOptions& o) {
  if (!IsStoreNumber(o.store)) return "a store number has three digits: " + o.store;
  if (o.orientation != 'A' && o.orientation != 'D' && o.orientation != 'W')
    return std::string("the orientation is A, D or W, not ") + o.orientation;
  std::error_code ec;
  fs::create_directories(o.dir, ec);
  if (ec) return "cannot make " + o.dir + ": " + ec.message();
  const std::string dir = Slash(fs::absolute(o.dir).lexically_normal().string());
  if (fs::exists(dir + kSiteSettingsFile) && !o.force)
    return dir + " holds a site already (--force writes over it)";

  const std::string data = dir + "data/", programs = dir + "programs/";
  for (const std::string& d : {data, programs, dir + "payroll/", dir + "gp/data/"}) {
    fs::create_directories(d, ec);
    if (ec) return "cannot make " + d + ": " + ec.message();
  }

  const std::vector<SiteStore> stores = DemoStores(o.store);
  const CivilDate today = o.today ? *o.today : SystemDate();
  WriteSystemFiles(data, stores);
  WriteTemplates(data);
  WriteFieldDescriptions(programs);
  WriteBtrieveErrors(dir);
  for (const SiteStore& s : stores) {
    WriteInventory(data, s, today);
    WriteEmployees(data, s);
    WriteSalesFiles(data, s);
    WriteStoreTables(data, s);
    WriteCalendarOf(data, s.number, o.orientation, today);
  }

  SiteSettings settings;
  settings.dir = dir;
  for (const SiteStore& s : stores) settings.stores.push_back(s.number);
  settings.fields = {
      {"StoreNumber", o.store},  {"DataPath", "data/"},     {"ProgramPath", "programs/"},
      {"PayrollPath", "payroll/"}, {"TextFg", "7"},         {"TextBg", "0"},
      {"HighlightFg", "15"},     {"HighlightBg", "1"},      {"WindowFg", "0"},
      {"WindowBg", "7"},         {"WindowFrameFg", "15"},   {"WindowFrameBg", "7"},
      {"OptionsText", ""},       {"EditionMark", ""},       {"AccessMode", ""},
      {"PrinterCodes", ""},      {"PrinterDest", "QXPRINT.TXT"},
  };
  std::ofstream out(dir + kSiteSettingsFile, std::ios::binary | std::ios::trunc);
  out << FormatSiteSettings(settings);
  out.close();
  if (!out) return "cannot write " + dir + kSiteSettingsFile;

  if (!o.bin_dir.empty()) LinkPrograms(o.bin_dir, programs);
  return {};
}

std::string RegenerateCalendars(const std::string& dir, const std::vector<std::string>& stores,
                                std::optional<char> orientation, std::optional<CivilDate> today) {
  std::string error;
  const auto settings = LoadSiteSettings(dir, &error);
  if (!settings) return error;
  ProgramContext ctx;
  if (!FillContext(*settings, ctx, &error)) return error;
  const std::vector<std::string> which = stores.empty() ? settings->stores : stores;
  for (const std::string& s : which) {
    if (!IsStoreNumber(s)) return "a store number has three digits: " + s;
    char orient = orientation.value_or('D');
    const std::string path = ctx.DataPath + "QXDFIN." + s;
    if (!orientation && FileExists(path)) {
      const char kept = ReadCalendarPlan(path).orientation;
      if (kept == 'A' || kept == 'D' || kept == 'W') orient = kept;
    }
    if (orient != 'A' && orient != 'D' && orient != 'W')
      return std::string("the orientation is A, D or W, not ") + orient;
    WriteCalendarOf(ctx.DataPath, s, orient, today ? *today : SystemDate());
  }
  return {};
}

}  // namespace qx
