/*
 * Dumps and loads vendor master files through the record manager, turning record bytes into UTF-8
 * cells and back. A dump passes each selected field through CellOf and gathers its lines in a
 * block written out in large pieces; without a record range it walks the file, with one it first
 * reads the records into memory to number them. A load maps the header to field numbers, then
 * builds each row on a blank or stored record and puts it through one writer. Commit comes last,
 * once the input has ended without an error, so an earlier return leaves the puts uncommitted.
 */
#include "tools/qxdata/master_data.h"

#include <map>
#include <vector>

#include "datafiles/record_file.h"
#include "platform/text.h"
#include "recman/master_file.h"
#include "recman/record_manager.h"
#include "tools/qxdata/csv.h"
#include "tools/qxdata/dump.h"
#include "tools/qxdata/field_text.h"
#include "tools/qxdata/selection.h"

namespace qx::qxdata {

namespace {

using recman::MasterField;
using recman::MasterLayout;

// The cell a dump shows for field f. Kind 'B' is a packed number of 8 bytes and becomes digits
// with a "-" in front when negative; other kinds become text without trailing blanks. Kind 'P'
// loses trailing NUL bytes as well. The trimming runs on the stored bytes, before ToUtf8 turns a
// NUL into a visible character that would no longer match.
std::string CellOf(const std::string& record, const MasterField& f) {
  if (f.kind == 'B') {
    const std::string packed = record.substr(static_cast<std::size_t>(f.offset), 8);
    return (recman::PackedPhoneIsNegative(packed) ? "-" : "") + recman::PackedPhoneDigits(packed);
  }
  std::string text = recman::MasterText(record, f);
  while (!text.empty() && (text.back() == ' ' || (f.kind == 'P' && text.back() == '\0'))) text.pop_back();
  return ToUtf8(text);
}

// The column a header cell names: "fN" or a field's description.
int ColumnField(const MasterLayout& l, std::string name) {
  name = Lower(Trim(name));
  // A name with its number in brackets is cut down to the number: in "name (f12)" the match is at
  // 4 and the size is 10, so 3 characters from position 6 give "f12".
  if (auto open = name.rfind(" (f"); open != std::string::npos && name.back() == ')')
    name = name.substr(open + 2, name.size() - open - 3);
  // A leading zero is no field number, so "f0" and "f01" go on to be compared with the
  // descriptions.
  if (name.size() >= 2 && name[0] == 'f' && name[1] != '0' &&
      IsDigits(std::string_view(name).substr(1))) {
    const int n = std::stoi(name.substr(1));
    return l.Field(n) ? n : 0;
  }
  int found = 0;
  for (const MasterField& f : l.fields) {
    if (Lower(f.description) != name) continue;
    // A description shared by two fields is ambiguous and gives 0, which the load reports as an
    // unknown column. ColumnName adds the number to such names, so a dumped header still loads.
    if (found) return 0;
    found = f.number;
  }
  return found;
}

// The heading of a dump column, in a form ColumnField reads back. The count of equal descriptions
// includes the field itself, so only a count above 1 means that the number has to be added.
std::string ColumnName(const MasterLayout& l, const MasterField& f, bool names) {
  if (!names) return "f" + std::to_string(f.number);
  int same = 0;
  for (const MasterField& g : l.fields) same += g.description == f.description;
  return same > 1 ? std::string(f.description) + " (f" + std::to_string(f.number) + ")"
                  : std::string(f.description);
}

// A new record: blanks, empty length prefixes, a zero phone.
std::string BlankMasterRecord(const MasterLayout& l) {
  std::string r(static_cast<std::size_t>(l.record_length), ' ');
  // Blanks are not an empty value for these two kinds, whose bytes hold a length or packed digits,
  // so their empty form is written by SetMasterText.
  for (const MasterField& f : l.fields)
    if (f.kind == 'P' || f.kind == 'B') recman::SetMasterText(r, f, "");
  return r;
}

// The bytes of the file's first key, which LoadMaster looks vendors up by. Key positions count
// from 1, so position 1 is offset 0 of the record.
std::string IdentifierOf(const MasterLayout& l, const std::string& record) {
  const recman::KeyDescription& k = l.keys[0];
  return record.substr(static_cast<std::size_t>(k.position - 1), static_cast<std::size_t>(k.length));
}

}  // namespace

// A given name decides alone: when it is no master layout the result is nullptr even if the file's
// name implies one, and Run then looks for it among the record layouts.
const MasterLayout* ChooseMasterLayout(const std::string& file, const std::string& layout_name) {
  if (!layout_name.empty()) return recman::FindMasterLayout(layout_name);
  return recman::MasterLayoutForFile(file);
}

void ListMasterLayout(const MasterLayout& l, std::ostream& out) {
  out << l.name << ": " << l.title << " (record manager file), " << l.record_length << "-byte records, "
      << l.fields.size() << " fields, keys";
  // Each key prints as position/length and a letter, D where duplicates are allowed and U
  // otherwise: a key of 6 bytes at position 1 without duplicates shows as 1/6U.
  for (const recman::KeyDescription& k : l.keys)
    out << " " << k.position << "/" << k.length << (k.duplicates == 'D' ? "D" : "U");
  out << "\n";
  for (const MasterField& f : l.fields)
    out << "  f" << f.number << "\toffset " << f.offset << "\tsize " << f.width << "\t" << f.kind << "\t"
        << f.description << "\n";
}

int DumpMaster(const std::string& path, const MasterLayout& l, const DumpOptions& o, std::ostream& out,
               std::ostream& err) {
  if (!FileExists(path)) {
    err << "qxdata: " << path << ": no such file\n";
    return 1;
  }
  const int nfields = static_cast<int>(l.fields.size());
  std::vector<int> fields;
  bool beyond = false;
  // No --fields means "1-", an open range over the whole layout. A field past the last one refuses
  // the dump, whereas a record past the end below only gives a message.
  if (auto sel = ParseSelection(o.fields.empty() ? "1-" : o.fields, nfields, &beyond); sel && !beyond) {
    fields = *sel;
  } else {
    err << "qxdata: --fields \"" << o.fields << "\": layout " << l.name << " has fields 1 to " << nfields << "\n";
    return 2;
  }
  CsvRow header = {"record"};
  for (int f : fields) header.push_back(ColumnName(l, *l.Field(f), o.names));
  std::string block;
  bool first = true;
  // Adds one record to the block as a CSV line or a JSON object. In JSON the separator goes before
  // each object, so `first` picks a plain line break for the first one and a comma for those after
  // it. header[0] is "record", hence the i + 1 to reach the name of fields[i].
  auto dump_record = [&](int n, const std::string& rec) {
    if (!o.json) {
      CsvRow row = {std::to_string(n)};
      for (int f : fields) row.push_back(CellOf(rec, *l.Field(f)));
      block += CsvLine(row);
    } else {
      block += first ? "\n" : ",\n";
      block += "  {\"record\": " + std::to_string(n);
      first = false;
      for (std::size_t i = 0; i < fields.size(); ++i)
        block += ", " + JsonString(header[i + 1]) + ": " + JsonString(CellOf(rec, *l.Field(fields[i])));
      block += "}";
    }
    // Written once it reaches 262144 bytes, so that a long dump neither makes a write per record
    // nor holds its whole output. The rest goes out after the last record.
    if (block.size() >= (1 << 18)) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  };
  auto answer = [&](int s) {
    err << "qxdata: " << path << ": the record manager answers status " << s << "\n";
    return 1;
  };
  if (o.records.empty()) {
    // Every vendor in identifier order, as the walk reads them.
    if (!o.json) out << CsvLine(header);
    if (o.json) out << "[";
    int n = 0;
    if (const int s = recman::ForEachMasterRecord(path, [&](const std::string& rec) { dump_record(++n, rec); }); s != 0)
      return answer(s);
  } else {
    // A range is checked against the number of records, and its numbers may come in an order the
    // walk does not follow, so the records are all read first. Number n is at index n - 1.
    std::vector<std::string> records;
    if (const int s = recman::ReadMasterRecords(path, &records); s != 0) return answer(s);
    const int count = static_cast<int>(records.size());
    auto sel = ParseSelection(o.records, count, &beyond);
    if (!sel) {
      err << "qxdata: --records \"" << o.records << "\": give record numbers such as 1-10,15\n";
      return 2;
    }
    if (beyond)
      err << "qxdata: " << path << " holds " << count << " records; --records \"" << o.records
          << "\" asks for more\n";
    if (!o.json) out << CsvLine(header);
    if (o.json) out << "[";
    for (int n : *sel) dump_record(n, records[static_cast<std::size_t>(n - 1)]);
  }
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  // With no record dumped `first` is still true and the array closes on the same line as "[]";
  // otherwise the bracket gets a line of its own.
  if (o.json) out << (first ? "]\n" : "\n]\n");
  return 0;
}

int LoadMaster(const std::string& path, const MasterLayout& l, CsvReader& reader, std::ostream& out,
               std::ostream& err) {
  std::string parse_error;
  CsvRow header;
  if (!reader.Next(header, &parse_error)) {
    err << "qxdata: " << (parse_error.empty() ? "the input is empty: it needs a header row (f1,...)" : parse_error)
        << "; " << path << " is unchanged\n";
    return 1;
  }
  std::vector<std::string> messages;
  std::vector<int> field_of(header.size(), 0);
  int id_col = -1;
  // Unlike the rows, the header is checked to its end, so one run names every unknown column. A
  // "record" column keeps field number 0, which the row loop passes over.
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (Lower(Trim(header[c])) == "record") continue;
    field_of[c] = ColumnField(l, header[c]);
    if (!field_of[c])
      messages.push_back("row 1, column " + std::to_string(c + 1) + " (" + header[c] +
                         "): unknown column; columns are f1 to f" + std::to_string(l.fields.size()) +
                         " of layout " + std::string(l.name));
    if (field_of[c] == 1) id_col = static_cast<int>(c);
  }
  if (id_col < 0) messages.push_back("row 1: there is no f1 column (the vendor identifier)");
  auto refuse = [&] {
    for (const std::string& m : messages) err << "qxdata: " << m << "\n";
    err << "qxdata: nothing loaded; " << path << " is unchanged\n";
    return 1;
  };
  if (!messages.empty()) return refuse();

