// qxdata load: CSV rows encoded into the records of a file.
//
// The header names the columns: "record" and any fN of the layout (or the
// field descriptions, as a dump with --names writes them). Each row
// writes its fields into that record (one past the end appends a record
// that starts blank), every other byte is kept. All input is checked before
// the file is replaced: the rows go into a copy beside it, which a refused
// input removes and an accepted one renames over the file.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "datafiles/layout.h"

namespace qx::qxdata {

// Returns the exit status: 0 loaded, 1 refused (messages name row and
// column) or failed.
// The input is read as it is applied: memory holds a row and a window of
// records, not the file or the input.
int Load(const std::string& path, const Layout& layout, std::istream& csv, std::ostream& out,
         std::ostream& err);
int Load(const std::string& path, const Layout& layout, std::string_view csv, std::ostream& out,
         std::ostream& err);
class CsvReader;
int Load(const std::string& path, const Layout& layout, CsvReader& csv, std::ostream& out,
         std::ostream& err);

}  // namespace qx::qxdata
