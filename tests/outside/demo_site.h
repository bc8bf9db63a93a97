// A demo site in a temporary directory for the scenarios of the menu and the
// stand-ins, with an empty executable for every program of the suite so
// that the menu finds them; removed again at the end of the test.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/calendar.h"
#include "common/context.h"
#include "support/sample_site.h"
#include "support/temp_dir.h"
#include "tools/qxsite/site_create.h"
#include "common/programs.h"
#include "site/settings.h"

namespace qx {

class DemoSite {
 public:
  explicit DemoSite(CivilDate today = {2026, 6, 10}) {
    dir_ = testkit::FreshDir("qx-outside-test-").string();
    error_ = testkit::CreateSampleSite(dir_, today);
    for (const ProgramSpec& p : SuitePrograms()) Install(std::string(p.name));
    if (auto s = LoadSiteSettings(dir_, &error_)) settings_ = *s;
  }
  ~DemoSite() { std::filesystem::remove_all(dir_); }
  DemoSite(const DemoSite&) = delete;
  DemoSite& operator=(const DemoSite&) = delete;

  const std::string& error() const { return error_; }
  const SiteSettings& settings() const { return settings_; }
  std::string data() const { return settings_.dir + "data/"; }
  std::string programs() const { return settings_.dir + "programs/"; }

  // The context the menu gives a program of store 001.
  ProgramContext Context() const {
    ProgramContext ctx;
    std::string error;
    FillContext(settings_, ctx, &error);
    return ctx;
  }

  void Install(const std::string& name) {
    const std::string path = dir_ + "/programs/" + name;
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), 0755);
  }

 private:
  std::string dir_, error_;
  SiteSettings settings_;
};

}  // namespace qx
