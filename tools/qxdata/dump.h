// qxdata dump: the records of a file as CSV or JSON.
#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "datafiles/layout.h"

namespace qx::qxdata {

struct DumpOptions {
  bool json = false;
  bool masked = false;  // values through their print masks
  bool names = false;   // columns named by the field descriptions
  std::string fields;   // selection of field numbers; empty = all
  std::string records;  // selection of record numbers; empty = all
};

// A value as a JSON string: quotes and backslashes escaped, control bytes
// as \u00XX.
std::string JsonString(std::string_view s);

// Writes the dump to `out`; problems go to `err`. Returns the exit status.
int Dump(const std::string& path, const Layout& layout, const DumpOptions& options,
         std::ostream& out, std::ostream& err);

}  // namespace qx::qxdata
