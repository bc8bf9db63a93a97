// The qxdata command line: look into any record file of the suite, move
// its data to and from spreadsheets, repair a record.
//
//   qxdata layouts [NAME]
//   qxdata dump FILE [--layout NAME] [--csv|--json] [--masked] [--names]
//                    [--fields LIST] [--records RANGE]
//   qxdata load FILE --csv INPUT [--layout NAME]
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace qx::qxdata {

// Runs one command; returns the exit status (0 done, 1 refused or failed,
// 2 wrong usage). `in` is read for "--csv -".
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace qx::qxdata
