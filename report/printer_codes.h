// What a report takes from the program context: the printer's set-up and
// reset codes, the edition's banner, the job of the running program.
#pragma once
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace qx::report {

// Characters 1-3 of PrinterCodes: sent before a report.
std::string SetupCodes(std::string_view printer_codes);
// Characters 4-6 of PrinterCodes: sent after it.
std::string ResetCodes(std::string_view printer_codes);

// The TallyWISE edition: EditionMark begins with the byte 255 (the banners
// of the reports say TallyWISE instead of Corvane).
bool TallyWiseEdition(std::string_view edition_mark);

// A report of the running program (ProgramName) for the context's store.
PrintJob JobOf(std::string report, int columns = 80, int lines = 66);

}  // namespace qx::report
