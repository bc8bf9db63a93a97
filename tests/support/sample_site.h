// The demo site the in-process tests look at: made by CreateSite in `dir`,
// with 10 June 2026 as today unless another day is given.
#pragma once
#include <string>

#include "tools/qxsite/site_create.h"

namespace qx::testkit {

// The fault CreateSite reports, "" when the site was made.
inline std::string CreateSampleSite(const std::string& dir, CivilDate today = {2026, 6, 10}) {
  SiteOptions o;
  o.dir = dir;
  o.today = today;
  return CreateSite(o);
}

}  // namespace qx::testkit
