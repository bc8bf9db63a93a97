#include "tools/qxdata/load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "platform/qxerror.h"
#include "platform/text.h"
#include "platform/write_all.h"
#include "tools/qxdata/csv.h"
#include "tools/qxdata/field_text.h"

namespace qx::qxdata {
namespace {

constexpr int kMaxMessages = 20;

// The field a column names: "fN", or a field description as a dump with
// --names writes it (unique descriptions alone, others with " (fN)"); 0
// when it names none. `name` is lower case and trimmed.
int FieldColumn(const std::string& name, const Layout& layout) {
  std::string_view n = name;
  if (auto open = n.rfind(" (f"); open != std::string_view::npos && n.back() == ')')
    n = n.substr(open + 2, n.size() - open - 3);
  if (n.size() >= 2 && n[0] == 'f' && n[1] != '0') {
    int number = 0;
    auto r = std::from_chars(n.data() + 1, n.data() + n.size(), number);
    if (r.ec == std::errc() && r.ptr == n.data() + n.size()) return layout.Field(number) ? number : 0;
  }
  int found = 0;
  for (const FieldDef& f : layout.fields()) {
    if (Lower(Trim(f.description)) != name) continue;
    if (found) return 0;  // a description that repeats names no one field
    found = f.number;
  }
  return found;
}

// The new file beside the target: a copy of the old one, changed record by
// record through a write-back window of whole records, renamed over the
// target at the end. Memory: the window and a copy buffer, whatever the size
// of the file.
class Rewrite {
 public:
  explicit Rewrite(const std::string& path, int length) : path_(path), length_(length) {}
  Rewrite(const Rewrite&) = delete;
  Rewrite& operator=(const Rewrite&) = delete;
  ~Rewrite() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }

