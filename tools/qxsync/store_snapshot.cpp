/*
 * Builds a store's snapshot for the office database. ReadStore loops until it holds the data
 * directory's lock with no journal present, then ReadLocked fills one TableRows per central table.
 * Rows come in two forms: MirrorFile keeps raw record bytes and leaves the text to RowLine, while
 * the calendar, account and payroll readers compute their COPY line at once. In both forms the
 * digest is taken over what the row keeps, bytes or line.
 */
#include "tools/qxsync/store_snapshot.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "calendar/calendar.h"
#include "datafiles/layouts.h"
#include "datafiles/number_text.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "platform/qxerror.h"
#include "platform/text.h"
#include "programs/accts/account_table.h"
#include "tools/qxdata/field_text.h"
#include "tools/qxsync/pg_connection.h"

namespace qx::qxsync {

namespace {

// A row being built: values appended as COPY text, tab-separated.
class Line {
 public:
  // The store goes in unescaped as the first column; callers pass the StoreKey result, which is
  // plain number text.
  explicit Line(const std::string& store) { text_ = store; }
  void Add(std::string_view value) {
    text_ += '\t';
    AppendCopyValue(text_, value);
  }
  // Bypasses Add because \N is COPY's own mark for null and must reach the text as it is, not as
  // an escaped value.
  void AddNull() { text_ += "\t\\N"; }
  void AddMaybe(const std::optional<std::string>& v) { v ? Add(std::string_view(*v)) : AddNull(); }
  std::string Finish() { return text_ + '\n'; }

 private:
  std::string text_;
};

// YYYY-MM-DD of a valid date, else nothing.
std::optional<std::string> IsoDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return std::string(buf);
}

// Gives -1 for empty text or any character that is not a digit, so "07" is 7 and " 7" is -1.
// Overflow is not checked: callers must pass text short enough for an int.
int Digits(std::string_view s) {
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return s.empty() ? -1 : v;
}

// "20240229" splits into 2024, 2 and 29 and gives "2024-02-29"; "20230229" is no valid date and
// becomes null in the row.
std::optional<std::string> FromYmd(std::string_view ymd) {
  if (ymd.size() != 8) return std::nullopt;
  const int y = Digits(ymd.substr(0, 4)), m = Digits(ymd.substr(4, 2)), d = Digits(ymd.substr(6, 2));
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  return IsoDate(y, m, d);
}

// MMDDYY as the purchase log writes it; the year through the suite's window.
std::optional<std::string> FromMmddyy(std::string_view t) {
  if (t.size() != 6) return std::nullopt;
  const int m = Digits(t.substr(0, 2)), d = Digits(t.substr(2, 2)), y = Digits(t.substr(4, 2));
  // Tested before the window is applied, so that YearOfTwoDigits never gets the -1 of an
  // unreadable year.
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  return IsoDate(YearOfTwoDigits(y), m, d);
}

// Every whole record of a record file as a mirror row; a missing file has none.
void MirrorFile(const std::string& path, TableRows& out) {
  // The table's layout must be set, since it is dereferenced to open the file. The line stays
  // empty here, and RowLine relies on the bytes to rebuild it.
  if (!FileExists(path)) return;
  RecordFile file = RecordFile::OpenExistingReadOnly(path, *out.table->layout);
  file.ForEachRecord([&](int n, std::string_view bytes) {
    CentralRow row;
    row.key = std::to_string(n);
    row.bytes.assign(bytes);
    row.digest = RowDigest(row.bytes);
    out.rows.push_back(std::move(row));
  });
}

CentralRow LineRow(std::string key, std::string line) {
  CentralRow row;
  row.key = std::move(key);
  row.line = std::move(line);
  row.digest = RowDigest(row.line);
  return row;
}

}  // namespace

// Computed rows return their stored line. For record rows the digest covers the raw bytes, so
// changing how fields are written here alters no digest.
std::string RowLine(const TableRows& t, const CentralRow& row) {
  if (row.bytes.empty() || !t.table->layout) return row.line;
  const Layout& layout = *t.table->layout;
  const Record r(layout, row.bytes);
  Line line(t.store);
  line.Add(row.key);
  for (const FieldDef& f : layout.fields()) line.Add(qxdata::FieldText(r, f));
  // Layouts are compared by address, so the invoice table must point at the very object
  // InvoiceLogLayout() returns. Its lines end with two extra date columns, null where the text is
  // no valid date.
  if (&layout == &InvoiceLogLayout()) {
    line.AddMaybe(FromMmddyy(r.Trimmed(invoice_f::kDate)));
    line.AddMaybe(FromMmddyy(r.Trimmed(invoice_f::kDueDate)));
  }
  return line.Finish();
}

