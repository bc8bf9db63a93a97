#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/qxerror.h"
#include "platform/write_all.h"

namespace qx {

namespace {

// Text for the paper: control codes (line ends, form feed, printer codes)
// as they are, the printable characters as UTF-8.
void AppendForPaper(std::string& out, std::string_view cp437) {
  std::size_t run = 0;  // plain ASCII, the same in UTF-8, goes by runs
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp437[i]);
    if (code >= 32 && code < 127) continue;
    out.append(cp437, run, i - run);
    if (code < 32 || code == 127) out.push_back(cp437[i]);
    else out.append(Cp437Glyph(code));
    run = i + 1;
  }
  out.append(cp437, run, cp437.size() - run);
}

// Whether the text goes to the paper as it is: nothing above 127 (control
// codes and ASCII are the same in UTF-8). Eight characters at a time.
bool SameOnPaper(std::string_view cp437) {
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= cp437.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, cp437.data() + i, 8);
    high |= word;
  }
  for (; i < cp437.size(); ++i) high |= static_cast<unsigned char>(cp437[i]);
  return (high & 0x8080808080808080ULL) == 0;
}

// A spool file, appended. A failed write is cut off again, so that the
// file never holds part of a line.
class SpoolPrinter : public Printer {
 public:
  explicit SpoolPrinter(std::string path) : path_(std::move(path)), name_("file " + path_) {}
  ~SpoolPrinter() override { CloseQuietly(); }

 protected:
  void Open() override {
    if (fd_ >= 0) return;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) ThrowPrinterErrno(errno, __LINE__, name_);
  }
  void Send(std::string_view bytes) override {
    Open();
    struct stat st {};
    if (fstat(fd_, &st) != 0) ThrowPrinterErrno(errno, __LINE__, name_);
    std::size_t done = 0;
    if (int e = WriteAll(fd_, bytes, done)) {
      if (done > 0 && ftruncate(fd_, st.st_size) != 0) {
        // Cannot take the part back; the fault stands.
      }
      ThrowPrinterErrno(e, __LINE__, name_);
    }
  }
  void Finish() override {
    if (fd_ < 0) return;
    int r = ::close(fd_);
    int e = errno;
    fd_ = -1;
    if (r != 0 && e != EINTR) ThrowPrinterErrno(e, __LINE__, name_);
  }

 private:
  std::string path_;
  std::string name_;
  int fd_ = -1;
};

// A command fed through a pipe; run directly (no shell), its output and
// errors thrown away so that they cannot spoil the screen. When it dies the
// next Write starts it again.
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {
    name_ = "command";
    for (const std::string& a : argv_) name_ += " " + a;
  }
  ~PipePrinter() override { CloseQuietly(); }

 protected:
  void Open() override {
    if (fd_ >= 0) {
      if (!ChildAlive()) {
        Drop();
        throw QxError(err::DeviceFault, __LINE__, name_ + ": the print command ended");
      }
      return;
    }
    if (argv_.empty()) throw QxError(err::DeviceFault, __LINE__, "command: no print command");
    // A reader that goes away must give EPIPE (error 25), not end the program.
    signal(SIGPIPE, SIG_IGN);
    int data[2], status[2];
    if (pipe2(data, O_CLOEXEC) != 0) ThrowPrinterErrno(errno, __LINE__, name_);
    if (pipe2(status, O_CLOEXEC) != 0) {
      int e = errno;
      ::close(data[0]);
      ::close(data[1]);
      ThrowPrinterErrno(e, __LINE__, name_);
    }
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      int null_fd = ::open("/dev/null", O_RDWR);
      dup2(data[0], 0);
      if (null_fd >= 0) {
        dup2(null_fd, 1);
        dup2(null_fd, 2);
      }
      signal(SIGPIPE, SIG_DFL);
      execvp(args[0], args.data());
      int e = errno;
      ssize_t ignored = ::write(status[1], &e, sizeof e);
      (void)ignored;
      _exit(127);
    }
    int fork_errno = errno;
    ::close(data[0]);
    ::close(status[1]);
    if (pid < 0) {
      ::close(data[1]);
      ::close(status[0]);
      ThrowPrinterErrno(fork_errno, __LINE__, name_);
    }
    // The status pipe closes on a successful exec; an errno on it means the
    // command could not be started.
    int exec_errno = 0;
    ssize_t got;
    do got = ::read(status[0], &exec_errno, sizeof exec_errno);
    while (got < 0 && errno == EINTR);
    ::close(status[0]);
    pid_ = pid;
    fd_ = data[1];
    if (got > 0) {
      Drop();
      throw QxError(err::DeviceFault, __LINE__, name_ + ": cannot start " + argv_[0]);
    }
  }
  void Send(std::string_view bytes) override {
    Open();
    if (int e = WriteAll(fd_, bytes)) {
      if (e == EPIPE) Drop();
      ThrowPrinterErrno(e, __LINE__, name_);
    }
  }
  void Finish() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    pid_t r;
    do r = waitpid(pid_, &status, 0);
    while (r < 0 && errno == EINTR);
    pid_ = -1;
    if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      throw QxError(err::DeviceFault, __LINE__, name_ + ": the print command failed");
  }

 private:
  bool ChildAlive() {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }
  // Forgets a command that died (or never started) and reaps it.
  void Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

  std::vector<std::string> argv_;
  std::string name_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

