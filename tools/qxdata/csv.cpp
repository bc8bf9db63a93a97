/*
 * Writes and reads comma-separated values. CsvLine joins fields that AppendCsvField quotes where
 * needed; CsvReader::Next builds a row byte by byte through Peek and Get, which call Fill once the
 * current view is used up. A reader over a text has all its input in the view from the start, so
 * Fill adds nothing there.
 */
#include "tools/qxdata/csv.h"

namespace qx::qxdata {

void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string CsvField(std::string_view text) {
  std::string out;
  AppendCsvField(out, text);
  return out;
}

std::string CsvLine(const CsvRow& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) out += ',';
    out += CsvField(row[i]);
  }
  return out + "\n";
}

bool CsvReader::Fill() {
  if (!in_) return false;
  chunk_.resize(1 << 16);
  in_->read(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  chunk_.resize(static_cast<std::size_t>(in_->gcount()));
  view_ = chunk_;
  at_ = 0;
  return !chunk_.empty();
}

int CsvReader::Peek() {
  if (at_ >= view_.size() && !Fill()) return -1;
  // Unsigned, so that a byte 0xFF comes back as 255 and not as the -1 of the end.
  return static_cast<unsigned char>(view_[at_]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c >= 0) ++at_;
  return c;
}

bool CsvReader::Next(CsvRow& row, std::string* error) {
  if (!started_) {
    started_ = true;
    if (Peek() == 0xEF) {
      // The byte-order mark is dropped only whole.
      std::string bom;
      while (bom.size() < 3 && Peek() >= 0) bom += static_cast<char>(Get());
      if (bom != "\xEF\xBB\xBF") {
        // Puts the tested bytes back before the unread rest. The new string is built before chunk_
        // changes, since view_ may point into chunk_.
        chunk_ = bom + std::string(view_.substr(at_));
        view_ = chunk_;
        at_ = 0;
      }
    }
  }
  row.clear();
  if (Peek() < 0) return false;
  ++rows_;
  std::string field;
  bool quoted = false;
  for (;;) {
    int c = Get();
    if (quoted) {
      if (c < 0) {
        *error = "row " + std::to_string(quote_row_) + ": a quoted field is not closed";
        row.clear();
        return false;
      }
      if (c == '"') {
        if (Peek() == '"') {
          field += '"';
          Get();
          continue;
        }
        quoted = false;
      } else {
        field += static_cast<char>(c);
      }
      continue;
    }
    // A CR without an LF after it is data. An empty line gives a row of one empty field.
    if (c < 0 || c == '\n' || (c == '\r' && Peek() == '\n')) {
      if (c == '\r') Get();
      row.push_back(std::move(field));
      return true;
    }
    // A quote opens quoting only at the start of a field: ab"c keeps its quote as text.
    if (c == '"' && field.empty()) {
      quoted = true;
      quote_row_ = rows_;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else {
      field += static_cast<char>(c);
    }
  }
}

std::vector<CsvRow> ParseCsv(std::string_view text, std::string* error) {
  CsvReader reader(text);
  std::vector<CsvRow> rows;
  for (CsvRow row; reader.Next(row, error);) rows.push_back(std::move(row));
  // `error` must come in empty: Next sets it but never clears it.
  if (!error->empty()) return {};
  return rows;
}

}  // namespace qx::qxdata
