// The PDF destination: a PDF file of each report in a directory, named by
// store, program, report and the time the report began,
//
//   reports/001-QX0403-purchase-log-20270103-051200.pdf
//
// (with "-2", "-3" ... when a file of that name is there, so nothing is
// written over). The directory is made when it is missing (its parent must
// be there). The report is drawn in memory and the file appears whole at
// the report's end; a directory that cannot be written fails like a printer
// (QxError 25, or 27 when the disk is full, naming the directory) at the
// report's start or end, and running that again tries again. A report that
// printed nothing makes no file.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace qx::report {

class PdfDocument;

class PdfPrinter : public Printer {
 public:
  // `print` is the job of text that arrives outside any report.
  PdfPrinter(std::string directory, PrintJob print);
  ~PdfPrinter() override;

  // The files written so far.
  const std::vector<std::string>& Files() const { return files_; }

 protected:
  void Open() override;
  void Send(std::string_view bytes) override;
  void Finish() override;
  void StartJob(const PrintJob& job) override;
  void FinishJob() override;
  void SendPicture(const Picture& picture) override;

 private:
  [[noreturn]] void Fail(const std::exception& e, int location);
  // The job's file until it is whole, made in the directory when there is
  // none.
  void MakeTemporary();
  // The finished report into the temporary file, then under its name.
  void WriteFile(const std::string& pdf);
  std::string FileName(int n) const;
  void DropTemporary();

  std::string dir_;   // with its final "/"
  std::string name_;  // "directory reports/", for the printer-not-ready screen
  PrintJob print_;
  PrintJob job_;
  std::string stamp_;  // YYYYMMDD-HHMMSS of the job's start
  std::unique_ptr<PdfDocument> doc_;
  std::string temp_;  // the job's file until it is whole
  int fd_ = -1;
  std::vector<std::string> files_;
};

}  // namespace qx::report
