/*
 * Wraps a libpq connection and its results in owning objects and turns failures into PgError. Exec
 * and CopyIn check each result and pass a bad one to Fail, which frees it and throws with the
 * SQLSTATE and whether the connection is gone. The free functions at the end check connection
 * strings and write or read the text forms of COPY lines and arrays.
 */
#include "tools/qxsync/pg_connection.h"

#include <libpq-fe.h>

#include <memory>

namespace qx::qxsync {

namespace {

// Messages of libpq may run over several lines and end in a newline; only the first is kept. Null
// or empty text still gives something to show.
std::string FirstLine(const char* text) {
  std::string s = text ? text : "";
  const auto nl = s.find('\n');
  if (nl != std::string::npos) s.erase(nl);
  return s.empty() ? "unknown failure" : s;
}

}  // namespace

PgResult& PgResult::operator=(PgResult&& o) noexcept {
  // Without this test, assigning a result to itself would free it and keep a dangling pointer.
  // Clearing the source afterwards leaves one owner to call PQclear.
  if (this != &o) {
    if (r_) PQclear(r_);
    r_ = o.r_;
    o.r_ = nullptr;
  }
  return *this;
}
PgResult::~PgResult() {
  if (r_) PQclear(r_);
}
int PgResult::rows() const { return r_ ? PQntuples(r_) : 0; }
int PgResult::columns() const { return r_ ? PQnfields(r_) : 0; }
bool PgResult::IsNull(int row, int column) const { return PQgetisnull(r_, row, column) != 0; }
// NULL reads as an empty string here, so a caller who must tell them apart asks IsNull first.
std::string PgResult::Get(int row, int column) const {
  return std::string(PQgetvalue(r_, row, column), static_cast<std::size_t>(PQgetlength(r_, row, column)));
}
std::string PgResult::ColumnName(int column) const { return PQfname(r_, column); }

PgConnection::PgConnection(const std::string& conninfo, int connect_timeout_seconds) {
  const std::string timeout = std::to_string(connect_timeout_seconds);
  // The connection string's own settings win over these defaults
  // (expand_dbname): the timeout, the program's name in the server's lists.
  const char* keys[] = {"connect_timeout", "fallback_application_name", "dbname", nullptr};
  const char* values[] = {timeout.c_str(), "qxsync", conninfo.c_str(), nullptr};
  c_ = PQconnectdbParams(keys, values, 1);
  if (!c_) throw PgError("out of memory", "", true);
  if (PQstatus(c_) != CONNECTION_OK) {
    // The message belongs to the connection and is copied before PQfinish frees it. A failed
    // connection also needs PQfinish, and the destructor does not run when the constructor throws.
    const std::string why = FirstLine(PQerrorMessage(c_));
    PQfinish(c_);
    c_ = nullptr;
    throw PgError(why, "08001", true);
  }
  // Quiet notices ("relation already exists, skipping") stay off the screen.
  PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
  if (c_) PQfinish(c_);
}

// Takes over the result and frees it, so callers must not touch it afterwards; the texts are
// copied first. With no result, the connection's own message is used.
void PgConnection::Fail(pg_result* r) {
  std::string state, message;
  if (r) {
    const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    state = s ? s : "";
    const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    message = m ? m : FirstLine(PQresultErrorMessage(r));
    PQclear(r);
  }
  if (message.empty()) message = FirstLine(PQerrorMessage(c_));
  // Class 08 is connection failure and 57P covers server shutdown, such as 57P01. A cancelled
  // query is 57014 and does not count as lost.
  const bool lost = PQstatus(c_) != CONNECTION_OK || state.rfind("08", 0) == 0 ||
                    state.rfind("57P", 0) == 0;
  throw PgError(message, state, lost);
}

PgResult PgConnection::Exec(std::string_view sql, const PgParams& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  // The pointers borrow from `params`, which outlives the call. A missing value becomes a null
  // pointer, which libpq sends as SQL NULL.
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  // A string_view need not end in a zero byte, which libpq requires.
  const std::string text(sql);
  pg_result* r = PQexecParams(c_, text.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0);
  const auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(r);
  return PgResult(r);
}

void PgConnection::CopyIn(std::string_view sql, const std::function<bool(std::string&)>& next) {
  const std::string text(sql);
  pg_result* r = PQexec(c_, text.c_str());
  if (!r || PQresultStatus(r) != PGRES_COPY_IN) Fail(r);
  PQclear(r);
  constexpr std::size_t kChunk = 1 << 16;
  std::string buf;
  bool more = true;
  // `next` appends to the buffer and returns whether there is more; what it adds on its last call
  // is still sent. Pieces need not end at a row: 150000 bytes go as 65536, 65536 and 18928.
  while (more || !buf.empty()) {
    while (more && buf.size() < kChunk) more = next(buf);
    for (std::size_t at = 0; at < buf.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, buf.size() - at);
      if (PQputCopyData(c_, buf.data() + at, static_cast<int>(n)) != 1) Fail(nullptr);
    }
    buf.clear();
  }
  if (PQputCopyEnd(c_, nullptr) != 1) Fail(nullptr);
  // The server reports bad rows only here, after the end of the data. The results must then be
  // read until null, or the connection will not take the next command.
  r = PQgetResult(c_);
  if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) Fail(r);
  PQclear(r);
  while ((r = PQgetResult(c_)) != nullptr) PQclear(r);
}

