// One record manager file kept in an SQLite database: the file's definition
// (record length, keys and their segments) in two small tables, the records
// in a third with one column and one index per key.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qx::recman {

struct Segment {
  int position = 1;  // 1-based byte position in the record
  int length = 1;
  int flags = 0;     // kKeyDuplicates, kKeyModifiable, kKeyBinary, kKeySegmented
};

// A key: its segments in order (all but the last carry kKeySegmented).
struct KeyLayout {
  std::vector<Segment> segments;
  int Length() const;
  bool Duplicates() const { return !segments.empty() && (segments[0].flags & 1); }
  bool Modifiable() const { return !segments.empty() && (segments[0].flags & 2); }
};

struct FileLayout {
  int record_length = 0;
  int page_size = 1024;
  int file_flags = 0;
  std::vector<KeyLayout> keys;
};

// Reads a file definition; a status other than 0 says what is wrong.
int ParseFileDefinition(std::string_view def, FileLayout* out);
// The stat answer for a file.
std::string StatBytes(const FileLayout& def, std::int64_t records,
                      const std::vector<std::int64_t>& unique_values);

class KeyedFile {
 public:
  ~KeyedFile();
  KeyedFile(const KeyedFile&) = delete;
  KeyedFile& operator=(const KeyedFile&) = delete;

  // Status 0 and the file, or the status of the failure.
  static int Open(const std::string& path, int mode, std::unique_ptr<KeyedFile>* out);
  // Makes a new file (an existing one is replaced unless keep_existing).
  static int Create(const std::string& path, const FileLayout& def, bool keep_existing);

  const FileLayout& def() const { return layout_; }
  // Reads closer together than this share one read of the file.
  static constexpr std::chrono::milliseconds kReadRun{50};

  // A record found: its bytes. The position moves to it.
  struct Found {
    int status = 0;
    std::string record;
  };
  // Get operations by code (5-13), key value for those that take one.
  Found Get(int operation, int key, std::string_view key_value);
  int Insert(std::string_view record);
  int Update(std::string_view record);
  int Delete();
  int Stat(std::string* data);

  // The value of key k in a record, as the key buffer shows it.
  std::string KeyValue(int key, std::string_view record) const;
  // A caller's key buffer cut or padded (blanks for text, zeros for binary)
  // to the key's length.
  std::string KeyBuffer(int key, std::string_view given) const;

  int Begin();
  int Commit();
  int Rollback();
  bool in_transaction() const { return in_transaction_; }

 private:
  KeyedFile(sqlite3* db, FileLayout def, bool read_only);
  sqlite3_stmt* Statement(const std::string& sql);
  std::string GetSql(int operation, int key, bool dup) const;
  // The stored (ordered) form of key k of a record.
  std::string StoredKey(int key, std::string_view record) const;
  std::string StoredFromBuffer(int key, std::string_view buffer) const;
  int Exec(const char* sql);
  // The row a statement stands on as the record found, made current.
  Found Take(sqlite3_stmt* st);
  void EndWalk();
  // Reads that follow each other closely (a walk) share one read of the
  // file, which keeps no other program from reading or writing it; a read
  // after a pause, a write or a transaction starts afresh and sees what
  // others have written since.
  void BeginRead();
  void EndRead();

  sqlite3* db_;
  FileLayout layout_;
  bool read_only_;
  bool in_transaction_ = false;
  bool reading_ = false;
  std::chrono::steady_clock::time_point last_read_;
  std::map<std::string, sqlite3_stmt*> statements_;  // owns every statement
  std::map<int, sqlite3_stmt*> get_statements_;     // by operation and key
  // The current record: its row and bytes (kept after a delete, so that a
  // walk goes on from where the deleted record stood).
  std::optional<std::int64_t> current_row_;
  std::string current_;
  bool current_deleted_ = false;
  // A walk under way: the statement of the last get but "=", standing on
  // the current record's row, stepping up (or down) the key's order.
  sqlite3_stmt* walk_ = nullptr;
  int walk_key_ = -1;
  bool walk_down_ = false;
  std::int64_t walk_row_ = 0;
};

// The SQLite result code as a record-manager status.
int StatusOfSqlite(int rc);

}  // namespace qx::recman
