// A date as the programs' date fields take it and as the site tool's
// --today takes it.
#pragma once
#include <cstdio>
#include <string>

#include "calendar/calendar.h"

namespace qx::testkit {

// The last two digits of n, zero-padded.
inline std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// MMDDYY, as the date fields take it.
inline std::string DateKeys(CivilDate d) { return TwoDigits(d.month) + TwoDigits(d.day) + TwoDigits(d.year); }

// YYYY-MM-DD.
inline std::string IsoDate(CivilDate d) { return std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day); }

}  // namespace qx::testkit
