/*
 * Reads, checks and writes a store's table of account numbers. Loading turns each line into an
 * account or flags it as unreadable, and creates the file when it is absent or empty. Saving goes
 * two ways: the whole table rendered as text, or chosen lines merged into the file's present
 * contents. ReadableAccount decides what counts as an account, and AccountOfDigits gives the
 * stored form, so both must agree on the width.
 */
#include "programs/accts/account_table.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "datafiles/update_unit.h"
#include "platform/qxerror.h"

namespace qx::accts {
namespace {

constexpr std::string_view kBlanks = " \t";
// Bytes of a line worth looking at: an account with blanks around it.
constexpr std::streamsize kLineKeep = 64;

// True for an empty string too; ReadableAccount has already turned away blank text before asking.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

AccountTable NewTable() {
  AccountTable t;
  t.fill(std::string(kAccountDigits, '0'));
  return t;
}

}  // namespace

std::string AccountOfDigits(const std::string& digits) {
  if (digits.size() >= kAccountDigits) return digits.substr(0, kAccountDigits);
  return std::string(kAccountDigits - digits.size(), '0') + digits;
}

std::optional<std::string> ReadableAccount(const std::string& line) {
  std::string_view s(line);
  s = s.substr(0, s.find(','));
  // The CR is not among kBlanks, so it must go before trimming: " 123 \r" becomes "123", then
  // "000123".
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  s = s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
  // Seven digits are refused here, because AccountOfDigits would silently cut them to the first
  // six.
  if (s.size() > kAccountDigits || !AllDigits(s)) return std::nullopt;
  return AccountOfDigits(std::string(s));
}

std::string AccountOfLine(const std::string& line) {
  return ReadableAccount(line).value_or(AccountOfDigits({}));
}

LoadedTable ReadAccountTable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) ThrowErrno(errno, __LINE__, path);
    // A missing file counts as empty, so the branch below creates it; the flags stay false there,
    // as its zeros are real lines.
    st.st_size = 0;
  }
  if (S_ISDIR(st.st_mode)) ThrowErrno(EISDIR, __LINE__, path);
  LoadedTable table{NewTable(), {}};
  if (st.st_size < 1) {
    SaveAccountTable(path, table.accounts);
    return table;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowErrno(errno, __LINE__, path);
  table.unreadable.fill(true);  // until its line is read
  for (int i = 0; i < kAccounts && in; ++i) {
    char buf[kLineKeep + 1] = {};
    in.get(buf, sizeof buf, '\n');
    const std::streamsize kept = in.gcount();
    // Without the clear, the first empty line would end the loop and leave every later account
    // flagged.
    if (in.fail() && !in.eof()) in.clear();  // an empty line stops get()
    if (kept == 0 && in.eof()) break;
    // The rest of a long line, and its end.
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    const auto at = static_cast<std::size_t>(i);
    if (std::optional<std::string> a = ReadableAccount(std::string(buf, static_cast<std::size_t>(kept)))) {
      table.accounts[at] = *a;
      table.unreadable[at] = false;
    }
  }
  return table;
}

std::string AccountTableText(const AccountTable& table) {
  std::string text;
  for (const std::string& account : table) text += account + "\r\n";
  return text;
}

void SaveAccountTable(const std::string& path, const AccountTable& table) {
  WriteFileAtomically(path, AccountTableText(table));
}

void SaveAccountLines(const std::string& data_dir, const std::string& path, const AccountTable& table,
                      const AccountFlags& lines) {
  UpdateUnit unit(data_dir);
  std::string text;
  {
    // Cleared so that an error left by an earlier call is not taken for this open's; a missing
    // file goes on as empty text.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in && errno != ENOENT) ThrowErrno(errno != 0 ? errno : EIO, __LINE__, path);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw QxError(err::DeviceIoError, __LINE__, path);
  }
  // The file's lines, each with its end as it stands (the last may have none).
  std::vector<std::string> file;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    file.push_back(text.substr(at, next - at));
    at = next;
  }
  for (int i = 0; i < kAccounts; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (!lines[at]) continue;
    if (file.size() <= at) {
      // The lines before it end as the table's lines do.
      if (!file.empty() && file.back().back() != '\n') file.back() += "\r\n";
      file.resize(at + 1, "\r\n");
    }
    file[at] = table[at] + "\r\n";
  }
  std::string out;
  for (const std::string& l : file) out += l;
  unit.Replace(path, out);
  unit.Commit();
}

}  // namespace qx::accts
