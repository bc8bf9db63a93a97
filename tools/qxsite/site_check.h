// The consistency check of a site: every file present with whole records of
// its layout's length, calendars of consecutive days with rising codes,
// templates that name real fields, references that point at real records.
#pragma once
#include <string>
#include <vector>

namespace qx {

// What is wrong with the site in DIR, one line per fault; empty when sound.
std::vector<std::string> CheckSite(const std::string& dir);

}  // namespace qx