  // Makes the copy; "" or what failed (the old file is read, not changed).
  std::string Begin() {
    try {
      target_ = ReplacementTarget(path_);  // a linked file has its target replaced
    } catch (const QxError& e) {
      return std::string("cannot read: ") + e.what();
    }
    temp_ = target_ + ".qxdata-XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
      temp_.clear();
      return std::string("cannot create a file beside it: ") + std::strerror(errno);
    }
    const int in = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0 && errno != ENOENT) return std::string("cannot read: ") + std::strerror(errno);
    long long size = 0;
    if (in >= 0) {
      std::string buf(RecordFile::kBlockBytes, '\0');
      for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          const int e = errno;
          ::close(in);
          return std::string("cannot read: ") + std::strerror(e);
        }
        if (n == 0) break;
        if (int e = WriteAll(fd_, std::string_view(buf.data(), static_cast<std::size_t>(n)))) {
          ::close(in);
          return std::string("cannot write: ") + std::strerror(e);
        }
        size += n;
      }
      ::close(in);
    }
    count_ = static_cast<int>(size / length_);
    original_ = count_;
    tail_ = static_cast<int>(size % length_);
    return "";
  }

  int count() const { return count_; }
  int original() const { return original_; }
  int tail() const { return tail_; }  // bytes of a partial last record of the old file

  // Record n (1 .. count + 1; count + 1 appends a record of `blank`).
  std::string_view Get(int n, const std::string& blank) {
    Window(n);
    if (n > count_) {
      ++count_;
      ++window_count_;
      window_.append(blank);
      dirty_ = true;
    }
    return std::string_view(window_).substr(Offset(n), static_cast<std::size_t>(length_));
  }
  void Put(int n, std::string_view bytes) {
    Window(n);
    window_.replace(Offset(n), static_cast<std::size_t>(length_), bytes);
    dirty_ = true;
  }

  // The copy made durable and renamed over the target, with the old file's
  // permissions; "" or what failed.
  std::string Commit() {
    std::string failure = Flush();
    // A partial record at the end is no record of the file (the programs do
    // not count it): the load drops it.
    if (failure.empty() && ::ftruncate(fd_, static_cast<off_t>(count_) * length_) != 0)
      failure = std::strerror(errno);
    if (!failure.empty()) return "cannot write: " + failure;
    const int fd = fd_;
    fd_ = -1;
    try {
      CommitReplacement(fd, temp_, target_);
    } catch (const QxError& e) {
      temp_.clear();  // removed by CommitReplacement
      return std::string("cannot write: ") + e.what();
    }
    temp_.clear();
    return "";
  }

 private:
  static constexpr int kWindowBytes = 1 << 16;

  std::size_t Offset(int n) const { return static_cast<std::size_t>(n - window_first_) * length_; }

  // The window holds record n (or n is the one after the window's last,
  // to be appended there).
  void Window(int n) {
    if (n >= window_first_ && n < window_first_ + window_count_) return;
    if (n == window_first_ + window_count_ && n == count_ + 1 && window_count_ > 0 &&
        window_.size() < kWindowBytes)
      return;
    if (std::string why = Flush(); !why.empty()) throw QxError(err::DiskFull, __LINE__, why);
    const int per = std::max(1, kWindowBytes / length_);
    window_first_ = n;
    window_count_ = std::clamp(count_ - n + 1, 0, per);
    window_.assign(static_cast<std::size_t>(window_count_) * length_, '\0');
    const off_t at = static_cast<off_t>(n - 1) * length_;
    std::size_t got = 0;
    while (got < window_.size()) {
      const ssize_t r = ::pread(fd_, window_.data() + got, window_.size() - got, at + static_cast<off_t>(got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) ThrowErrno(r < 0 ? errno : EIO, __LINE__, temp_);
      got += static_cast<std::size_t>(r);
    }
  }

  std::string Flush() {
    if (!dirty_ || window_.empty()) return "";
    const off_t at = static_cast<off_t>(window_first_ - 1) * length_;
    std::size_t done = 0;
    while (done < window_.size()) {
      const ssize_t w = ::pwrite(fd_, window_.data() + done, window_.size() - done, at + static_cast<off_t>(done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return std::strerror(errno);
      done += static_cast<std::size_t>(w);
    }
    dirty_ = false;
    return "";
  }

  std::string path_, target_, temp_;
  int length_;
  int fd_ = -1;
  int count_ = 0, original_ = 0, tail_ = 0;
  std::string window_;
  int window_first_ = 1, window_count_ = 0;
  bool dirty_ = false;
};

}  // namespace

int Load(const std::string& path, const Layout& layout, std::string_view csv, std::ostream& out,
         std::ostream& err) {
  CsvReader reader(csv);
  return Load(path, layout, reader, out, err);
}

int Load(const std::string& path, const Layout& layout, std::istream& csv, std::ostream& out,
         std::ostream& err) {
  CsvReader reader(csv);
  return Load(path, layout, reader, out, err);
}

int Load(const std::string& path, const Layout& layout, CsvReader& reader, std::ostream& out,
         std::ostream& err) {
  const int length = layout.record_length();
  Rewrite file(path, length);
  if (std::string why = file.Begin(); !why.empty()) {
    err << "qxdata: " << path << ": " << why << "; the file is unchanged\n";
    return 1;
  }
  std::string parse_error;
  std::vector<std::string> messages;
  auto refuse = [&](std::size_t row, std::size_t col, const std::string& name, const std::string& why) {
    std::string m = "row " + std::to_string(row + 1);
    if (col > 0) m += ", column " + std::to_string(col) + " (" + name + ")";
    messages.push_back(m + ": " + why);
  };
  CsvRow header;
  if (!reader.Next(header, &parse_error)) {
    if (!parse_error.empty()) {
      err << "qxdata: " << parse_error << "; " << path << " is unchanged\n";
      return 1;
    }
    err << "qxdata: the input is empty: it needs a header row (record,f1,...); " << path
        << " is unchanged\n";
    return 1;
  }

  // The header: its first problem is reported, once (a header of thousands
  // of repeated names gives one message, in time linear in its length).
  int record_col = -1;
  std::vector<int> field_of(header.size(), 0);
  std::vector<std::string> names(header.size());
  std::vector<std::size_t> column_of_field(static_cast<std::size_t>(layout.field_count()) + 1, 0);
  for (std::size_t c = 0; c < header.size() && messages.empty(); ++c) {
    names[c] = Lower(Trim(header[c]));
    if (names[c] == "record") {
      if (record_col >= 0) refuse(0, c + 1, names[c], "the column appears twice");
      record_col = static_cast<int>(c);
    } else if (!(field_of[c] = FieldColumn(names[c], layout))) {
      refuse(0, c + 1, header[c].substr(0, 40),
             "unknown column; columns are \"record\" and f1 to f" +
                 std::to_string(layout.field_count()) + " of layout " + std::string(layout.name()));
    } else if (std::size_t& first = column_of_field[static_cast<std::size_t>(field_of[c])]; first) {
      refuse(0, c + 1, header[c].substr(0, 40),
             "field " + std::to_string(field_of[c]) + " appears twice (also column " + std::to_string(first) + ")");
    } else {
      first = c + 1;
    }
  }
  if (messages.empty() && record_col < 0) refuse(0, 0, "", "there is no \"record\" column");

  // Every row applied to the copy, checked as it comes; the copy replaces
  // the file only when every row was accepted.
  const std::string blank = Record::BlankBytes(layout);
  int loaded = 0;
  CsvRow row;
  std::size_t r = 0;
  const bool header_ok = messages.empty();
  try {
    while (reader.Next(row, &parse_error)) {
      ++r;
      // Refused already: the rest is only read, so that a quoted field left
      // open is still the one thing said.
      if (!header_ok || static_cast<int>(messages.size()) >= kMaxMessages) continue;
      if (row.size() == 1 && Trim(row[0]).empty()) continue;  // an empty line
      if (row.size() != header.size()) {
        refuse(r, 0, "", std::to_string(row.size()) + " cells where the header has " +
                             std::to_string(header.size()));
        continue;
      }
      const std::string cell(Trim(row[record_col]));
      int n = 0;
      auto res = std::from_chars(cell.data(), cell.data() + cell.size(), n);
      if (cell.empty() || res.ec != std::errc() || res.ptr != cell.data() + cell.size()) {
        refuse(r, record_col + 1, "record", "\"" + row[record_col] + "\" is not a record number");
        continue;
      }
      if (n < 1 || n > file.count() + 1) {
        refuse(r, record_col + 1, "record",
               "record " + cell + " is out of range (1 to " + std::to_string(file.count() + 1) + ")");
        continue;
      }
      Record rec(layout, std::string(file.Get(n, blank)));
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (!field_of[c]) continue;
        const std::string why = EncodeCell(rec, *layout.Field(field_of[c]), row[c]);
        if (!why.empty()) refuse(r, c + 1, names[c], why);
      }
      file.Put(n, rec.bytes());
      ++loaded;
    }
  } catch (const QxError& e) {
    err << "qxdata: " << path << ": " << e.what() << "; the file is unchanged\n";
    return 1;
  }
  if (!parse_error.empty()) {
    err << "qxdata: " << parse_error << "; " << path << " is unchanged\n";
    return 1;
  }
  if (!messages.empty()) {
    for (const std::string& m : messages) err << "qxdata: " << m << "\n";
    if (static_cast<int>(messages.size()) >= kMaxMessages) err << "qxdata: (further rows not checked)\n";
    err << "qxdata: nothing loaded; " << path << " is unchanged\n";
    return 1;
  }
  if (std::string why = file.Commit(); !why.empty()) {
    err << "qxdata: " << path << ": " << why << "; the file is unchanged\n";
    return 1;
  }
  out << path << ": " << loaded << " rows loaded, " << file.count() - file.original() << " records appended";
  if (file.tail() > 0) out << "; the partial last record (" << file.tail() << " bytes) was dropped";
  out << "\n";
  return 0;
}

}  // namespace qx::qxdata
