/*
 * Builds a demo site from nothing: CreateSite checks the options, makes the directories, has the
 * data files written for two stores, then writes the settings file and links the programs. The
 * settings file marks a directory as holding a site, and it is written after the data, so a first
 * run that stopped early can be repeated without force. Failures come back as text, and an empty
 * text means success.
 */
#include "tools/qxsite/site_create.h"

#include <filesystem>
#include <fstream>

#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "site/program_links.h"
#include "site/settings.h"
#include "site/store_calendar.h"
#include "site/help_text.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

std::string Slash(std::string p) {
  // An empty path stays empty, as adding a slash would turn it into the root directory.
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

}  // namespace

std::vector<SiteStore> DemoStores(const std::string& store) {
  // std::stoi throws on text that is no number, so CreateSite tests the store number before it
  // calls this.
  const int n = std::stoi(store);
  SiteStore first{store, 7, 17, 1.0};
  char second[8];
  // The number wraps within three digits: "001" is followed by "002", and "999" by "000".
  std::snprintf(second, sizeof second, "%03d", (n + 1) % 1000);
  SiteStore other{second, 3, 18, 0.8};
  return {first, other};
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
    // Missing parents are made too, and a directory that is already there is no error, which lets
    // force run over an existing site.
    fs::create_directories(d, ec);
    if (ec) return "cannot make " + d + ": " + ec.message();
  }

  const std::vector<SiteStore> stores = DemoStores(o.store);
  // Taken once, so that all stores are written for the same day even if midnight passes meanwhile.
  const CivilDate today = o.today ? *o.today : SystemDate();
  WriteSystemFiles(data, stores);
  WriteTemplates(data);
  WriteFieldDescriptions(programs);
  if (std::string e = WriteDefaultHelp(programs, true); !e.empty()) return e;
  WriteBtrieveErrors(dir);
  if (std::string e = WriteVendorMasters(dir, stores); !e.empty()) return e;
  for (const SiteStore& s : stores) {
    WriteInventory(data, s, today);
    WriteEmployees(data, s);
    WriteSalesFiles(data, s);
    WriteStoreTables(data, s);
    WriteInvoiceLog(data, s, today);
    WriteStoreCalendar(data, s.number, o.orientation, today);
  }

  SiteSettings settings;
  settings.dir = dir;
  for (const SiteStore& s : stores) settings.stores.push_back(s.number);
  settings.fields = {
      {"StoreNumber", o.store},  {"DataPath", "data/"},     {"ProgramPath", "programs/"},
      {"PayrollPath", "payroll/"}, {"TextFg", "7"},         {"TextBg", "0"},
      // Pop-ups: grey on black inside, a bright white frame, so that text
      // drawn inside in the normal or bright colours reads on the same ground.
      {"HighlightFg", "15"},     {"HighlightBg", "1"},      {"WindowFg", "7"},
      {"WindowBg", "0"},         {"WindowFrameFg", "15"},   {"WindowFrameBg", "0"},
      {"OptionsText", ""},       {"EditionMark", ""},       {"AccessMode", ""},
      {"PrinterCodes", ""},      {"PrinterDest", "QXPRINT.TXT"},
  };
  std::ofstream out(dir + kSiteSettingsFile, std::ios::binary | std::ios::trunc);
  out << FormatSiteSettings(settings);
  // Closed before the test, since buffered text may fail to reach the disk only at this point.
  out.close();
  if (!out) return "cannot write " + dir + kSiteSettingsFile;

  if (!o.bin_dir.empty()) LinkPrograms(o.bin_dir, programs);
  return {};
}

}  // namespace qx