// The result includes the double quotes. Quoting needs the connection because it depends on the
// client encoding.
std::string PgConnection::QuoteIdentifier(std::string_view name) {
  char* q = PQescapeIdentifier(c_, name.data(), name.size());
  if (!q) Fail(nullptr);
  std::string out(q);
  PQfreemem(q);
  return out;
}

std::string PgConnection::user() const { return PQuser(c_); }
bool PgConnection::ssl_in_use() const { return PQsslInUse(c_) != 0; }

// Parses without connecting; an empty answer means the string can be used. Only values written in
// the string itself are filled in, so a password from PGPASSWORD is not refused.
std::string ConninfoRefusal(const std::string& conninfo) {
  char* err = nullptr;
  PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
  if (!opts) {
    std::string why = FirstLine(err);
    if (err) PQfreemem(err);
    // libpq quotes the piece it could not read, which may be a password
    // (a URI's "user:secret@" with a stray %): such a message is not repeated.
    if (why.find('"') != std::string::npos) return "the connection string does not read as libpq's key=value or URI form";
    return "the connection string does not read (" + why + ")";
  }
  std::string refusal;
  for (PQconninfoOption* o = opts; o->keyword; ++o)
    if (std::string_view(o->keyword) == "password" && o->val && *o->val)
      refusal = "the connection string holds a password; keep it in libpq's password file "
                "(~/.pgpass or PGPASSFILE) or in PGPASSWORD instead";
  PQconninfoFree(opts);
  return refusal;
}

// Doubling the backslash keeps a text of \N from being read as NULL. Separators and NULLs are left
// to the caller.
void AppendCopyValue(std::string& line, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '\t': line += "\\t"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      default: line += c;
    }
  }
}

std::vector<std::optional<std::string>> SplitCopyLine(std::string_view line) {
  std::vector<std::optional<std::string>> out;
  std::string cur;
  bool null = false;
  // Runs one step past the end so that the last field is stored too: a, tab, \N, tab gives "a", no
  // value and "". The line must come without its newline, which would otherwise join the last
  // field.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      out.push_back(null ? std::nullopt : std::optional<std::string>(cur));
      cur.clear();
      null = false;
      continue;
    }
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char n = line[++i];
      switch (n) {
        case 'N': null = true; break;
        case 't': cur += '\t'; break;
        case 'n': cur += '\n'; break;
        case 'r': cur += '\r'; break;
        default: cur += n;
      }
      continue;
    }
    cur += line[i];
  }
  return out;
}

std::string ArrayLiteral(const std::vector<std::string>& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    // Quoting every element keeps commas, braces, empty strings and the word NULL as plain text.
    // No values give {}.
    out += '"';
    for (char c : values[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

}  // namespace qx::qxsync