  // A status of the record manager ends the load with nothing written.
  auto answer = [&](int s) {
    err << "qxdata: " << path << ": the record manager answers status " << s << "; the file is unchanged\n";
    return 1;
  };
  recman::MasterWriter writer;
  if (const int s = writer.Begin(path, l, false); s != 0) return answer(s);
  int loaded = 0, added = 0;
  CsvRow row;
  // The first message ends the loop before another row is read. r counts the rows after the
  // header, blank lines included, and messages show r + 1, so the first data row is row 2.
  for (int r = 1; messages.empty() && reader.Next(row, &parse_error); ++r) {
    if (row.size() == 1 && Trim(row[0]).empty()) continue;
    if (row.size() != header.size()) {
      messages.push_back("row " + std::to_string(r + 1) + ": " + std::to_string(row.size()) +
                         " cells where the header has " + std::to_string(header.size()));
      continue;
    }
    // The identifier is first set in a blank record so that the lookup key has the same padded
    // bytes as a stored one. If the vendor is found, the stored record takes the blank one's place
    // and columns the row lacks keep their values. An identifier that is blank or does not fit
    // skips the lookup; the cell loop below reports it.
    std::string rec = BlankMasterRecord(l);
    std::string id;
    if (FromUtf8(row[static_cast<std::size_t>(id_col)], &id) && !Trim(id).empty() &&
        recman::SetMasterText(rec, *l.Field(1), id)) {
      // A vendor the file holds (or an earlier row of the load wrote).
      std::string found;
      const int s = writer.Find(IdentifierOf(l, rec), &found);
      if (s == 0) {
        rec = found;
      } else if (s != recman::status::kKeyNotFound) {
        return answer(s);
      }
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (!field_of[c]) continue;
      const MasterField& f = *l.Field(field_of[c]);
      std::string text;
      // A blank identifier is refused here even though the text would fit, since it would name no
      // vendor.
      const bool ok = FromUtf8(row[c], &text) && !(f.number == 1 && Trim(text).empty()) &&
                      recman::SetMasterText(rec, f, text);
      if (!ok)
        messages.push_back("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + " (" +
                           header[c] + "): \"" + row[c] + "\" does not fit " + std::string(f.description) +
                           (f.kind == 'B' ? " (up to 15 digits)" : ""));
    }
    // Leaves only after the row's last cell, so that a refused row has each of its bad cells
    // named, and before Put sees the half-set record.
    if (!messages.empty()) break;
    bool fresh = false;
    if (const int s = writer.Put(rec, &fresh); s != 0) return answer(s);
    ++loaded;
    // Adds 1 for a vendor new to the file. Two rows for the same new vendor count as 2 loaded and
    // 1 added.
    added += fresh;
  }
  // Next returns false both at the end of the input and on a syntax error, so this test must come
  // before Commit; without it a broken input would be committed up to its last good row.
  if (!parse_error.empty()) {
    err << "qxdata: " << parse_error << "; " << path << " is unchanged\n";
    return 1;
  }
  if (!messages.empty()) return refuse();
  if (const int s = writer.Commit(); s != 0) return answer(s);
  out << path << ": " << loaded << " rows loaded, " << added << " records added\n";
  return 0;
}

// For CSV text already in memory; the reader lives just for this call.
int LoadMaster(const std::string& path, const MasterLayout& l, std::string_view csv, std::ostream& out,
               std::ostream& err) {
  CsvReader reader(csv);
  return LoadMaster(path, l, reader, out, err);
}

}  // namespace qx::qxdata
