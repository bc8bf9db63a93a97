// The printer of a run and its retry: every report line goes to the printer
// through WithPrinterRetry (report/ does it for the reports), so that a
// printer that is off line, faulty or out of paper (errors 24, 25, 27) holds
// the program on the printer-not-ready screen. Enter prints the failed line
// again (exactly once more when it succeeds) and the report continues; F1
// leaves for the main menu; nothing is logged.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "platform/printer.h"

namespace qx {

// The printer of this run, opened on first use from the context's PrinterDest
// (a spool file or a command; the report module installs a printer that
// also knows its other destinations before its first report).
Printer& ThePrinter();
void InstallPrinter(std::unique_ptr<Printer> printer);
// The printer installed or opened so far, nullptr before.
Printer* InstalledPrinter();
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
// loop (naming the destination that failed) and, after Enter, runs the
// statement again until it succeeds. Other errors pass through unchanged.
void WithPrinterRetry(const std::function<void()>& statement);

// The printer-not-ready screen and its key loop; row 2 names what failed
// (the printer error's text: "file QXPRINT.TXT: Permission denied"). Returns
// on Enter (screen cleared); F1 (ExitKey) clears the screen and starts QX0000.
void PrinterNotReady(std::string_view failed = {});

}  // namespace qx
