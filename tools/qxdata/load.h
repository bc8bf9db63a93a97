// qxdata load: CSV rows encoded into the records of a file.
//
// The header names the columns: "record" and any fN of the layout (or the
// field descriptions, as a dump with --names writes them). Each row
// writes its fields into that record (one past the end appends a record
// that starts blank), every other byte is kept. All input is checked before
// anything is written; a refused input leaves the file as it was, and an
// accepted one replaces the file in one rename.
#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "datafiles/layout.h"

namespace qx::qxdata {

// Returns the exit status: 0 loaded, 1 refused (messages name row and
// column) or failed.
int Load(const std::string& path, const Layout& layout, std::string_view csv, std::ostream& out,
         std::ostream& err);

}  // namespace qx::qxdata
