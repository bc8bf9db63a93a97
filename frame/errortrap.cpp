#include "frame/errortrap.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <new>
#include <stdexcept>
#include <system_error>

#include "frame/frame.h"
#include "frame/printing.h"
#include "datafiles/masks.h"
#include "datafiles/update_unit.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/qxerror.h"
#include "platform/error_log.h"

namespace qx {

namespace {

// The mask of the error log line.
constexpr std::string_view kLogMask =
    "PROG \\      \\  ERROR  ###  LINE  #####  DATE  \\        \\  TIME  \\      \\";

bool& TrapActive() {
  static bool active = false;
  return active;
}

void TellMenuCannotStart(int number) {
  try {
    Screen& s = TheScreen();
    s.Cls();
    s.PrintAt(1, 1, "The main menu QX0000 cannot be started (error " + std::to_string(number) + ").");
    if (number == err::DiskFull) s.PrintAt(2, 1, "The disk is full: make room on it, then start the suite again.");
    s.PrintAt(4, 1, "Press any key to end...");
    TheConsole().ReadKey(true);
  } catch (const KeysExhausted&) {
    throw;
  } catch (...) {
  }
}

}  // namespace

std::string ConsoleNumber(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  return (n < 0 ? "-" : " ") + digits + " ";
}

std::string ErrorLogLine(std::string_view program, int number, int location, std::string_view date,
                         std::string_view time) {
  return FormatUsing(kLogMask, {std::string(program), static_cast<double>(number),
                                static_cast<double>(location), std::string(date), std::string(time)});
}

std::string ErrorScreenLine(std::string_view program, int number, int location, std::string_view date,
                            std::string_view time) {
  return "PROG. " + std::string(program) + " ERROR #" + ConsoleNumber(number) + " LINE#" +
         ConsoleNumber(location) + " TIME " + std::string(time) + " DATE " + std::string(date);
}

TrappedError ErrorOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const QxError& x) {
    return {x.number(), x.location()};
  } catch (const std::bad_alloc&) {
    return {err::OutOfMemory, 0};
  } catch (const std::out_of_range&) {
    return {err::SubscriptOutOfRange, 0};
  } catch (const std::overflow_error&) {
    return {err::Overflow, 0};
  } catch (const std::range_error&) {
    return {err::Overflow, 0};
  } catch (const std::underflow_error&) {
    return {err::Overflow, 0};
  } catch (const std::invalid_argument&) {
    return {err::IllegalFunctionCall, 0};
  } catch (const std::system_error& x) {
    if (x.code().category() == std::generic_category() || x.code().category() == std::system_category())
      return {ErrorFromErrno(x.code().value()), 0};
    return {err::DeviceIoError, 0};
  } catch (...) {
    return {err::InternalError, 0};
  }
}

namespace {

// The reason an error names for the user, when it carries one meant to be
// shown (a refused update of the data files); "" for every other error.
std::string ShownReason(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const ShownError& x) {
    return x.what();
  } catch (const QxError& x) {
    // A printer error names the destination that failed.
    if (x.IsPrinterError()) return x.what();
  } catch (...) {
  }
  return "";
}

}  // namespace

bool RunTrapped(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const HandOver&) {
    throw;
  } catch (const StartedWrongly&) {
    throw;  // no error of the run: the program ends at once
  } catch (const KeysExhausted&) {
    throw;  // a scenario test ran out of keys: let the test see it
  } catch (...) {
    TrappedError e = ErrorOf(std::current_exception());
    HandleError(e.number, e.location, ShownReason(std::current_exception()));
    return false;
  }
}

void HandleError(int number, int location, std::string_view reason) {
  // An error while the trap runs ends the program instead of trapping again.
  if (TrapActive()) return;
  struct Guard {
    Guard() { TrapActive() = true; }
    ~Guard() { TrapActive() = false; }
  } guard;
  try {
    Screen& s = TheScreen();
    if (number == err::DeviceTimeout || number == err::DeviceFault || number == err::OutOfPaper) {
      // A printer error outside a report line: there is no line to print
      // again, so Enter leaves for the menu like F1 does.
      PrinterNotReady(reason);
    } else {
      LogStamp now = LogStampNow();
      AppendErrorLog(ErrorLogLine(ProgramName(), number, location, now.date, now.time));
      s.Cls();
      s.PrintAt(1, 1, ErrorScreenLine(ProgramName(), number, location, now.date, now.time));
      if (!reason.empty()) s.PrintAt(2, 1, std::string(reason.substr(0, 80)));
      s.PrintAt(3, 1, "PRESS <ENTER> TO CONTINUE...");
      while (TheConsole().ReadKey(true) != keys::Enter) {
      }
    }
    s.Cls();
    StartProgram("QX0000");
  } catch (const HandOver&) {
    throw;
  } catch (const KeysExhausted&) {
    throw;
  } catch (...) {
    // Even the menu cannot be started: the program ends here, saying why
    // rather than leaving a blank screen.
    TellMenuCannotStart(ErrorOf(std::current_exception()).number);
  }
}

}  // namespace qx
