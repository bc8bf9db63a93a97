// The system printer. Text arrives in CP437 and goes out in UTF-8; control
// codes (form feed, CR, LF, printer codes) pass as given. A destination is a
// spool file (appended) or a command fed through a pipe ("|lp -d x", split at
// blanks and run without a shell, its output thrown away).
//
// Lines go out whole: text is held until a line end (LF or form feed) and the
// finished lines are sent in one piece. A Write that fails raises QxError 24
// (timeout), 25 (device fault) or 27 (out of paper) and has printed nothing of
// its text, so that running the same print statement again after the
// printer-not-ready screen prints it exactly once.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace qx {

class Printer {
 public:
  virtual ~Printer() = default;

  void Write(std::string_view cp437);
  // Sends what is held back and closes the destination. Writing afterwards
  // opens it again.
  void Close();

 protected:
  // Makes the destination ready; throws QxError when it cannot be.
  virtual void Open() = 0;
  // Sends bytes all or nothing; throws QxError on failure.
  virtual void Send(std::string_view bytes) = 0;
  // Closes the destination; throws QxError when it reports a failure.
  virtual void Finish() = 0;
  // For destructors: Close without throwing.
  void CloseQuietly() noexcept;

 private:
  std::string pending_;  // the unfinished line, in UTF-8
  bool used_ = false;    // written to since the last Close
};

// Keeps everything printed, for tests. Can be told to fail.
class RecordingPrinter : public Printer {
 public:
  ~RecordingPrinter() override { CloseQuietly(); }
  // The next n Writes throw QxError(error_number) and print nothing.
  void FailNext(int n, int error_number) {
    fail_count_ = n;
    fail_error_ = error_number;
  }
  // What reached the paper, in UTF-8.
  const std::string& Output() const { return output_; }

 protected:
  void Open() override;
  void Send(std::string_view bytes) override { output_.append(bytes); }
  void Finish() override {}

 private:
  std::string output_;
  int fail_count_ = 0;
  int fail_error_ = 0;
};

// The error number of a printer failure for an errno value: 24, 25 or 27.
int PrinterErrorFromErrno(int errno_value);

// "" -> the spool file default_spool; "|command args" -> the command through
// a pipe; anything else -> that spool file. Nothing is opened until the first
// Write.
std::unique_ptr<Printer> OpenPrinter(std::string_view destination,
                                     std::string_view default_spool = "QXPRINT.TXT");

}  // namespace qx
