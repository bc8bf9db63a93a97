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

bool ReadWhole(const std::string& path, std::string* bytes, bool* exists) {
  struct stat st;
  *exists = ::stat(path.c_str(), &st) == 0;
  if (!*exists) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return !in.bad();
}

// Writes `bytes` to a new file beside `path` and renames it over `path`.
std::string ReplaceAtomically(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".qxdata-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return std::string("cannot create a file beside it: ") + std::strerror(errno);
  struct stat st;
  mode_t mode = ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0666 & ~[] {
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  std::string failure;
  if (int e = WriteAll(fd, bytes)) failure = std::strerror(e);
  if (failure.empty() && ::fchmod(fd, mode) != 0) failure = std::strerror(errno);
  if (failure.empty() && ::fsync(fd) != 0) failure = std::strerror(errno);
  if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && ::rename(tmp.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    ::unlink(tmp.c_str());
    return "cannot write: " + failure;
  }
  return "";
}

}  // namespace

int Load(const std::string& path, const Layout& layout, std::string_view csv, std::ostream& out,
         std::ostream& err) {
  std::string bytes;
  bool exists = false;  // a missing file is created by the load
  if (!ReadWhole(path, &bytes, &exists)) {
    err << "qxdata: " << path << ": cannot read: " << std::strerror(errno) << "\n";
    return 1;
  }
  std::string parse_error;
  const std::vector<CsvRow> rows = ParseCsv(csv, &parse_error);
  if (!parse_error.empty()) {
    err << "qxdata: " << parse_error << "; " << path << " is unchanged\n";
    return 1;
  }
  std::vector<std::string> messages;
  auto refuse = [&](std::size_t row, std::size_t col, const std::string& name, const std::string& why) {
    std::string m = "row " + std::to_string(row + 1);
    if (col > 0) m += ", column " + std::to_string(col) + " (" + name + ")";
    messages.push_back(m + ": " + why);
  };
  if (rows.empty()) {
    err << "qxdata: the input is empty: it needs a header row (record,f1,...); " << path
        << " is unchanged\n";
    return 1;
  }

  // The header.
  const CsvRow& header = rows[0];
  int record_col = -1;
  std::vector<int> field_of(header.size(), 0);
  std::vector<std::string> names(header.size());
  for (std::size_t c = 0; c < header.size(); ++c) {
    names[c] = Lower(Trim(header[c]));
    if (names[c] == "record") {
      if (record_col >= 0) refuse(0, c + 1, names[c], "the column appears twice");
      record_col = static_cast<int>(c);
    } else if (!(field_of[c] = FieldColumn(names[c], layout))) {
      refuse(0, c + 1, header[c],
             "unknown column; columns are \"record\" and f1 to f" +
                 std::to_string(layout.field_count()) + " of layout " + std::string(layout.name()));
    } else {
      for (std::size_t p = 0; p < c; ++p)
        if (field_of[p] == field_of[c])
          refuse(0, c + 1, header[c], "field " + std::to_string(field_of[c]) + " appears twice");
    }
  }
  if (record_col < 0) refuse(0, 0, "", "there is no \"record\" column");

  // The records as they are, then every row applied to a copy in memory.
  const int length = layout.record_length();
  std::vector<std::string> records;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) records.push_back(bytes.substr(at, length));
  const std::string tail = bytes.substr(records.size() * length);
  const std::size_t original = records.size();
  int loaded = 0;
  if (messages.empty()) {
    for (std::size_t r = 1; r < rows.size() && static_cast<int>(messages.size()) < kMaxMessages; ++r) {
      const CsvRow& row = rows[r];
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
      if (n < 1 || n > static_cast<int>(records.size()) + 1) {
        refuse(r, record_col + 1, "record",
               "record " + cell + " is out of range (1 to " + std::to_string(records.size() + 1) + ")");
        continue;
      }
      if (n == static_cast<int>(records.size()) + 1) records.push_back(Record::BlankBytes(layout));
      Record rec(layout, records[n - 1]);
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (!field_of[c]) continue;
        const std::string why = EncodeCell(rec, *layout.Field(field_of[c]), row[c]);
        if (!why.empty()) refuse(r, c + 1, names[c], why);
      }
      records[n - 1] = rec.bytes();
      ++loaded;
    }
  }
  if (!messages.empty()) {
    for (const std::string& m : messages) err << "qxdata: " << m << "\n";
    if (static_cast<int>(messages.size()) >= kMaxMessages) err << "qxdata: (further rows not checked)\n";
    err << "qxdata: nothing loaded; " << path << " is unchanged\n";
    return 1;
  }

  std::string content;
  content.reserve(records.size() * length + tail.size());
  for (const std::string& rec : records) content += rec;
  if (records.size() == original) content += tail;  // an append overwrites a partial record
  if (std::string why = ReplaceAtomically(path, content); !why.empty()) {
    err << "qxdata: " << path << ": " << why << "; the file is unchanged\n";
    return 1;
  }
  out << path << ": " << loaded << " rows loaded, " << records.size() - original
      << " records appended\n";
  return 0;
}

}  // namespace qx::qxdata
