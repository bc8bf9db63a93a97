// The system printer. Text arrives in CP437 and goes out in UTF-8; control
// codes (form feed, CR, LF, printer codes) pass as given. A destination is a
// spool file (appended) or a command fed through a pipe ("|lp -d x", split at
// blanks and run without a shell, its output thrown away).
//
// Lines go out whole: text is held until a line end (LF or form feed) and the
// finished lines are sent in one piece. A Write that fails raises QxError 24
// (timeout), 25 (device fault) or 27 (out of paper) and has printed nothing of
// its text, so that running the same print statement again after the
// printer-not-ready screen prints it exactly once. The error's text names the
// destination that failed ("file QXPRINT.TXT: No such file or directory").
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One report as the printer sees it: who prints it and the shape of its
// pages. A text printer takes no notice; a printer that makes a file of each
// report (PDF) names the file and sizes the pages by it.
struct PrintJob {
  std::string program;  // "QX0403"
  std::string report;   // "purchase-log": lower case, digits and '-'
  std::string store;    // "001"
  int columns = 80;     // the report's width: 80 or 132
  int lines = 66;       // lines a page
};

// A picture on a report's page, so many lines high. A text printer prints
// its text form, one line per line of the picture (CP437, no line ends).
class Picture {
 public:
  virtual ~Picture() = default;
  virtual int Lines() const = 0;
  virtual std::vector<std::string> TextLines() const = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;

  void Write(std::string_view cp437);
  // A report begins or ends. Ending sends what is held back (printer codes
  // after the last line end). Both may fail like a Write and can be run
  // again.
  void BeginJob(const PrintJob& job);
  void EndJob();
  // Prints a picture at the current line: whole, or nothing of it.
  void Draw(const Picture& picture);
  // Sends what is held back and closes the destination. Writing afterwards
  // opens it again.
  void Close();

 protected:
  // A printer that takes the text in CP437 as it came (it does its own
  // rendering, or hands the text on to other printers).
  explicit Printer(bool keeps_cp437 = false) : keeps_cp437_(keeps_cp437) {}
  // What a job's start, end and a picture mean to this destination; by
  // default nothing, and a picture is printed as its text form.
  virtual void StartJob(const PrintJob&) {}
  virtual void FinishJob() {}
  virtual void SendPicture(const Picture& picture);
  // Sends what is held back, for a job's end and for pictures.
  void SendPending();

  // Makes the destination ready; throws QxError when it cannot be.
  virtual void Open() = 0;
  // Sends bytes all or nothing; throws QxError on failure.
  virtual void Send(std::string_view bytes) = 0;
  // Closes the destination; throws QxError when it reports a failure.
  virtual void Finish() = 0;
  // For destructors: Close without throwing.
  void CloseQuietly() noexcept;

 private:
  std::string pending_;  // the unfinished line, in UTF-8 (or CP437)
  bool used_ = false;    // written to since the last Close
  bool keeps_cp437_ = false;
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
  // Room for so many more bytes of output, its memory taken and touched
  // now, as a printer's own memory would be before a report: the output of
  // megabytes is then neither moved again and again nor faulted in while
  // it is printed.
  void Reserve(std::size_t bytes) {
    output_.resize(output_.size() + bytes);
    output_.resize(output_.size() - bytes);
  }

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

// Throws the printer error of an errno value, its text the destination and
// the reason: "file QXPRINT.TXT: No space left on device".
[[noreturn]] void ThrowPrinterErrno(int errno_value, int location, const std::string& destination);

// "" -> the spool file default_spool; "|command args" -> the command through
// a pipe; anything else -> that spool file. Nothing is opened until the first
// Write.
std::unique_ptr<Printer> OpenPrinter(std::string_view destination,
                                     std::string_view default_spool = "QXPRINT.TXT");

}  // namespace qx
