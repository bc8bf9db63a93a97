/*
 * Turns the records of a data file into CSV or JSON text on a stream, with problems told on a
 * second stream and an exit status returned. The field and record selections are settled before
 * the first byte of output, so a rejected selection leaves the output empty. One lambda then
 * formats each record, fed either by a walk over the whole file or by single reads of the chosen
 * records. It gathers text in a shared block that is written out when large, and the remainder
 * must go out before the closing bracket of JSON.
 */
#include "tools/qxdata/dump.h"

#include <charconv>
#include <map>
#include <vector>

#include "datafiles/record_file.h"
#include "platform/qxerror.h"
#include "platform/text.h"
#include "tools/qxdata/csv.h"
#include "tools/qxdata/field_text.h"
#include "tools/qxdata/selection.h"

namespace qx::qxdata {

// Bytes from 0x20 up pass through unchanged, UTF-8 sequences included, so the caller converts the
// text to UTF-8 first.
std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 15];
      out += kHex[c & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

constexpr std::size_t kOutBlock = 1 << 18;


// Column names: fN, or the descriptions made unique.
std::vector<std::string> ColumnNames(const Layout& layout, const std::vector<int>& fields, bool names) {
  std::vector<std::string> out;
  std::map<std::string, int> seen;
  if (names) {
    // Counted over the whole layout, not just the chosen fields, so a column keeps its name
    // whatever the selection. If fields 4 and 9 are both described QTY, a dump of field 4 alone
    // still heads it "QTY (f4)".
    for (const FieldDef& f : layout.fields()) {
      ++seen[std::string(TrimRight(f.description))];
    }
  }
  for (int n : fields) {
    const FieldDef& f = *layout.Field(n);
    std::string name = "f" + std::to_string(n);
    if (names) {
      const std::string d(TrimRight(f.description));
      name = seen[d] > 1 || d.empty() ? d + " (f" + std::to_string(n) + ")" : d;
    }
    out.push_back(name);
  }
  return out;
}

}  // namespace

// Status 0 is a finished dump, 1 a missing file or a read error, 2 a selection that can't be used.
int Dump(const std::string& path, const Layout& layout, const DumpOptions& o, std::ostream& out,
         std::ostream& err) {
  if (!FileExists(path)) {
    err << "qxdata: " << path << ": no such file\n";
    return 1;
  }
  try {
    RecordFile file = RecordFile::OpenExistingReadOnly(path, layout);
    const int count = file.RecordCount();
    std::vector<int> fields, records;
    bool beyond = false;
    if (o.fields.empty()) {
      for (const FieldDef& f : layout.fields()) fields.push_back(f.number);
    } else if (auto sel = ParseSelection(o.fields, layout.field_count(), &beyond)) {
      // A field number past the layout ends the dump here, which also keeps the unchecked
      // layout.Field lookups further down within range.
      if (beyond) {
        err << "qxdata: --fields \"" << o.fields << "\": layout " << layout.name()
            << " has fields 1 to " << layout.field_count() << "\n";
        return 2;
      }
      fields = *sel;
    } else {
      err << "qxdata: --fields \"" << o.fields << "\": give field numbers such as 1,3,80-85\n";
      return 2;
    }
    // `beyond` is still false at this point, since a field selection that set it has already
    // returned. Unlike fields, records past the end only bring a message, and the dump goes on.
    if (o.records.empty()) {
      // every record, walked below
    } else if (auto sel = ParseSelection(o.records, count, &beyond)) {
      // Records the file does not hold are said, not passed over in silence.
      if (beyond)
        err << "qxdata: " << path << " holds " << count << (count == 1 ? " record" : " records")
            << "; --records \"" << o.records
            << "\" asks for more\n";
      records = *sel;
    } else {
      err << "qxdata: --records \"" << o.records << "\": give record numbers such as 1-10,15\n";
      return 2;
    }
    const long long size = file.FileSize();
    // Only a warning, with the status unchanged: at 160 bytes a record, a file of 1650 bytes has
    // 50 left over.
    if (size % layout.record_length() != 0)
      err << "qxdata: " << path << ": " << size % layout.record_length()
          << " bytes after record " << count << " are not a whole record and are not shown\n";

    const std::vector<std::string> columns = ColumnNames(layout, fields, o.names);
    if (!o.json) {
      CsvRow header = {"record"};
      header.insert(header.end(), columns.begin(), columns.end());
      out << CsvLine(header);
    } else {
      out << "[";
    }
    bool first = true;
    std::vector<const FieldDef*> defs;
    for (int f : fields) defs.push_back(layout.Field(f));
    // Lines are gathered and written a large block at a time.
    std::string block;
    // The extra 4096 bytes give room for the record that crosses the threshold, as the size is
    // checked only after a whole record; a longer one just makes the string grow.
    block.reserve(kOutBlock + 4096);
    auto dump_record = [&](int n, const Record& r) {
      if (!o.json) {
        char number[16];
        block.append(number, std::to_chars(number, number + sizeof number, n).ptr);
        for (const FieldDef* def : defs) {
          block += ',';
          if (o.masked) {
            AppendCsvField(block, MaskedText(r, *def));
          } else if (!IsTextType(def->type)) {
            AppendFieldText(block, r, *def);  // digits, sign, point, E: never quoted
          } else {
            // The text goes in place, quoted afterwards when it needs it.
            const std::size_t at = block.size();
            AppendFieldText(block, r, *def);
            if (std::string_view(block).substr(at).find_first_of(",\"\r\n") != std::string_view::npos) {
              // A copy, because the resize and the append that follow change the block this text
              // lies in.
              const std::string text = block.substr(at);
              block.resize(at);
              AppendCsvField(block, text);
            }
          }
        }
        block += '\n';
      } else {
        // The separator goes before each record rather than after it, so no comma trails the last
        // one.
        block += first ? "\n" : ",\n";
        block += "  {\"record\": " + std::to_string(n);
        first = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
          const FieldDef& def = *layout.Field(fields[i]);
          block += ", " + JsonString(columns[i]) + ": ";
          if (o.masked) {
            block += JsonString(MaskedText(r, def));
          } else if (IsTextType(def.type)) {
            block += JsonString(FieldText(r, def));
          } else {
            AppendFieldText(block, r, def);
          }
        }
        block += "}";
      }
      if (block.size() >= kOutBlock) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
      }
    };
    if (o.records.empty()) {
      // The whole file, front to back by blocks of records.
      Record r(layout);
      file.ForEachRecord(
          [&](int n, std::string_view bytes) {
            // One Record is refilled for each row instead of being built anew.
            r.bytes().assign(bytes);
            dump_record(n, r);
          },
          1, count);
    } else {
      for (int n : records) dump_record(n, file.Read(n));
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    // With no record written, `first` is still true and the output is "[]" on one line.
    if (o.json) out << (first ? "]\n" : "\n]\n");
  } catch (const QxError& e) {
    err << "qxdata: " << path << ": error " << e.number() << " while reading\n";
    return 1;
  }
  return 0;
}

}  // namespace qx::qxdata
