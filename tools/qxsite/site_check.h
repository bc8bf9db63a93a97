// The consistency check of a site: every file present with whole records of
// its layout's length, calendars of consecutive days with rising codes,
// templates that name real fields, references that point at real records.
#pragma once
#include <string>
#include <vector>

namespace qx {

// What is wrong with the site in DIR, one line per fault; empty when sound.
std::vector<std::string> CheckSite(const std::string& dir);

// The faults of one calendar file (store's last day of the week 1-7).
std::vector<std::string> CheckCalendar(const std::string& path, int last_weekday);

}  // namespace qx
