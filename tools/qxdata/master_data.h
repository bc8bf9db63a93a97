// qxdata over the vendor masters of the accounts-payable packages (GP
// venmas.dat, DASI APD010.<user>): record manager files, dumped in
// identifier order and loaded by identifier.
#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "recman/vendor_master.h"
#include "tools/qxdata/dump.h"

namespace qx::qxdata {

// The master layout --layout names, or else the one the file's name implies;
// nullptr when neither is a vendor master.
const recman::MasterLayout* ChooseMasterLayout(const std::string& file, const std::string& layout_name);

void ListMasterLayout(const recman::MasterLayout& layout, std::ostream& out);

// "record" is the place in identifier order. Texts without their length
// prefix and padding, the packed phone as its digits ("-" before a negative one).
int DumpMaster(const std::string& path, const recman::MasterLayout& layout, const DumpOptions& options,
               std::ostream& out, std::ostream& err);

// Rows name their vendor by f1 (the identifier): a vendor the file holds
// gets the row's fields (the rest of its record kept), any other is added
// (blank but for the row's fields). A "record" column is allowed and not
// used. The load is one transaction, and a missing file is made: a row that
// is refused leaves the file as it was (a file made for the load goes
// again). The input is read as it is applied: memory holds a row, not the
// input or the file.
class CsvReader;
int LoadMaster(const std::string& path, const recman::MasterLayout& layout, CsvReader& csv,
               std::ostream& out, std::ostream& err);
int LoadMaster(const std::string& path, const recman::MasterLayout& layout, std::string_view csv,
               std::ostream& out, std::ostream& err);

}  // namespace qx::qxdata