std::vector<std::string> SplitAtBlanks(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.emplace_back(s.substr(start, i - start));
  }
  return out;
}

// Without the blanks and tabs at either end.
std::string_view TrimBlanksAndTabs(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

void Printer::Write(std::string_view cp437) {
  Open();
  used_ = true;
  if (pending_.empty() && (keeps_cp437_ || SameOnPaper(cp437))) {
    // The usual whole line, sent from where it lies; should the sending
    // fail, nothing of it is kept, as below.
    const std::size_t end = cp437.find_last_of("\n\f");
    if (end == std::string_view::npos) {
      pending_.assign(cp437);
      return;
    }
    Send(cp437.substr(0, end + 1));
    pending_.assign(cp437.substr(end + 1));
    return;
  }
  std::size_t before = pending_.size();
  if (keeps_cp437_) pending_.append(cp437);
  else AppendForPaper(pending_, cp437);
  std::size_t end = pending_.find_last_of("\n\f");
  if (end == std::string::npos) return;  // the line goes out when it ends
  try {
    Send(std::string_view(pending_).substr(0, end + 1));
  } catch (...) {
    // Nothing of this Write reached the paper: it is taken back whole, so
    // that running the statement again prints it once.
    pending_.resize(before);
    throw;
  }
  pending_.erase(0, end + 1);
}

void Printer::BeginJob(const PrintJob& job) {
  used_ = true;
  StartJob(job);
}

void Printer::SendPending() {
  if (pending_.empty()) return;
  Send(pending_);
  pending_.clear();
}

void Printer::EndJob() {
  SendPending();
  FinishJob();
}

void Printer::Draw(const Picture& picture) {
  Open();
  used_ = true;
  SendPending();
  SendPicture(picture);
}

void Printer::SendPicture(const Picture& picture) {
  std::string text;
  for (const std::string& line : picture.TextLines()) text += line + "\r\n";
  Write(text);
}

void Printer::Close() {
  if (!used_) return;
  if (!pending_.empty()) {
    Send(pending_);
    pending_.clear();
  }
  used_ = false;
  Finish();
}

void Printer::CloseQuietly() noexcept {
  try {
    Close();
  } catch (...) {
  }
}

void RecordingPrinter::Open() {
  if (fail_count_ > 0) {
    --fail_count_;
    throw QxError(fail_error_, __LINE__, "recording printer: not ready");
  }
}

void ThrowPrinterErrno(int e, int location, const std::string& destination) {
  throw QxError(PrinterErrorFromErrno(e), location, destination + ": " + std::strerror(e));
}

int PrinterErrorFromErrno(int e) {
  switch (e) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT:
    case EINTR:
      return err::DeviceTimeout;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return err::OutOfPaper;
    default:
      return err::DeviceFault;
  }
}

std::unique_ptr<Printer> OpenPrinter(std::string_view destination, std::string_view default_spool) {
  std::string_view d = TrimBlanksAndTabs(destination);
  if (d.empty()) return std::make_unique<SpoolPrinter>(std::string(default_spool));
  if (d.front() == '|') return std::make_unique<PipePrinter>(SplitAtBlanks(d.substr(1)));
  return std::make_unique<SpoolPrinter>(std::string(d));
}

}  // namespace qx
