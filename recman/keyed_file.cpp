/*
 * Turns record manager operations into SQLite statements on one database per file. Open reads the
 * stored definition into a layout, and from then on that layout decides how key values are cut
 * from records, how they are stored for ordering and which SQL is built. Gets, inserts, updates
 * and deletes share one position, the current row with its bytes, which the relative gets, updates
 * and deletes start from. Close-set reads run inside one shared read transaction and may leave a
 * statement standing on its row as a walk. Writes and transactions end both first.
 */
#include "recman/keyed_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "recman/record_manager.h"

namespace qx::recman {

namespace {

constexpr int kMaxRecordLength = 65535;
// Keeping key numbers below 64 also matters to Get, which files its statements under operation *
// 64 + key.
constexpr int kMaxKeys = 24;
constexpr int kMaxKeyLength = 255;

// Reads two bytes as an unsigned number, low byte first: F9 01 gives 0x01F9 = 505. A field that
// runs past the end reads as 0.
int Int16At(std::string_view b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// Writes the low `bytes` bytes of v, lowest first, and drops the rest: 70000 in two bytes is
// stored as 4464. The buffer must already reach past at + bytes, as nothing is grown here.
void PutInt(std::string& b, std::size_t at, std::int64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Any failure of stat counts as absence, so a path that cannot be reached looks the same as a
// missing file.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Create writes these names into the file, and the gets, Insert, Update and Stat build their SQL
// from them, so another naming would no longer fit files already made.
std::string Column(int key) { return "k" + std::to_string(key); }

}  // namespace

int KeyLayout::Length() const {
  int n = 0;
  for (const Segment& s : segments) n += s.length;
  return n;
}

// Extended result codes carry the primary code in their low byte, hence the mask: 2067 (a unique
// index violated) & 0xFF is 19, SQLITE_CONSTRAINT, and becomes kDuplicateKey.
int StatusOfSqlite(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return status::kOk;
    case SQLITE_CONSTRAINT: return status::kDuplicateKey;
    case SQLITE_FULL: return status::kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return status::kAccessDenied;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return status::kFileLocked;
    case SQLITE_NOTADB: return status::kNotARecordFile;
    default: return status::kIoError;
  }
}

// Fills a local layout and moves it to *out only when everything has passed, so a rejected
// definition leaves the caller's layout as it was.
int ParseFileDefinition(std::string_view def, FileLayout* out) {
  if (def.size() < 16) return status::kDataBufferTooShort;
  FileLayout s;
  s.record_length = Int16At(def, 0);
  s.page_size = Int16At(def, 2);
  const int keys = Int16At(def, 4);
  s.file_flags = Int16At(def, 10);
  if (s.record_length < 1 || s.record_length > kMaxRecordLength) return status::kBadRecordLength;
  if (keys > kMaxKeys) return status::kBadKeyCount;
  std::size_t at = 16;
  for (int k = 0; k < keys; ++k) {
    KeyLayout key;
    // The header counts keys, not blocks: a key goes on taking 16-byte blocks while the one just
    // read carries kKeySegmented. Two keys, the first with two segments, need 16 + 3 * 16 = 64
    // bytes.
    for (;;) {
      if (at + 16 > def.size()) return status::kDataBufferTooShort;
      Segment seg{Int16At(def, at), Int16At(def, at + 2), Int16At(def, at + 4)};
      at += 16;
      if (seg.length < 1 || seg.length > kMaxKeyLength) return status::kBadKeyLength;
      // The last byte of a segment may be the last of the record: with length 505, position 500
      // and length 6 end at 505 and pass, while length 7 ends at 506 and fails.
      if (seg.position < 1 || seg.position + seg.length - 1 > s.record_length)
        return status::kBadKeyPosition;
      key.segments.push_back(seg);
      if (!(seg.flags & kKeySegmented)) break;
    }
    // Segments that pass singly can still be too long together: 200 + 100 = 300 is over the limit
    // of 255.
    if (key.Length() > kMaxKeyLength) return status::kBadKeyLength;
    s.keys.push_back(std::move(key));
  }
  *out = std::move(s);
  return status::kOk;
}

// Uses the same layout ParseFileDefinition reads, with the counts in bytes that parser skips: the
// record count at 6 of the header, the count of distinct values at 6 of each block.
std::string StatBytes(const FileLayout& def, std::int64_t records,
                      const std::vector<std::int64_t>& unique_values) {
  std::size_t segments = 0;
  for (const KeyLayout& k : def.keys) segments += k.segments.size();
  std::string b(16 + 16 * segments, '\0');
  PutInt(b, 0, def.record_length, 2);
  PutInt(b, 2, def.page_size, 2);
  PutInt(b, 4, static_cast<std::int64_t>(def.keys.size()), 2);
  PutInt(b, 6, records, 4);
  PutInt(b, 10, def.file_flags, 2);
  std::size_t at = 16;
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    for (const Segment& s : def.keys[k].segments) {
      PutInt(b, at, s.position, 2);
      PutInt(b, at + 2, s.length, 2);
      PutInt(b, at + 4, s.flags, 2);
      // Each segment of a key repeats that key's count; a key without an entry in unique_values
      // gets 0.
      PutInt(b, at + 6, k < unique_values.size() ? unique_values[k] : 0, 4);
      at += 16;
    }
  }
  return b;
}

// Takes over the connection: the destructor closes it.
KeyedFile::KeyedFile(sqlite3* db, FileLayout def, bool read_only)
    : db_(db), layout_(std::move(def)), read_only_(read_only) {}

// SQLite refuses to close a connection that still has statements, so they are finalized first.
// Those in get_statements_ are the same pointers and must not be finalized again. A transaction
// left open is undone, not committed.
KeyedFile::~KeyedFile() {
  EndWalk();
  for (auto& [sql, st] : statements_) sqlite3_finalize(st);
  if (in_transaction_ || reading_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

// The pause is measured from the previous read, not from the start of the run: reads at 0, 40 and
// 80 ms share one transaction, one at 140 ms comes 60 ms later and starts another. If BEGIN fails,
// reading_ stays false and the next read tries again.
void KeyedFile::BeginRead() {
  if (in_transaction_) return;  // the program's transaction reads for it
  const auto now = std::chrono::steady_clock::now();
  if (reading_ && now - last_read_ > kReadRun) EndRead();
  if (!reading_ && Exec("BEGIN") == status::kOk) reading_ = true;
  last_read_ = now;
}

// The walk goes first, because a select still standing on a row would hold its read of the file
// open past the COMMIT.
void KeyedFile::EndRead() {
  EndWalk();
  if (!reading_) return;
  reading_ = false;
  Exec("COMMIT");
}

int KeyedFile::Exec(const char* sql) {
  return StatusOfSqlite(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

// Keeps one statement per SQL text and hands the same one out again, reset and without its old
// values, so a caller must be done with it before asking for the same text. A text that fails to
// prepare gives nullptr and is not kept.
sqlite3_stmt* KeyedFile::Statement(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return nullptr;
  statements_[sql] = st;
  return st;
}

// Sets *out only on success; each failure after the connection is made closes it before returning.
int KeyedFile::Open(const std::string& path, int mode, std::unique_ptr<KeyedFile>* out) {
  if (path.empty()) return status::kInvalidFileName;
  if (!Exists(path)) return status::kFileNotFound;
  const bool read_only = mode == kOpenReadOnly;
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE, a file that vanishes after the check above is not made anew as an
  // empty database.
  int rc = sqlite3_open_v2(path.c_str(), &db,
                           read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when the open fails, and it has to be closed
    // too.
    sqlite3_close(db);
    // The file was just seen to exist, so "cannot open" is reported as denied access.
    return rc == SQLITE_CANTOPEN ? status::kAccessDenied : StatusOfSqlite(rc);
  }
  // Later statements that meet another program's lock can wait up to two seconds before it is
  // reported.
  sqlite3_busy_timeout(db, 2000);
  // Write-ahead logging: a program that has the file open, reading or
  // writing, never keeps another from reading it, and readers never keep a
  // writer waiting (the accounts-payable package may have its master open
  // while the vendor program reads it). A file made before stays as it is
  // when another program has it open at the moment.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // A negative size counts KiB, so this allows 32 MiB of cache.
  sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
  // A killed program never leaves a half-written file: the rollback journal
  // undoes an unfinished write at the next open. Accelerated files skip the
  // flushes to the disk, which only a power cut could make matter.
  sqlite3_exec(db, mode == kOpenAccelerated ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL",
               nullptr, nullptr, nullptr);
  FileLayout def;
  sqlite3_stmt* st = nullptr;
  // Opening a connection does not prove the file is a database, let alone one with these tables; a
  // definition row that can be read is the test for a record file.
  rc = sqlite3_prepare_v2(db, "SELECT record_length, page_size, file_flags FROM qx_file", -1, &st, nullptr);
  if (rc != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW) {
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? status::kFileLocked : status::kNotARecordFile;
  }
  def.record_length = sqlite3_column_int(st, 0);
  def.page_size = sqlite3_column_int(st, 1);
  def.file_flags = sqlite3_column_int(st, 2);
  sqlite3_finalize(st);
  st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key_no, position, length, flags FROM qx_key ORDER BY key_no, segment",
                         -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return status::kNotARecordFile;
  }
  // The rows come sorted by key and segment, so appending restores each key's segments in their
  // order. The range check on the key number also bounds how far the vector can grow.
  while (sqlite3_step(st) == SQLITE_ROW) {
    const int k = sqlite3_column_int(st, 0);
    if (k < 0 || k >= kMaxKeys) continue;
    if (static_cast<int>(def.keys.size()) <= k) def.keys.resize(static_cast<std::size_t>(k) + 1);
    def.keys[static_cast<std::size_t>(k)].segments.push_back(
        {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2), sqlite3_column_int(st, 3)});
  }
  sqlite3_finalize(st);
  out->reset(new KeyedFile(db, std::move(def), read_only));
  return status::kOk;
}

// Builds the whole database under a temporary name, closes it and then renames it to `path`. What
// an earlier attempt left under the temporary name is removed first, since the CREATE TABLE
// statements would fail on it.
int KeyedFile::Create(const std::string& path, const FileLayout& def, bool keep_existing) {
  if (path.empty()) return status::kInvalidFileName;
  if (keep_existing && Exists(path)) return status::kFileExists;
  // Built beside the file and renamed over it, so that no reader (and no
  // killed creator) ever leaves a file without its definition.
  const std::string tmp = path + ".qxrm-new";
  ::unlink(tmp.c_str());
  ::unlink((tmp + "-journal").c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return status::kCreateIoError;
  }
  std::string sql =
      "PRAGMA journal_mode=WAL;"
      "BEGIN;"
      "CREATE TABLE qx_file(record_length INTEGER, page_size INTEGER, file_flags INTEGER);"
      "CREATE TABLE qx_key(key_no INTEGER, segment INTEGER, position INTEGER, length INTEGER, flags INTEGER);";
  // Only integers are joined into the SQL text, so nothing needs quoting.
  sql += "INSERT INTO qx_file VALUES(" + std::to_string(def.record_length) + "," +
         std::to_string(def.page_size) + "," + std::to_string(def.file_flags) + ");";
  std::string columns;
  // Keys and segments are numbered from 0 here, as Open expects. Two keys add ", k0 BLOB, k1 BLOB"
  // to the records table.
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    const KeyLayout& key = def.keys[k];
    for (std::size_t s = 0; s < key.segments.size(); ++s) {
      const Segment& seg = key.segments[s];
      sql += "INSERT INTO qx_key VALUES(" + std::to_string(k) + "," + std::to_string(s) + "," +
             std::to_string(seg.position) + "," + std::to_string(seg.length) + "," +
             std::to_string(seg.flags) + ");";
    }
    columns += ", " + Column(static_cast<int>(k)) + " BLOB";
  }
  // An INTEGER PRIMARY KEY is SQLite's row number itself, so the id is what
  // sqlite3_last_insert_rowid returns to Insert and what the position keeps.
  sql += "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB NOT NULL" + columns + ");";
  // The unique index is what turns down a second record with the same value, which Insert and
  // Update report as kDuplicateKey. Column names already begin with "k", so key 0 gets the index
  // "keyk0".
  for (std::size_t k = 0; k < def.keys.size(); ++k) {
    const std::string c = Column(static_cast<int>(k));
    // A unique key orders by its value alone; duplicates in the order they
    // were inserted.
    sql += def.keys[k].Duplicates() ? "CREATE INDEX key" + c + " ON records(" + c + ", id);"
                                     : "CREATE UNIQUE INDEX key" + c + " ON records(" + c + ");";
  }
  sql += "COMMIT;";
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  // Must come before the rename: closing the last connection moves the write-ahead log into the
  // database file, and the rename carries only that one file.
  sqlite3_close(db);
  // The log and journal of a file replaced here belong to the old file: left
  // beside the new one they would be played into it at its next open.
  if (rc == SQLITE_OK)
    for (const char* side : {"-wal", "-shm", "-journal"}) ::unlink((path + side).c_str());
  if (rc != SQLITE_OK || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    // When only the rename failed, rc is still SQLITE_OK and the answer is kCreateIoError.
    return rc == SQLITE_FULL ? status::kDiskFull : status::kCreateIoError;
  }
  return status::kOk;
}

// Joins the key's segments as they lie in the record, filling what a short record lacks with
// zeros. For position 10, length 30 and a 15-byte record, six bytes are taken and 24 zeros added.
// The std::min keeps substr from throwing when the segment starts past the end. `key` counts from
// 0 and is not checked.
std::string KeyedFile::KeyValue(int key, std::string_view record) const {
  std::string v;
  for (const Segment& s : layout_.keys[static_cast<std::size_t>(key)].segments) {
    const std::size_t at = static_cast<std::size_t>(s.position - 1);
    std::string part(record.substr(std::min(at, record.size()), static_cast<std::size_t>(s.length)));
    part.resize(static_cast<std::size_t>(s.length), '\0');
    v += part;
  }
  return v;
}

// Here the segments follow one another in the buffer, wherever they lie in the record, so `at`
// advances by segment lengths. "AB" for a four-byte text key becomes "AB" and two blanks; the
// single byte 05 for a two-byte binary key becomes 05 00.
std::string KeyedFile::KeyBuffer(int key, std::string_view given) const {
  const KeyLayout& k = layout_.keys[static_cast<std::size_t>(key)];
  std::string v;
  std::size_t at = 0;
  for (const Segment& s : k.segments) {
    std::string part(given.substr(std::min(at, given.size()), static_cast<std::size_t>(s.length)));
    part.resize(static_cast<std::size_t>(s.length), (s.flags & kKeyBinary) ? '\0' : ' ');
    v += part;
    at += static_cast<std::size_t>(s.length);
  }
  return v;
}

std::string KeyedFile::StoredFromBuffer(int key, std::string_view buffer) const {
  // Binary segments are little-endian numbers: stored with their bytes
  // reversed, they order as numbers under the engine's byte comparison.
  std::string v(buffer);
  // The buffer must have the key's full length, as KeyValue and KeyBuffer return it, or the
  // reversal would run past its end. Example: 258 is 02 01 and 3 is 03 00, which compare the wrong
  // way round; reversed, 01 02 and 00 03 put 3 first. Numbers order as unsigned.
  std::size_t at = 0;
  for (const Segment& s : layout_.keys[static_cast<std::size_t>(key)].segments) {
    if (s.flags & kKeyBinary)
      std::reverse(v.begin() + static_cast<std::ptrdiff_t>(at),
                   v.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(s.length)));
    at += static_cast<std::size_t>(s.length);
  }
  return v;
}

// Columns and search values must both go through StoredFromBuffer, or a get would compare unlike
// forms.
std::string KeyedFile::StoredKey(int key, std::string_view record) const {
  return StoredFromBuffer(key, KeyValue(key, record));
}

namespace {

// SQLITE_TRANSIENT makes SQLite take its own copy, needed because callers pass temporaries that
// are gone before the statement runs.
void BindBlob(sqlite3_stmt* st, int i, const std::string& b) {
  sqlite3_bind_blob(st, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Every get but "=" reads the rest of the key's order from where it lands:
// the statement stays on its row, and the next "get next" (or "get
// previous" after a downward get) takes the row after it.
std::string KeyedFile::GetSql(int operation, int key, bool dup) const {
  const std::string c = Column(key);
  // With duplicates the id settles the order among equal values, and it turns round together with
  // the key, so going down visits exactly the reverse of going up.
  const std::string up = dup ? " ORDER BY " + c + ", id" : " ORDER BY " + c;
  const std::string down = dup ? " ORDER BY " + c + " DESC, id DESC" : " ORDER BY " + c + " DESC";
  const std::string select = "SELECT id, data FROM records";
  // For a next get with duplicates the pair is compared: from value A in row 7 it goes to A in row
  // 9 before B in row 2. With a unique key the value alone marks the place, and ?2 does not occur.
  switch (operation) {
    case op::kGetEqual: return select + " WHERE " + c + " = ?1 ORDER BY id LIMIT 1";
    case op::kGetGreater: return select + " WHERE " + c + " > ?1" + up;
    case op::kGetGreaterOrEqual: return select + " WHERE " + c + " >= ?1" + up;
    case op::kGetLess: return select + " WHERE " + c + " < ?1" + down;
    case op::kGetLessOrEqual: return select + " WHERE " + c + " <= ?1" + down;
    case op::kGetLowest: return select + up;
    case op::kGetHighest: return select + down;
    // Duplicates go on from the current record's place among its equals.
    case op::kGetNext: return dup ? select + " WHERE (" + c + ", id) > (?1, ?2)" + up : select + " WHERE " + c + " > ?1" + up;
    default: return dup ? select + " WHERE (" + c + ", id) < (?1, ?2)" + down : select + " WHERE " + c + " < ?1" + down;
  }
}

// Either steps the walk under way or runs a fresh search, which itself becomes the walk unless the
// operation is get equal. `key` counts from 0 and must exist in the layout. A get that finds
// nothing leaves the position where it was.
KeyedFile::Found KeyedFile::Get(int operation, int key, std::string_view key_value) {
  const bool dup = layout_.keys[static_cast<std::size_t>(key)].Duplicates();
  const bool takes_position = operation == op::kGetNext || operation == op::kGetPrevious;
  const bool takes_value = !takes_position && operation != op::kGetLowest && operation != op::kGetHighest;
  const int not_found = operation == op::kGetEqual ? status::kKeyNotFound : status::kEndOfFile;
  if (operation < op::kGetEqual || operation > op::kGetHighest) return {status::kInvalidOperation, {}};
  BeginRead();
  const bool down = operation == op::kGetPrevious || operation == op::kGetLess ||
                    operation == op::kGetLessOrEqual || operation == op::kGetHighest;
  // Stepping is right only if the walk follows the same key in the same direction and still stands
  // on the current record. After a get low on key 0, a next on key 0 steps, while a next on key 1
  // or a previous searches from the current record.
  if (takes_position && walk_ && walk_key_ == key && walk_down_ == down && current_row_ &&
      *current_row_ == walk_row_ && !current_deleted_) {
    // The next row of the walk under way: no search of the index.
    const int rc = sqlite3_step(walk_);
    if (rc == SQLITE_ROW) return Take(walk_);
    // The position stays on the last record, so a get previous after the end of the file continues
    // from there.
    EndWalk();
    if (rc == SQLITE_DONE) return {not_found, {}};
    return {StatusOfSqlite(rc), {}};
  }
  EndWalk();
  // A walk makes the same call over and over: its statement is made once.
  sqlite3_stmt*& st = get_statements_[operation * 64 + key];
  if (st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  } else if (!(st = Statement(GetSql(operation, key, dup)))) {
    return {StatusOfSqlite(sqlite3_errcode(db_)), {}};
  }
  // The place is given by the remembered bytes and row number, not looked up in the file, so it
  // still works when that row has been deleted.
  if (takes_position) {
    if (!current_row_) return {status::kInvalidPositioning, {}};
    BindBlob(st, 1, StoredKey(key, current_));
    if (dup) sqlite3_bind_int64(st, 2, *current_row_);
  } else if (takes_value) {
    BindBlob(st, 1, StoredFromBuffer(key, KeyBuffer(key, key_value)));
  }
  const int rc = sqlite3_step(st);
  // A statement left unreset could keep its read of the file open; rc already holds the result.
  if (rc != SQLITE_ROW) sqlite3_reset(st);
  if (rc == SQLITE_DONE) return {not_found, {}};
  if (rc != SQLITE_ROW) return {StatusOfSqlite(rc), {}};
  // Take copies the record before the reset, which invalidates the column's bytes.
  if (operation == op::kGetEqual) {
    Found f = Take(st);
    sqlite3_reset(st);
    return f;
  }
  // Has to be set before Take, which notes walk_row_ only for the statement that is walk_;
  // otherwise the next step would compare with an old row.
  walk_ = st;
  walk_key_ = key;
  walk_down_ = down;
  return Take(st);
}

// Expects the columns in GetSql's order, id then data. A record stored shorter than the record
// length is filled with blanks, and the position keeps the filled form.
KeyedFile::Found KeyedFile::Take(sqlite3_stmt* st) {
  Found f;
  f.record.assign(static_cast<const char*>(sqlite3_column_blob(st, 1)),
                  static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
  f.record.resize(static_cast<std::size_t>(layout_.record_length), ' ');
  current_row_ = sqlite3_column_int64(st, 0);
  if (st == walk_) walk_row_ = *current_row_;
  current_ = f.record;
  current_deleted_ = false;
  return f;
}

// A write, a transaction or the end of a run of reads ends the walk: the
// next get searches the index afresh and sees the file as it is then.
void KeyedFile::EndWalk() {
  if (!walk_) return;
  // Reset, not finalized: the statement belongs to statements_ and serves the next get of its
  // kind. The current record is kept.
  sqlite3_reset(walk_);
  walk_ = nullptr;
}

int KeyedFile::Insert(std::string_view record) {
  if (read_only_) return status::kAccessDenied;
  // Inside the shared read the insert would stay uncommitted until that read ended. With it
  // closed, the insert commits by itself unless the program has a transaction.
  EndRead();
  // With two keys the text is "INSERT INTO records(data, k0, k1) VALUES(?1, ?2, ?3)": key k is
  // parameter k + 2. The layout does not change after Open, so each insert finds the same prepared
  // statement.
  std::string sql = "INSERT INTO records(data";
  std::string values = "?1";
  for (std::size_t k = 0; k < layout_.keys.size(); ++k) {
    sql += ", " + Column(static_cast<int>(k));
    values += ", ?" + std::to_string(k + 2);
  }
  sqlite3_stmt* st = Statement(sql + ") VALUES(" + values + ")");
  if (!st) return StatusOfSqlite(sqlite3_errcode(db_));
  const std::string rec(record);
  BindBlob(st, 1, rec);
  for (std::size_t k = 0; k < layout_.keys.size(); ++k)
    BindBlob(st, static_cast<int>(k) + 2, StoredKey(static_cast<int>(k), rec));
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return StatusOfSqlite(rc);
  // The new record becomes the current one; after a failed insert the former position still holds.
  current_row_ = sqlite3_last_insert_rowid(db_);
  current_ = rec;
  current_deleted_ = false;
  return status::kOk;
}

int KeyedFile::Update(std::string_view record) {
  if (read_only_) return status::kAccessDenied;
  EndRead();
  if (!current_row_ || current_deleted_) return status::kInvalidPositioning;
  const std::string rec(record);
  // Compared with the bytes last read or written through this object, not with the row in the
  // file, and before anything is written.
  for (std::size_t k = 0; k < layout_.keys.size(); ++k)
    if (!layout_.keys[k].Modifiable() &&
        KeyValue(static_cast<int>(k), rec) != KeyValue(static_cast<int>(k), current_))
      return status::kKeyNotModifiable;
  // Rewrites each key column along with the data so that the indexes match the record. The id
  // follows the key parameters, ?4 with two keys, and does not change, so among duplicates the
  // record keeps its rank by id.
  std::string sql = "UPDATE records SET data = ?1";
  for (std::size_t k = 0; k < layout_.keys.size(); ++k)
    sql += ", " + Column(static_cast<int>(k)) + " = ?" + std::to_string(k + 2);
  sql += " WHERE id = ?" + std::to_string(layout_.keys.size() + 2);
  sqlite3_stmt* st = Statement(sql);
  if (!st) return StatusOfSqlite(sqlite3_errcode(db_));
  BindBlob(st, 1, rec);
  for (std::size_t k = 0; k < layout_.keys.size(); ++k)
    BindBlob(st, static_cast<int>(k) + 2, StoredKey(static_cast<int>(k), rec));
  sqlite3_bind_int64(st, static_cast<int>(layout_.keys.size()) + 2, *current_row_);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return StatusOfSqlite(rc);
  // The statement ran but met no row: the record has gone since it was read, for example deleted
  // by another program.
  if (sqlite3_changes(db_) == 0) return status::kInvalidPositioning;
  current_ = rec;
  return status::kOk;
}

int KeyedFile::Delete() {
  if (read_only_) return status::kAccessDenied;
  EndRead();
  if (!current_row_ || current_deleted_) return status::kInvalidPositioning;
  sqlite3_stmt* st = Statement("DELETE FROM records WHERE id = ?1");
  if (!st) return StatusOfSqlite(sqlite3_errcode(db_));
  sqlite3_bind_int64(st, 1, *current_row_);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return StatusOfSqlite(rc);
  if (sqlite3_changes(db_) == 0) return status::kInvalidPositioning;
  // Bars a second delete or an update until a get or an insert sets a new position, while next and
  // previous still start from the deleted record's place.
  current_deleted_ = true;
  return status::kOk;
}

// The shared read lets the record count and the counts per key describe the same state of the
// file, even while another program writes. Each key costs a count over all records.
int KeyedFile::Stat(std::string* data) {
  BeginRead();
  std::int64_t records = 0;
  std::vector<std::int64_t> unique;
  sqlite3_stmt* st = Statement("SELECT count(*) FROM records");
  if (!st || sqlite3_step(st) != SQLITE_ROW) return StatusOfSqlite(sqlite3_errcode(db_));
  records = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  for (std::size_t k = 0; k < layout_.keys.size(); ++k) {
    const std::string c = Column(static_cast<int>(k));
    st = Statement("SELECT count(DISTINCT " + c + ") FROM records");
    if (!st || sqlite3_step(st) != SQLITE_ROW) return StatusOfSqlite(sqlite3_errcode(db_));
    unique.push_back(sqlite3_column_int64(st, 0));
    sqlite3_reset(st);
  }
  *data = StatBytes(layout_, records, unique);
  return status::kOk;
}

int KeyedFile::Begin() {
  if (in_transaction_) return status::kTransactionActive;
  // SQLite does not nest BEGIN, so the shared read has to be closed first.
  EndRead();
  // IMMEDIATE claims the write lock now, so a conflict with another writer shows here and not at
  // the first write. A read-only file cannot take that lock.
  const int s = Exec(read_only_ ? "BEGIN" : "BEGIN IMMEDIATE");
  if (s == status::kOk) in_transaction_ = true;
  return s;
}

int KeyedFile::Commit() {
  if (!in_transaction_) return status::kNoTransaction;
  EndWalk();
  const int s = Exec("COMMIT");
  // After a failed COMMIT the transaction still counts as active, so the caller can try again or
  // roll back.
  if (s == status::kOk) in_transaction_ = false;
  return s;
}

int KeyedFile::Rollback() {
  if (!in_transaction_) return status::kNoTransaction;
  EndWalk();
  // Only the file is put back, not the position: after a delete that is undone, current_deleted_
  // is still set and an update needs a new get first.
  in_transaction_ = false;
  return Exec("ROLLBACK");
}

}  // namespace qx::recman
