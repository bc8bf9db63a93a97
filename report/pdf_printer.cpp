#include "report/pdf_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <stdexcept>

#include "platform/qxerror.h"
#include "platform/write_all.h"
#include "report/pdf_document.h"

namespace qx::report {

PdfPrinter::PdfPrinter(std::string directory, PrintJob print)
    : Printer(/*keeps_cp437=*/true), dir_(std::move(directory)), print_(std::move(print)) {
  name_ = "directory " + dir_;
  if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
}

PdfPrinter::~PdfPrinter() {
  CloseQuietly();
  try {
    FinishJob();
  } catch (...) {
  }
  DropTemporary();
}

void PdfPrinter::Fail(const std::exception& e, int location) {
  throw QxError(err::DeviceFault, location, name_ + ": " + e.what());
}

void PdfPrinter::Open() {
  if (!doc_) StartJob(print_);
}

void PdfPrinter::MakeTemporary() {
  if (fd_ >= 0) return;
  // A directory not made yet is made (not its parents: a mistyped path
  // fails here instead of making a tree nobody looks into).
  if (::mkdir(dir_.c_str(), 0755) != 0 && errno != EEXIST) ThrowPrinterErrno(errno, __LINE__, name_);
  std::string temp = dir_ + ".qxreport-XXXXXX";
  fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd_ < 0) ThrowPrinterErrno(errno, __LINE__, name_);
  temp_ = temp;
  // Readable like the spool file (a temporary file is made for its owner only).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, 0644 & ~mask) != 0) {
    // The file stays its owner's; it is written all the same.
  }
}

void PdfPrinter::StartJob(const PrintJob& job) {
  if (doc_) FinishJob();
  // The directory is tried at once, so that a report that cannot be kept
  // stops at its first line, not after its last.
  MakeTemporary();
  try {
    doc_ = std::make_unique<PdfDocument>(job);
  } catch (const std::runtime_error& e) {
    Fail(e, __LINE__);
  }
  job_ = job;
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &t);
  stamp_ = buf;
}

void PdfPrinter::Send(std::string_view bytes) {
  Open();
  doc_->Feed(bytes);
}

void PdfPrinter::SendPicture(const Picture& picture) {
  Open();
  doc_->Draw(picture);
}

std::string PdfPrinter::FileName(int n) const {
  std::string name;
  for (const std::string& part : {job_.store, job_.program, job_.report, stamp_}) {
    if (part.empty()) continue;
    if (!name.empty()) name += '-';
    // Letters, digits, '-' and '_' only: a store number such as "../" from
    // the store table must not lead the file out of the directory.
    for (const char c : part) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  }
  if (n > 1) name += "-" + std::to_string(n);
  return dir_ + name + ".pdf";
}

void PdfPrinter::FinishJob() {
  if (!doc_) return;
  const std::string* pdf = nullptr;
  try {
    pdf = &doc_->Finish();
  } catch (const std::runtime_error& e) {
    Fail(e, __LINE__);
  }
  if (doc_->Pages() == 0) {
    doc_.reset();
    return;  // the temporary file serves the next report
  }
  try {
    WriteFile(*pdf);
  } catch (...) {
    // The report stays in memory; running this again writes it into a new
    // temporary file in the directory as it is then (it may have been made
    // again, or put back), and nothing is left behind when it is not.
    DropTemporary();
    throw;
  }
  doc_.reset();
}

void PdfPrinter::WriteFile(const std::string& pdf) {
  MakeTemporary();
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) ThrowPrinterErrno(errno, __LINE__, name_);
  if (int e = WriteAll(fd_, pdf)) ThrowPrinterErrno(e, __LINE__, name_);
  for (int n = 1;; ++n) {
    const std::string file = FileName(n);
    if (::link(temp_.c_str(), file.c_str()) == 0) {
      files_.push_back(file);
      DropTemporary();
      return;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) ThrowPrinterErrno(errno, __LINE__, name_);
    // A file system without hard links: the name is taken by creating it
    // (another terminal's report of the same second takes the next), and
    // the report is renamed over that empty file of its own.
    const int taken = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (taken < 0) {
      if (errno == EEXIST) continue;
      ThrowPrinterErrno(errno, __LINE__, name_);
    }
    ::close(taken);
    if (::rename(temp_.c_str(), file.c_str()) != 0) {
      const int e = errno;
      ::unlink(file.c_str());
      ThrowPrinterErrno(e, __LINE__, name_);
    }
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
    files_.push_back(file);
    return;
  }
}

void PdfPrinter::Finish() {
  // Closed, the destination leaves nothing behind: the program may be
  // replaced by the next one at once, without its destructors.
  try {
    FinishJob();
  } catch (...) {
    DropTemporary();
    throw;
  }
  DropTemporary();
}

void PdfPrinter::DropTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace qx::report
