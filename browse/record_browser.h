// The record browser: a master file shown fifteen records to a page through
// a template's columns, every accepted entry stored into its record and
// written back at once; paging, top of file, search by record number or key
// (with the repeating search), set key and mode switch.
//
// It serves the template editor QX0501 over a whole master file and the batch
// posting QX0502 over a selection of inventory records: positions 1..M of the
// selection stand for the records (without a selection, position = record
// number). Leaving (F1) and the template keys are handed back to the caller.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/field.h"
#include "datafiles/layout.h"
#include "datafiles/record_file.h"

namespace qx {

// One column of a template as the browser uses it; column 0 is the record number.
struct BrowserColumn {
  std::string label;  // 10 characters as stored; "*" first marks it protected
  int position = 0;   // screen column of the label; the value starts one further
  std::string mask;   // print mask, trailing blanks removed
  int width = 0;      // characters the user may type
  int data_number = 0;
  FieldType type = FieldType::A;

  bool Protected() const { return (!label.empty() && label[0] == '*') || width <= 0; }
};

constexpr int kColumnarMode = -1;
constexpr int kLinearMode = 1;

struct BrowserSetup {
  RecordFile* file = nullptr;  // the open master file
  const Layout* layout = nullptr;
  std::vector<BrowserColumn> columns;  // [0] the record number, [1..C] the template's
  int key_column = 0;
  int mode = kColumnarMode;
  // Record numbers in browsing order; empty: the whole file, 1..RecordCount.
  std::vector<int> selection;
  bool template_keys = false;  // Ctrl+G, Ctrl+E, Ctrl+D offered (row 20 lists them)
  std::string template_name;   // shown in the title line
  // F1 at the key prompt is searched as typed text instead of leaving the prompt.
  bool f1_searches_key = false;
  // Called with a number typed into a cell of field `data_number` that the
  // cell can hold and show; false refuses it (the hook has shown the
  // data-entry pop-up) and nothing is stored.
  std::function<bool(int data_number, double value, std::string_view typed)> check_number;
};

enum class BrowserExit { kExit, kGetTemplate, kEditTemplate, kDeleteTemplate };

class RecordBrowser {
 public:
  explicit RecordBrowser(BrowserSetup setup);

  // Rows 1, 19, 20, 23 and 24 of the browser screen, then the page.
  void DrawScreen();
  void DrawPage();
  // One entry per position: the key column's text, or its value's decimal text.
  void BuildKeyIndex();
  // The browsing loop from its first step; returns on F1 (the screen cleared)
  // or a template key (the current cell shown). Run again to continue.
  BrowserExit Run();

  // The cells of the page (rows 3-17) as they stand.
  void ShowCell(int row, int column);

  int first() const { return first_; }
  int row() const { return row_; }
  int column() const { return column_; }
  int mode() const { return mode_; }
  int key_column() const { return key_column_; }
  int count() const { return count_; }
  int RecordAt(int position) const;
  const std::vector<std::string>& key_index() const { return key_index_; }

 private:
  const BrowserColumn& Col(int k) const { return setup_.columns[static_cast<std::size_t>(k)]; }
  int ColumnCount() const { return static_cast<int>(setup_.columns.size()) - 1; }
  bool AllProtected() const;
  Record ReadAt(int position) const;
  std::string CellText(const Record& rec, int k) const;
  std::string KeyEntry(const Record& rec, int column) const;
  std::string KeyEntry(const Record& rec) const { return KeyEntry(rec, key_column_); }
  FieldType KeyType() const;
  void SkipProtected();
  void Wrap();
  int EditCell(std::string& text);
  void Move(int code);
  // false: refused with the pop-up (a number cell given text that is no
  // number, or one its mask or field cannot hold), nothing stored.
  bool Store(const std::string& text);
  // The page's records as the screen shows them, cell by cell ([row - 3]).
  Record& Shown(int row);
  void Remember(int row, int column, const Record& rec);
  void ChangedElsewhere();
  void BlankRow22(int len = 79);
  void Search();
  void SearchRecordNumber();
  void SearchKey();
  bool RepeatStep();
  void SetKey();
  void SwitchMode();
  void ShowModeLine();
  void ShowKeyLine();

  BrowserSetup setup_;
  int count_ = 0;
  int first_ = 1, rows_ = 15, row_ = 3, column_ = 1;
  int mode_, key_column_;
  bool backwards_ = false;
  std::vector<std::string> key_index_;
  std::vector<Record> shown_;
  bool notice_ = false;  // row 21 says a cell was changed at another terminal
  // Indexes built for other key columns this session, by column ([k] empty
  // when none): F6 back to such a column takes it from here instead of
  // reading the file again. Kept current by Store.
  std::vector<std::vector<std::string>> other_indexes_;
  // The repeating search.
  bool repeating_ = false;
  std::string search_text_;
  int search_from_ = 1;
};

// Typed text of a numeric key as the key index holds numbers: a blank or
// minus sign, then the shortest digits of the value the field type would
// store ("12.50" for an S key gives " 12.5").
std::string KeyNumberText(FieldType type, std::string_view typed);

}  // namespace qx
