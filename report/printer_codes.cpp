/*
 * Cuts the printer's code string by position and fills a print job from the running program's
 * context.
 */
#include "report/printer_codes.h"

#include "frame/context.h"
#include "frame/frame.h"

namespace qx::report {

std::string SetupCodes(std::string_view printer_codes) { return std::string(printer_codes.substr(0, 3)); }

std::string ResetCodes(std::string_view printer_codes) {
  // substr throws when it starts past the end; a short string has no reset codes.
  return printer_codes.size() > 3 ? std::string(printer_codes.substr(3, 3)) : std::string();
}

bool TallyWiseEdition(std::string_view edition_mark) {
  // A plain char may be signed and would then never equal 255.
  return !edition_mark.empty() && static_cast<unsigned char>(edition_mark[0]) == 255;
}

PrintJob JobOf(std::string report, int columns, int lines) {
  return {ProgramName(), std::move(report), Ctx().StoreNumber, columns, lines};
}

}  // namespace qx::report
