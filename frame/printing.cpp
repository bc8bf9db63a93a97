// The printer of this run, and report lines to it, each through the retry.
#include <string>

#include "frame/context.h"
#include "frame/printing.h"
#include "platform/printer.h"

namespace qx {

namespace {
std::unique_ptr<Printer>& Slot() {
  static std::unique_ptr<Printer> printer;
  return printer;
}
}  // namespace

Printer& ThePrinter() {
  auto& slot = Slot();
  if (!slot) slot = OpenPrinter(Ctx().PrinterDest);
  return *slot;
}

// Destroys the printer installed before, so a reference kept from ThePrinter must not be used
// afterwards.
void InstallPrinter(std::unique_ptr<Printer> printer) { Slot() = std::move(printer); }

Printer* InstalledPrinter() { return Slot().get(); }

RecordingPrinter& InstallRecordingPrinter() {
  auto p = std::make_unique<RecordingPrinter>();
  RecordingPrinter& ref = *p;
  InstallPrinter(std::move(p));
  return ref;
}

// The closed printer stays in the slot; ThePrinter returns that same object and opens no new one.
void ClosePrinter() {
  if (auto& slot = Slot()) slot->Close();
}

void PrintLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  // ThePrinter is called inside the retry, so a printer error on opening is retried too, with the
  // slot still empty.
  WithPrinterRetry([&] { ThePrinter().Write(line); });
}

void PrintText(std::string_view text) {
  WithPrinterRetry([&] { ThePrinter().Write(text); });
}

void PrintFormFeed() {
  WithPrinterRetry([] { ThePrinter().Write("\f"); });
}

}  // namespace qx
