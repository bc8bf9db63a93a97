// The destinations a report can go to, as PrinterDest names them:
//
//   ""                       the spool file QXPRINT.TXT, appended
//   QXPRINT.TXT              that spool file, appended
//   |lp -d kitchen           the command, fed through a pipe (no shell)
//   pdf:reports/             a PDF file of each report in that directory
//   QXPRINT.TXT;pdf:reports/ several at once, separated by ";"
//
// A relative name is taken from the working directory (the site directory).
// Several destinations take every line alike; when one fails, the retry
// prints the line again only where it did not go.
#pragma once
#include <memory>
#include <string_view>

#include "platform/printer.h"

namespace qx::report {

// `print` names the job of text that arrives outside any report.
std::unique_ptr<Printer> OpenDestination(std::string_view destination, const PrintJob& print);

// Where the reports go, for a user: "QXPRINT.TXT", "lp -d kitchen", "PDF
// files in reports/", several joined with " and ".
std::string DestinationText(std::string_view destination);

}  // namespace qx::report
