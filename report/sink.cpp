#include "report/sink.h"

#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "report/destination.h"

namespace qx::report {

namespace {

// The frame's printer of the run; opened here, when no other was installed,
// with every destination PrinterDest may name.
Printer& PrinterOfRun() {
  if (!InstalledPrinter())
    InstallPrinter(OpenDestination(Ctx().PrinterDest, {ProgramName(), "print", Ctx().StoreNumber}));
  return ThePrinter();
}

class RunPrinterSink : public Sink {
 public:
  void Begin(const PrintJob& job) override {
    WithPrinterRetry([&] { PrinterOfRun().BeginJob(job); });
  }
  void Write(std::string_view cp437) override {
    WithPrinterRetry([&] { PrinterOfRun().Write(cp437); });
  }
  void Draw(const Picture& picture) override {
    WithPrinterRetry([&] { PrinterOfRun().Draw(picture); });
  }
  void End() override {
    WithPrinterRetry([&] { PrinterOfRun().EndJob(); });
  }
};

}  // namespace

Sink& RunPrinter() {
  static RunPrinterSink sink;
  return sink;
}

void TextSink::Draw(const Picture& picture) {
  for (const std::string& line : picture.TextLines()) {
    bytes += line;
    bytes += "\r\n";
  }
}

}  // namespace qx::report
