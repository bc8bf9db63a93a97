// Comma-separated values as spreadsheets write them: fields quoted with
// double quotes when they hold a comma, a quote or a line end; "" inside a
// quoted field is one quote; lines end in LF or CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qx::qxdata {

using CsvRow = std::vector<std::string>;

std::string CsvField(std::string_view text);
std::string CsvLine(const CsvRow& row);  // with its line end

// Splits CSV text into rows; a UTF-8 byte-order mark and a last empty line
// are dropped. An unterminated quoted field sets `error` to a message that
// names its row.
std::vector<CsvRow> ParseCsv(std::string_view text, std::string* error);

}  // namespace qx::qxdata
