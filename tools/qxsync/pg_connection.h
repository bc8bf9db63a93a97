// A connection to the office's PostgreSQL database through libpq. Every
// value goes to the server as a bound parameter or as COPY data, never as
// part of a statement's text; identifiers (role names) are quoted by libpq.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace qx::qxsync {

// A failure of the office database: its message (libpq's, first line) and
// whether the connection is gone (a server that stopped, a network lost).
class PgError : public std::runtime_error {
 public:
  PgError(const std::string& message, std::string sqlstate, bool connection_lost)
      : std::runtime_error(message), sqlstate_(std::move(sqlstate)), lost_(connection_lost) {}
  const std::string& sqlstate() const { return sqlstate_; }
  bool connection_lost() const { return lost_; }

 private:
  std::string sqlstate_;
  bool lost_;
};

// The answer of one statement.
class PgResult {
 public:
  explicit PgResult(pg_result* r) : r_(r) {}
  PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
  PgResult& operator=(PgResult&& o) noexcept;
  ~PgResult();
  int rows() const;
  int columns() const;
  bool IsNull(int row, int column) const;
  std::string Get(int row, int column) const;  // "" for NULL
  std::string ColumnName(int column) const;

 private:
  pg_result* r_;
};

using PgParams = std::vector<std::optional<std::string>>;

class PgConnection {
 public:
  // Connects with a libpq connection string or URI ("service=office",
  // "host=... dbname=..."); the password comes from libpq's password file
  // or its environment. Throws PgError.
  explicit PgConnection(const std::string& conninfo, int connect_timeout_seconds = 10);
  PgConnection(PgConnection&& o) noexcept : c_(o.c_) { o.c_ = nullptr; }
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;
  ~PgConnection();

  // One statement; throws PgError unless it succeeds.
  PgResult Exec(std::string_view sql, const PgParams& params = {});
  // COPY ... FROM STDIN with the data, in COPY's text format, made as it
  // goes: `next` appends some to its buffer and returns false once there is
  // no more; what it made is sent while it makes the rest, so the server
  // reads while the rows are written.
  void CopyIn(std::string_view sql, const std::function<bool(std::string&)>& next);

  std::string QuoteIdentifier(std::string_view name);
  std::string user() const;
  bool ssl_in_use() const;

 private:
  [[noreturn]] void Fail(pg_result* r);
  pg_conn* c_ = nullptr;
};

// Why a connection string must not be used, or "" when it may: a password
// written into it (the site settings are no place for one).
std::string ConninfoRefusal(const std::string& conninfo);

// COPY text format: a value with backslash, tab, newline and carriage
// return escaped; appended to `line`.
void AppendCopyValue(std::string& line, std::string_view value);
// One line of COPY text back into its values (nullopt for \N).
std::vector<std::optional<std::string>> SplitCopyLine(std::string_view line);

// A PostgreSQL array literal of texts, for a bound text[] parameter.
std::string ArrayLiteral(const std::vector<std::string>& values);

}  // namespace qx::qxsync
