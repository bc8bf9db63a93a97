// Template files: DataPath + name + ".TMP" or ".QXS", ten 52-byte records,
// record r describing column r; every record carries the header (file
// number, key column, default mode) and that of record 1 is the one read.
// The template editor writes them; the record browser's users (the editor,
// the batch posting) and the site tools read them.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "browse/record_browser.h"
#include "datafiles/field.h"
#include "datafiles/record_file.h"

namespace qx {

constexpr int kTemplateColumns = 10;
// Screen columns a column's label may start at.
constexpr int kFirstLabelPosition = 5, kLastLabelPosition = 70;

struct Template {
  Template() {
    for (BrowserColumn& c : columns) c.type = kNoFieldType;
  }
  int file_number = 0;
  int key_column = 0;
  char mode = 'C';
  std::array<BrowserColumn, kTemplateColumns + 1> columns{};  // [1..10]; [0] unused
};

// The column takes the field's data number, mask, width and type.
void SetColumnField(BrowserColumn& column, const FieldDef& field);

// Template names typed by the user become file names: only a plain DOS name
// of one to eight characters (no dot, separator or wildcard) is accepted.
bool IsTemplateName(std::string_view name);

// DataPath + name + extension; a file already there under other letter case
// (template files come from DOS, where case did not count) is that file.
std::string TemplatePath(const std::string& name, const std::string& ext);

RecordFile OpenTemplate(const std::string& path);

// The header of record 1 and every record as its column (no stop at an
// empty column); a file without records gives an empty template.
Template ReadTemplate(const RecordFile& file);

// The columns a browser can use: column 0 (the record number), then the
// leading columns whose data number is at least 1, masks without trailing
// blanks.
std::vector<BrowserColumn> UsableColumns(const Template& t);
std::vector<BrowserColumn> UsableColumns(const RecordFile& file);  // of ReadTemplate(file)

// The template of these records (as ReadTemplate reads a file of them).
Template TemplateOfRecords(const std::vector<std::string>& records);

// Writes records 1..10, each with the header.
void WriteTemplate(RecordFile& file, const Template& t);
// The same as a whole file, written atomically (a new name beside it, then
// renamed over it): a template exists only once it is saved, and whole.
void SaveTemplate(const std::string& path, const Template& t);

}  // namespace qx
