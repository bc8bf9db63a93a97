// Report lines to the printer of this run, each through the retry.
#include <string>

#include "common/report.h"
#include "platform/printer.h"

namespace qx {

void PrintLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  WithPrinterRetry([&] { ThePrinter().Write(line); });
}

void PrintText(std::string_view text) {
  WithPrinterRetry([&] { ThePrinter().Write(text); });
}

void PrintFormFeed() {
  WithPrinterRetry([] { ThePrinter().Write("\f"); });
}

}  // namespace qx