namespace {

struct Day {
  std::optional<std::string> date;
  int period = 0, week = 0;
  std::string status, mark;
};

// Fills one row per day, then at most one row for the store that summarises the year. The days are
// kept in memory because the year's end and the current day are known only after the whole file is
// read.
void ReadCalendar(const std::string& path, const std::string& store, TableRows& days, TableRows& state) {
  if (!FileExists(path)) return;
  RecordFile file = RecordFile::OpenExistingReadOnly(path, CalendarLayout());
  std::vector<Day> all;
  Record r(CalendarLayout());
  file.ForEachRecord([&](int n, std::string_view bytes) {
    using namespace calendar_f;
    r.bytes().assign(bytes);
    Day d{FromYmd(r.Trimmed(kDate)), r.Int(kPeriod), r.Int(kWeek), r.Trimmed(kStatus), r.Trimmed(kCurrentMark)};
    Line line(store);
    const std::string key = std::to_string(n);
    line.Add(key);
    line.AddMaybe(d.date);
    line.Add(std::to_string(d.period));
    line.Add(std::to_string(d.week));
    line.Add(qxdata::ToUtf8(r.Trimmed(kDayName)));
    line.Add(qxdata::ToUtf8(d.status));
    days.rows.push_back(LineRow(key, line.Finish()));
    all.push_back(std::move(d));
  });
  // The financial year: from the first day to the year end ("M"); the days
  // after it belong to the next year.
  std::size_t end = all.size();
  // With statuses "A", "M", "N" the third compares greater than "M", so end is 2 and the year
  // covers indexes 0 and 1. If no status does, the year runs to the last record.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].status > "M" && !all[i].status.empty()) {
      end = i;
      break;
    }
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < end && !current; ++i)
    if (all[i].mark == "C") current = i;
  // Used only when no day of the year carries the mark "C": the first day with status "A" stands
  // in.
  for (std::size_t i = 0; i < end && !current; ++i)
    if (all[i].status == "A") current = i;
  // Without a current day the store gets no summary row, though its day rows are already added.
  if (!current || end == 0) return;
  const Day& c = all[*current];
  std::optional<std::string> week_start, week_end, period_start, period_end;
  // If the current day is in period 3, week 2, and the days run (3,1), (3,2), (3,2), (4,1), the
  // period spans the first three and the week the second and third. Testing the period first keeps
  // the same week number in other periods out.
  for (std::size_t i = 0; i < end; ++i) {
    const Day& d = all[i];
    if (d.period != c.period) continue;
    if (!period_start) period_start = d.date;
    period_end = d.date;
    if (d.week != c.week) continue;
    if (!week_start) week_start = d.date;
    week_end = d.date;
  }
  Line line(store);
  // The order of these values is the column order of the row.
  for (const auto& v : {c.date, std::optional<std::string>(std::to_string(c.period)),
                        std::optional<std::string>(std::to_string(c.week)), week_start, week_end,
                        period_start, period_end, all.front().date, all[end - 1].date})
    line.AddMaybe(v);
  // The key is empty because the store alone identifies this row.
  state.rows.push_back(LineRow("", line.Finish()));
}

void ReadAccounts(const std::string& path, const std::string& store, TableRows& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  static const char* const kSpecial[] = {"TAX", "MISC1", "MISC2", "MISC3", "MISC4", "MISC5"};
  std::string text;
  for (int i = 0; i < accts::kAccounts; ++i) {
    std::string account = "000000";
    // Lines missing at the end of a short file still give rows, with account "000000"; only a file
    // that does not open gives none.
    if (std::getline(in, text)) {
      // The stream is binary, so the carriage return of a CRLF line end is still there.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      account = accts::AccountOfLine(text);
    }
    Line line(store);
    const std::string key = std::to_string(i + 1);
    line.Add(key);
    // Index 0 is "A", 25 is "Z", 26 is "TAX" and 31 is "MISC5"; kAccounts must not go past 32
    // without more names.
    line.Add(i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::string(kSpecial[i - 26]));
    line.Add(account);
    out.rows.push_back(LineRow(key, line.Finish()));
  }
}

