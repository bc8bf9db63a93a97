/*
 * Turns template files into column descriptions in memory and back. Reading cuts the file's bytes
 * into records, builds a Template from them and, for a browser, reduces it to the leading usable
 * columns. Writing goes the other way, one record built per column, either into an open file
 * record by record or joined into a single whole-file save. Both ways of writing share
 * TemplateRecord, so a field added there must also be read in ColumnOf or TemplateOfRecords.
 */
#include "browse/template_file.h"

#include <algorithm>

#include "frame/context.h"
#include "browse/directory_list.h"
#include "browse/file_picker.h"
#include "datafiles/layouts.h"
#include "datafiles/update_unit.h"
#include "platform/text.h"

namespace qx {
namespace {

BrowserColumn ColumnOf(const Record& rec) {
  using namespace template_f;
  BrowserColumn c;
  c.label = rec.Text(kLabel);
  c.position = rec.Int(kPosition);
  c.mask = rec.Text(kMask);
  c.width = rec.Int(kWidth);
  c.data_number = rec.Int(kDataNumber);
  c.type = static_cast<FieldType>(rec.Text(kType)[0]);
  return c;
}

}  // namespace

// Label and screen position stay as they were, so a column can change its field without moving.
void SetColumnField(BrowserColumn& column, const FieldDef& field) {
  column.data_number = field.number;
  column.mask = std::string(field.mask);
  column.width = field.width;
  column.type = field.type;
}

bool IsTemplateName(std::string_view name) { return IsPlainDosName(name); }

std::string TemplatePath(const std::string& name, const std::string& ext) {
  const std::string path = Ctx().DataPath + name + ext;
  std::vector<std::string> found = ListDirectory(path);
  // With no match the path comes back as built, which also serves a file still to be created. Of
  // several matches the first listed is taken.
  if (found.empty()) return path;
  return Ctx().DataPath + found.front();
}

RecordFile OpenTemplate(const std::string& path) {
  return RecordFile::Open(path, TemplateLayout());
}

Template TemplateOfRecords(const std::vector<std::string>& records) {
  using namespace template_f;
  Template t;
  // Records beyond the tenth are ignored. With fewer, the remaining columns keep data number 0,
  // which is where UsableColumns stops.
  const int n = std::min(static_cast<int>(records.size()), kTemplateColumns);
  if (n < 1) return t;
  Record head(TemplateLayout(), records[0]);
  t.file_number = head.Int(kFileNumber);
  t.key_column = head.Int(kKeyColumn);
  t.mode = head.Text(kDefaultMode)[0];
  for (int r = 1; r <= n; ++r)
    t.columns[static_cast<std::size_t>(r)] = ColumnOf(Record(TemplateLayout(), records[static_cast<std::size_t>(r - 1)]));
  return t;
}

Template ReadTemplate(const RecordFile& file) {
  const std::string bytes = file.ReadRecords(1, kTemplateColumns);
  const auto len = static_cast<std::size_t>(file.record_length());
  std::vector<std::string> records;
  // Only whole records are taken: 164 bytes at 52 a record give three, and the last 8 bytes are
  // dropped.
  for (std::size_t at = 0; at + len <= bytes.size(); at += len) records.push_back(bytes.substr(at, len));
  return TemplateOfRecords(records);
}

std::vector<BrowserColumn> UsableColumns(const Template& t) {
  // The default entry stands for the record number and keeps template column r at index r.
  std::vector<BrowserColumn> cols(1);
  for (int r = 1; r <= kTemplateColumns; ++r) {
    BrowserColumn c = t.columns[static_cast<std::size_t>(r)];
    // The first column without a field ends the list: data numbers 3, 7, 0, 5 give the columns for
    // 3 and 7 only.
    if (c.data_number < 1) break;
    c.mask = std::string(TrimRight(c.mask));
    cols.push_back(c);
  }
  return cols;
}

std::vector<BrowserColumn> UsableColumns(const RecordFile& file) { return UsableColumns(ReadTemplate(file)); }

namespace {

Record TemplateRecord(const Template& t, int r) {
  using namespace template_f;
  const BrowserColumn& c = t.columns[static_cast<std::size_t>(r)];
  Record rec(TemplateLayout());
  rec.SetInt(kFileNumber, t.file_number);
  rec.SetInt(kKeyColumn, t.key_column);
  rec.SetText(kDefaultMode, std::string(1, t.mode));
  rec.SetText(kLabel, c.label);
  rec.SetInt(kPosition, c.position);
  rec.SetText(kMask, c.mask);
  rec.SetInt(kWidth, c.width);
  rec.SetInt(kDataNumber, c.data_number);
  const char type = static_cast<char>(c.type);
  // A type of 0 goes to disk as a blank and so reads back as the blank character, not as 0.
  rec.SetText(kType, std::string(1, type ? type : ' '));
  return rec;
}

}  // namespace

void WriteTemplate(RecordFile& file, const Template& t) {
  for (int r = 1; r <= kTemplateColumns; ++r) file.Write(r, TemplateRecord(t, r));
}

void SaveTemplate(const std::string& path, const Template& t) {
  std::string bytes;
  for (int r = 1; r <= kTemplateColumns; ++r) bytes += TemplateRecord(t, r).bytes();
  WriteFileAtomically(path, bytes);
}

}  // namespace qx
