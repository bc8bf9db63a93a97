// Run-time errors of the suite: an error number in the suite's numbering and
// the location (statement number) where it happened.
#pragma once
#include <stdexcept>
#include <string>

namespace qx {

namespace err {
constexpr int IllegalFunctionCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int StringTooLong = 15;
constexpr int DeviceTimeout = 24;
constexpr int DeviceFault = 25;
constexpr int OutOfPaper = 27;
constexpr int InternalError = 51;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadRecordNumber = 63;
constexpr int BadFileNameOrNumber = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
}  // namespace err

class QxError : public std::runtime_error {
 public:
  QxError(int number, int location, const std::string& what = {})
      : std::runtime_error(what.empty() ? "run-time error " + std::to_string(number) : what),
        number_(number), location_(location) {}
  int number() const { return number_; }
  int location() const { return location_; }
  bool IsPrinterError() const {
    return number_ == err::DeviceTimeout || number_ == err::DeviceFault || number_ == err::OutOfPaper;
  }

 private:
  int number_;
  int location_;
};

// An error whose message is meant for the user: the error screen shows it
// under the error line (a refused update, a data file that cannot be
// worked on).
class ShownError : public QxError {
 public:
  using QxError::QxError;
};

// Maps an errno value of the operating system onto the suite's numbering.
int ErrorFromErrno(int errno_value);

// Throws QxError(ErrorFromErrno(errno_value), location, what).
[[noreturn]] void ThrowErrno(int errno_value, int location, const std::string& what = {});

// The first exception a program throws has the unwinder sort the frame
// tables of the whole program first (about half a millisecond in one of the
// suite's static programs); this throws and catches one, so that a later
// exception finds them sorted. The terminal console does it while the
// program waits for its first key, so that the exception of a hand-over
// (StartProgram) does not pay for it between the key and the next screen.
void PrepareExceptions();

}  // namespace qx
