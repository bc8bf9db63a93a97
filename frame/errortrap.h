// The error trap: every run-time error after start-up ends here. Printer
// errors (24, 25, 27) are retried where the line is printed (frame/printing.h);
// every other error is appended to QXDELOG in the current directory, shown,
// and after Enter the main menu starts.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/error_log.h"

namespace qx {


// Runs body with the trap installed. A QxError or any other exception of
// body goes to HandleError; HandOver passes through. The trap is never
// re-entered: an error while it runs ends the program. False when an error
// ended the program without starting the menu.
bool RunTrapped(const std::function<void()>& body);

// The common handling of one error: log, show, wait for Enter, start QX0000.
// Ends with HandOver; if even the menu cannot be started, returns. A reason
// is shown on the line below the error (a refused update says why).
void HandleError(int number, int location, std::string_view reason = {});

// The suite's error number and location of an exception caught by the trap:
// QxError carries both; std::bad_alloc is 7 (out of memory), out_of_range 9,
// overflow/range errors 6, invalid_argument 5, a system_error the number of
// its errno (57, device I/O error, when it carries no errno), anything else 51
// (internal error); the location of those is 0.
struct TrappedError {
  int number;
  int location;
};
TrappedError ErrorOf(std::exception_ptr e);

// The 72-character log line (without CR LF):
// "PROG \      \  ERROR  ###  LINE  #####  DATE  \        \  TIME  \      \"
// date "mm-dd-yyyy", time "hh:mm:ss".
std::string ErrorLogLine(std::string_view program, int number, int location,
                         std::string_view date, std::string_view time);

// The screen line: "PROG. " + program + " ERROR #" + n + " LINE#" + loc +
// " TIME " + time + " DATE " + date, numbers in the console style (" 53 ").
std::string ErrorScreenLine(std::string_view program, int number, int location,
                            std::string_view date, std::string_view time);

// A number as the console prints it: sign place (blank or "-"), digits, blank.
std::string ConsoleNumber(long long n);

}  // namespace qx
