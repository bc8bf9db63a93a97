// The checks of a site's files that the site tool and the close-out share:
// a record file present with whole records, and a calendar file of
// consecutive days with rising day-status codes and one year end.
#pragma once
#include <string>
#include <vector>

#include "datafiles/layout.h"

namespace qx {

// Faults found, one line each.
class SiteFaults {
 public:
  void Add(const std::string& what) { list_.push_back(what); }
  std::vector<std::string>& list() { return list_; }

  // The file exists with whole records; returns the record count (-1 when
  // it cannot be used).
  int Records(const std::string& path, const Layout& layout, int at_least = 1);

 private:
  std::vector<std::string> list_;
};

// The faults of one calendar file (store's last day of the week 1-7).
std::vector<std::string> CheckCalendar(const std::string& path, int last_weekday);

}  // namespace qx
