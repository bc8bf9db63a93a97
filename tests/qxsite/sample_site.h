// The site the site tool's tests look at: made by CreateSite in `dir` with
// 10 June 2026 as today.
#pragma once
#include <string>

#include "tools/qxsite/site_create.h"

namespace qx::testkit {

// The fault CreateSite reports, "" when the site was made.
inline std::string CreateSampleSite(const std::string& dir) {
  SiteOptions o;
  o.dir = dir;
  o.today = CivilDate{2026, 6, 10};
  return CreateSite(o);
}

}  // namespace qx::testkit
