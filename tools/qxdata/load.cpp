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
#include "datafiles/update_unit.h"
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

  // The header: its first problem is reported, once (a header of thousands
  // of repeated names gives one message, in time linear in its length).
  const CsvRow& header = rows[0];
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

  // A partial record at the end is no record of the file (the programs do
  // not count it): the load drops it and says so.
  std::string content;
  content.reserve(records.size() * length);
  for (const std::string& rec : records) content += rec;
  try {
    WriteFileAtomically(path, content);
  } catch (const QxError& e) {
    err << "qxdata: " << path << ": cannot write: " << e.what() << "; the file is unchanged\n";
    return 1;
  }
  out << path << ": " << loaded << " rows loaded, " << records.size() - original << " records appended";
  if (!tail.empty()) out << "; the partial last record (" << tail.size() << " bytes) was dropped";
  out << "\n";
  return 0;
}

}  // namespace qx::qxdata
