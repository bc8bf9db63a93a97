// Where a report's bytes go: CP437 text, lines ending in CR LF, form feeds
// and printer codes, as a line printer takes them, framed by the report's
// start and end (a PDF destination makes one file of each report).
#pragma once
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace qx::report {

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Begin(const PrintJob& job) = 0;
  virtual void Write(std::string_view cp437) = 0;
  virtual void Draw(const Picture& picture) = 0;
  virtual void End() = 0;
};

// The printer of the run: the frame's printer, opened from the context's
// PrinterDest with every destination of OpenDestination, each statement run
// through the printer-not-ready retry (Enter prints it again, F1 leaves for
// the menu).
Sink& RunPrinter();

// A printer of the caller's own, without the retry: its errors (QxError 24,
// 25, 27 naming the destination) pass to the caller.
class PrinterSink : public Sink {
 public:
  explicit PrinterSink(Printer& printer) : printer_(printer) {}
  void Begin(const PrintJob& job) override { printer_.BeginJob(job); }
  void Write(std::string_view cp437) override { printer_.Write(cp437); }
  void Draw(const Picture& picture) override { printer_.Draw(picture); }
  void End() override { printer_.EndJob(); }

 private:
  Printer& printer_;
};

// The bytes kept in a string, for a report printed later (QX0405 keeps its
// reports with its posting until they are printed). A picture is kept as
// its text form.
class TextSink : public Sink {
 public:
  void Begin(const PrintJob&) override {}
  void Write(std::string_view cp437) override { bytes.append(cp437); }
  void Draw(const Picture& picture) override;
  void End() override {}

  std::string bytes;
};

}  // namespace qx::report
