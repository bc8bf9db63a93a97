// Whole vendor-master files for the tools and the demo site: read every
// record in identifier order, write records in one transaction.
#pragma once
#include <string>
#include <vector>

#include "recman/vendor_master.h"

namespace qx::recman {

// Every record of the file by key 1, or the failing status.
int ReadMasterRecords(const std::string& path, std::vector<std::string>* records);

// Writes the records in one transaction: a record whose identifier (key 1)
// is in the file replaces that record, any other is added. A missing file is
// made from the layout; `fresh` starts from an empty file. Returns the
// status (0 done); on a failure nothing is written. *added counts the new ones.
int StoreMasterRecords(const std::string& path, const MasterLayout& layout,
                       const std::vector<std::string>& records, bool fresh, int* added = nullptr);

}  // namespace qx::recman
