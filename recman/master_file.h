// Whole vendor-master files for the tools and the demo site: read every
// record in identifier order, write records in one transaction.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "recman/vendor_master.h"

namespace qx::recman {

// Every record of the file by key 1, or the failing status.
int ReadMasterRecords(const std::string& path, std::vector<std::string>* records);
// The same one record at a time, in identifier order, without holding them.
int ForEachMasterRecord(const std::string& path, const std::function<void(const std::string& record)>& fn);

// Writes the records in one transaction: a record whose identifier (key 1)
// is in the file replaces that record, any other is added. A missing file is
// made from the layout; `fresh` starts from an empty file. Returns the
// status (0 done); on a failure nothing is written. *added counts the new ones.
int StoreMasterRecords(const std::string& path, const MasterLayout& layout,
                       const std::vector<std::string>& records, bool fresh, int* added = nullptr);

// The same a record at a time, for a load that reads its input as it goes:
// Begin opens the file (making it from the layout when missing, or afresh)
// and begins the transaction, Find reads the record of an identifier, Put
// writes one, Commit ends the transaction. Ended any other way the writer
// undoes everything, and a file it made is removed again. Calls answer
// record-manager statuses (0 done).
class MasterWriter {
 public:
  MasterWriter();
  ~MasterWriter();
  MasterWriter(const MasterWriter&) = delete;
  MasterWriter& operator=(const MasterWriter&) = delete;

  int Begin(const std::string& path, const MasterLayout& layout, bool fresh);
  // The record whose identifier is `identifier` (key 1's bytes): 0 and the
  // record, or kKeyNotFound.
  int Find(std::string_view identifier, std::string* record);
  // Replaces the record of the identifier `record` holds, or adds it.
  int Put(std::string_view record, bool* added = nullptr);
  int Commit();

 private:
  struct Handle;
  std::unique_ptr<Handle> h_;
  std::string path_;
  const MasterLayout* layout_ = nullptr;
  bool made_ = false, open_ = false;
};

}  // namespace qx::recman
