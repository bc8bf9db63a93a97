/*
 * Turns a destination text, a list separated by semicolons, into one Printer. OpenDestination
 * splits the text and opens a printer for each entry; a single one is returned as it is, and
 * several are wrapped in a TeePrinter that passes each call on in order. The tee remembers how far
 * a failed call came, so repeating it does not print twice where it succeeded. DestinationText
 * splits the text in the same way to describe it to the user.
 */
#include "report/destination.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/qxerror.h"
#include "platform/text.h"
#include "report/pdf_printer.h"

namespace qx::report {

namespace {

// The same text to every destination. A call that fails somewhere is
// remembered with the destinations it reached, so that running it again
// (the retry after the printer-not-ready screen) skips those.
class TeePrinter : public Printer {
 public:
  // parts_ is declared before reached_ and so is initialised first; reached_ takes its size from
  // the moved-in vector. Swapping the two declarations would break this.
  explicit TeePrinter(std::vector<std::unique_ptr<Printer>> parts)
      : Printer(/*keeps_cp437=*/true), parts_(std::move(parts)), reached_(parts_.size(), false) {}
  // Must run in this destructor: once the base destructor starts, parts_ is gone and virtual calls
  // no longer reach this class.
  ~TeePrinter() override { CloseQuietly(); }

 protected:
  void Open() override {}
  void Send(std::string_view bytes) override {
    Each("text:" + std::string(bytes), [&](Printer& p) { p.Write(bytes); });
  }
  void StartJob(const PrintJob& job) override {
    Each("job:" + job.program + "/" + job.report, [&](Printer& p) { p.BeginJob(job); });
  }
  void FinishJob() override {
    Each("end", [](Printer& p) { p.EndJob(); });
  }
  void SendPicture(const Picture& picture) override {
    // A picture is recognised by its address, so a retry has to pass the same object to skip the
    // destinations already reached.
    Each("picture:" + std::to_string(reinterpret_cast<std::uintptr_t>(&picture)),
         [&](Printer& p) { p.Draw(picture); });
  }
  // Closes every part even when one throws, then rethrows the first exception, so one failing
  // destination does not keep the others from finishing.
  void Finish() override {
    std::exception_ptr first;
    for (auto& p : parts_) {
      try {
        p->Close();
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    Forget();
    if (first) std::rethrow_exception(first);
  }

 private:
  // Runs the call on each part not yet reached. If the second of three throws, reached_ stays
  // {true, false, false} and the exception leaves the loop; the same call again starts at the
  // second, while a different call forgets this and starts at the first.
  template <typename F>
  void Each(const std::string& call, F run) {
    if (call != failed_call_) Forget();
    failed_call_ = call;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (reached_[i]) continue;
      run(*parts_[i]);
      reached_[i] = true;
    }
    // Forgetting after success lets the same text be sent twice in a row and reach every part both
    // times.
    Forget();
  }
  void Forget() {
    failed_call_.clear();
    reached_.assign(parts_.size(), false);
  }

  std::vector<std::unique_ptr<Printer>> parts_;
  std::vector<bool> reached_;
  std::string failed_call_;
};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The size test comes first so that d[3] exists; "PDF:out" matches, "pdf" alone does not.
bool IsPdf(std::string_view d) { return d.size() >= 4 && SameIgnoringCase(d.substr(0, 3), "pdf") && d[3] == ':'; }

// The directory a "pdf:" destination names; the current one when it names none.
std::string PdfDirectory(std::string_view d) {
  const std::string_view dir = Trimmed(d.substr(4));
  return dir.empty() ? std::string(".") : std::string(dir);
}

std::unique_ptr<Printer> OpenOne(std::string_view d, const PrintJob& print) {
  if (IsPdf(d)) return std::make_unique<PdfPrinter>(PdfDirectory(d), print);
  return OpenPrinter(d);
}

// The destinations named, in order; none for an empty text.
std::vector<std::string_view> Parts(std::string_view destination) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  // The <= lets an empty last piece through, which is then dropped: "a;;b;" gives "a" and "b". The
  // views point into destination, which must outlive them.
  while (at <= destination.size()) {
    std::size_t end = destination.find(';', at);
    if (end == std::string_view::npos) end = destination.size();
    const std::string_view d = Trimmed(destination.substr(at, end - at));
    if (!d.empty()) parts.push_back(d);
    at = end + 1;
  }
  return parts;
}

}  // namespace

// "pdf:out; |lp" becomes "PDF files in out and lp". Parts drops empty entries, so d.front() always
// has a character to read.
std::string DestinationText(std::string_view destination) {
  std::string text;
  for (std::string_view d : Parts(destination)) {
    if (!text.empty()) text += " and ";
    if (IsPdf(d)) {
      text += "PDF files in " + PdfDirectory(d);
    } else if (d.front() == '|') {
      text += Trimmed(d.substr(1));
    } else {
      text += d;
    }
  }
  return text.empty() ? std::string("QXPRINT.TXT") : text;
}

std::unique_ptr<Printer> OpenDestination(std::string_view destination, const PrintJob& print) {
  std::vector<std::unique_ptr<Printer>> parts;
  // If opening one destination throws, the printers opened before it are destroyed with the
  // vector.
  for (std::string_view d : Parts(destination)) parts.push_back(OpenOne(d, print));
  if (parts.empty()) return OpenPrinter("");
  if (parts.size() == 1) return std::move(parts.front());
  return std::make_unique<TeePrinter>(std::move(parts));
}

}  // namespace qx::report