// Hours totals per payroll system employee number; nothing else of an
// employee leaves the store. Employees without a number are not sent.
void ReadPayrollHours(const std::string& path, const std::string& store, TableRows& out) {
  if (!FileExists(path)) return;
  constexpr int kNumber = 3, kRegular1 = 9, kOvertime1 = 12;
  RecordFile file = RecordFile::OpenExistingReadOnly(path, PayrollLayout());
  std::map<std::string, std::pair<double, double>> totals;
  Record r(PayrollLayout());
  file.ForEachRecord([&](int, std::string_view bytes) {
    r.bytes().assign(bytes);
    const std::string number(Trim(r.Text(kNumber)));
    if (number.empty()) return;
    // Records sharing a number add up into one row, which keeps the key unique.
    auto& t = totals[qxdata::ToUtf8(number)];
    // Adds three consecutive fields to each total: 9 to 11 for regular hours, 12 to 14 for
    // overtime.
    for (int k = 0; k < 3; ++k) {
      t.first += r.Single(kRegular1 + k);
      t.second += r.Single(kOvertime1 + k);
    }
  });
  for (const auto& [number, t] : totals) {
    Line line(store);
    line.Add(number);
    line.Add(ShortestText(t.first));
    line.Add(ShortestText(t.second));
    std::string key;
    // The key must be COPY text, and unlike the numeric keys elsewhere this one comes from file
    // text, so it is escaped.
    AppendCopyValue(key, number);
    out.rows.push_back(LineRow(key, line.Finish()));
  }
}

StoreSnapshot ReadLocked(const SnapshotOptions& o, const std::string& store) {
  StoreSnapshot s;
  s.store = store;
  const std::string key = StoreKey(store);
  // Every table gets an entry, even one that stays without rows, such as payroll_hours when the
  // option is off.
  for (const CentralTable& t : CentralTables()) s.tables.push_back({&t, key, {}});
  auto rows = [&](std::string_view name) -> TableRows& {
    for (TableRows& t : s.tables)
      if (t.table->name == name) return t;
    throw std::logic_error("no table");
  };
  // File names use the store as given ("001"), rows the office key ("1").
  const std::string ext = "." + store;
  const std::string inventory = o.data_path + "QXDINVT" + ext;
  // Only the inventory file is required; the other files may be missing and then give no rows.
  if (!FileExists(inventory)) throw SnapshotError("the store has no inventory file " + inventory);
  MirrorFile(inventory, rows("inventory_item"));
  MirrorFile(o.data_path + "QXDINVO" + ext, rows("invoice"));
  MirrorFile(o.data_path + "QXDVEND", rows("vendor"));
  ReadCalendar(o.data_path + "QXDFIN" + ext, key, rows("calendar_day"), rows("store_calendar"));
  ReadAccounts(o.data_path + "QXDAPACC" + ext, key, rows("transfer_account"));
  if (o.payroll_hours) ReadPayrollHours(o.data_path + "QXDPAY" + ext, key, rows("payroll_hours"));
  return s;
}

}  // namespace

std::string StoreKey(const std::string& store) { return std::to_string(Digits(store)); }

std::uint64_t RowDigest(const std::string& line) {
  std::uint64_t h = 14695981039346656037ull;
  // Unsigned char matters: a signed one would extend bytes above 127 and change the digest.
  for (unsigned char c : line) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

StoreSnapshot ReadStore(const SnapshotOptions& o, const std::string& store) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(o.lock_wait_ms);
  for (;;) {
    try {
      // An update a killed program left half done is rolled back first, so
      // that the files read are the ones before it.
      RecoverUpdates(o.data_path, "qxsync", o.other_dirs);
      // Held until ReadLocked has returned; the continue below releases it before recovery runs
      // again.
      UpdateLock lock(o.data_path);
      // A program that died between the recovery and the lock left a
      // journal: roll it back too before anything is read.
      if (::access((o.data_path + kJournalName).c_str(), F_OK) == 0) continue;
      return ReadLocked(o, store);
    } catch (const UpdateRefused&) {
      // Checked only after a refusal, so even a wait of zero makes one attempt.
      if (std::chrono::steady_clock::now() >= give_up)
        throw SnapshotError("another program is updating the data files; try again when it has finished");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } catch (const QxError& e) {
      throw SnapshotError("the store's files do not read (error " + std::to_string(e.number()) + ")");
    }
  }
}

}  // namespace qx::qxsync
