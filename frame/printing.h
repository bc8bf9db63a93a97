// Printing for reports: every line goes to the printer through here, so that
// a printer that is off line, faulty or out of paper (errors 24, 25, 27)
// holds the program on the printer-not-ready screen. Enter prints the failed
// line again (exactly once more when it succeeds) and the report continues;
// F1 leaves for the main menu; nothing is logged.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "platform/printer.h"

namespace qx {

// The printer of this run, opened on first use from the context's PrinterDest.
Printer& ThePrinter();
void InstallPrinter(std::unique_ptr<Printer> printer);
// Installs a fresh recording printer and returns it.
RecordingPrinter& InstallRecordingPrinter();
// Closes the printer of this run if it was used (before handing over, at exit).
void ClosePrinter();

// One report line: text and the line end (CR LF, as the line printer took it).
void PrintLine(std::string_view text);
// Text without a line end (printer codes, parts of a line).
void PrintText(std::string_view text);
// A form feed.
void PrintFormFeed();

// Runs one print statement; on a printer error runs the printer-not-ready
// loop and, after Enter, runs the statement again until it succeeds. Other
// errors pass through unchanged.
void WithPrinterRetry(const std::function<void()>& statement);

// The printer-not-ready screen and its key loop. Returns on Enter (screen
// cleared); F1 (ExitKey) clears the screen and starts QX0000.
void PrinterNotReady();

}  // namespace qx
