// Comma-separated values as spreadsheets write them: fields quoted with
// double quotes when they hold a comma, a quote or a line end; "" inside a
// quoted field is one quote; lines end in LF or CR LF.
#pragma once
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace qx::qxdata {

using CsvRow = std::vector<std::string>;

std::string CsvField(std::string_view text);
void AppendCsvField(std::string& out, std::string_view text);
std::string CsvLine(const CsvRow& row);  // with its line end

// Rows of CSV read one at a time from a stream (or a text), so a large input
// needs no more memory than one row and a chunk; a UTF-8 byte-order mark is
// dropped, and a last line end ends the last row.
class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(&in) {}
  explicit CsvReader(std::string_view text) : view_(text) {}

  // The next row; false at the end of the input or on an error: an
  // unterminated quoted field sets `error` to a message that names its row.
  bool Next(CsvRow& row, std::string* error);

 private:
  bool Fill();  // more input into view_; false at its end
  int Get();    // the next character, or -1
  int Peek();

  std::istream* in_ = nullptr;
  std::string chunk_;
  std::string_view view_;
  std::size_t at_ = 0;
  int rows_ = 0, quote_row_ = 0;
  bool started_ = false;
};

// Splits CSV text into rows (see CsvReader); an unterminated quoted field
// sets `error` and gives no rows.
std::vector<CsvRow> ParseCsv(std::string_view text, std::string* error);

}  // namespace qx::qxdata
