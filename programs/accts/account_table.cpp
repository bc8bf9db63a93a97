/*
 * Loads and saves the account table, bringing each line to exactly six digits on the way in.
 * ReadAccountTable starts from a table of zeros and passes line after line through AccountOfLine,
 * so a bad line costs only its own entry. When there is no content to read, it saves that zero
 * table through SaveAccountTable and returns it.
 */
#include "programs/accts/account_table.h"

#include <cerrno>
#include <fstream>
#include <limits>
#include <string_view>
#include <sys/stat.h>

#include "datafiles/update_unit.h"
#include "platform/qxerror.h"

namespace qx::accts {
namespace {

constexpr std::string_view kBlanks = " \t";
// Bytes of a line worth looking at: an account with blanks around it.
constexpr std::streamsize kLineKeep = 64;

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

std::string AccountOfLine(const std::string& line) {
  std::string_view s(line);
  // With no comma, find gives npos and the whole line is kept.
  s = s.substr(0, s.find(','));
  // The CR goes before the blanks are trimmed, since kBlanks does not contain it: " 42 \r" becomes
  // "42", then "000042".
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return AccountOfDigits({});
  s = s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
  if (s.size() > kAccountDigits || !AllDigits(s)) return AccountOfDigits({});
  return AccountOfDigits(std::string(s));
}

AccountTable ReadAccountTable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) ThrowErrno(errno, __LINE__, path);
    // A missing file joins the empty-file branch below: st was zeroed, so the directory test is
    // false as well.
    st.st_size = 0;
  }
  if (S_ISDIR(st.st_mode)) ThrowErrno(EISDIR, __LINE__, path);
  if (st.st_size < 1) {
    AccountTable table = NewTable();
    SaveAccountTable(path, table);
    return table;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowErrno(errno, __LINE__, path);
  AccountTable table = NewTable();
  for (int i = 0; i < kAccounts && in; ++i) {
    char buf[kLineKeep + 1] = {};
    // Takes at most 64 bytes and leaves the newline in the stream for ignore() to consume.
    in.get(buf, sizeof buf, '\n');
    const std::streamsize kept = in.gcount();
    // Extracting nothing sets failbit; uncleared, it would make ignore() do nothing and end the
    // loop at the first empty line.
    if (in.fail() && !in.eof()) in.clear();  // an empty line stops get()
    // Nothing left after the last newline: the remaining entries keep their zeros.
    if (kept == 0 && in.eof()) break;
    // The rest of a long line, and its end.
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    table[static_cast<std::size_t>(i)] = AccountOfLine(std::string(buf, static_cast<std::size_t>(kept)));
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

}  // namespace qx::accts
