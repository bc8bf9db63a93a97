// A demo site in a temporary directory for the scenarios of the menu and the
// stand-ins, with an empty executable for every program of the suite so
// that the menu finds them; removed again at the end of the test.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "support/site_in_temp_dir.h"
#include "support/temp_dir.h"
#include "tools/qxsite/site_create.h"
#include "frame/programs.h"
#include "site/settings.h"

namespace qx {

class DemoSite : public testkit::SiteInTempDir {
 public:
  explicit DemoSite(CivilDate today = {2026, 6, 10}) : SiteInTempDir("qx-outside-test-", Options(today)) {
    for (const ProgramTraits& p : SuitePrograms()) Install(std::string(p.name));
  }

  std::string data() const { return settings_.dir + "data/"; }
  std::string programs() const { return settings_.dir + "programs/"; }

  void Install(const std::string& name) {
    const std::string path = dir_ + "/programs/" + name;
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), 0755);
  }

 private:
  static SiteOptions Options(CivilDate today) {
    SiteOptions o;
    o.today = today;
    return o;
  }
};

}  // namespace qx
