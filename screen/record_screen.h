// The table-driven record screen: labels and values placed by a table of
// constant rows, one field or all fields entered through INKEY, the record
// written when the walk passes the last field or F1 is pressed.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/inkey.h"
#include "datafiles/record.h"

namespace qx {

constexpr int kEndOfTable = 999;

// One constant row of a screen table. The place is one position code
// (col < 0), or a row and a column giving P = 80 x row + col.
struct ScreenTableRow {
  int field;  // field number of the record buffer, 999 ends the table
  int place;
  int col;
  std::string_view label;
  std::string_view type;  // "C" "R" "N" "I" "S" "D" "DT"
  int length;
  int decimals;
  std::string_view mask;
};

struct ScreenField {
  int field = 0;
  int pos = 0;  // position code of the label
  std::string label;
  std::string type;
  int length = 0;
  int decimals = 0;
  std::string mask;
};

// The rows before the 999 row.
std::vector<ScreenField> ReadScreenTable(std::span<const ScreenTableRow> rows);

class RecordScreen {
 public:
  // Values are read from and stored into record by the table's types (an "I"
  // or "S" row over a wider field uses its first bytes, the rest blank).
  RecordScreen(std::vector<ScreenField> table, Record& record);

  // The buffer the screen shows and edits from now on.
  void SetRecord(Record& record) { record_ = &record; }

  int Count() const { return static_cast<int>(table_.size()); }
  const ScreenField& Row(int i) const { return table_[i - 1]; }

  void ShowLabels();
  void ShowRecord();
  void ShowField(int i);  // row i, 1-based
  // Enters row i. F1 sets i beyond the table's end; a rejected entry (check
  // returns false, or text in a number row that is no number or one its mask
  // or field cannot hold, shown by ERRBEEP) leaves the value as it was.
  InkeyResult EnterField(int& i);
  // The update walk from row 1: back flag goes one row back (never before row
  // 1), anything else forward; past the last row, or on F1, the record is
  // written through write_record.
  void EnterAll();

  // Options given to every INKEY of the screen (masks are per row).
  InkeyOptions field_options;
  // Called after an "I", "S" or "D" value is shown: the employee screen's heading.
  std::function<void(const ScreenField&)> after_number;
  // Called with the row and the typed text before storing; false rejects the
  // entry (the caller has shown ERRBEEP) and the walk asks for the row again.
  std::function<bool(int i, const std::string& text)> check;
  // Called after check: the text stored instead of the typed one (the vendor
  // screen's "?" stores the code chosen from the vendor master).
  std::function<std::string(int i, const std::string& text)> stored_text;
  std::function<void()> write_record;
  // Set by a hook during an entry: the row the update walk enters next.
  int next_row = 0;

 private:
  void Store(const ScreenField& f, const std::string& text);

  std::vector<ScreenField> table_;
  Record* record_;
  bool rejected_ = false;  // the last EnterField was refused by check
};

}  // namespace qx
