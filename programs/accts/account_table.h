// The account table file QXDAPACC.<store>: 32 lines ended by CR LF, one
// six-digit account number each (leading zeros), in the order categories
// "A"-"Z", sales tax, miscellaneous entries 1-5.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace qx::accts {

inline constexpr int kAccounts = 32;
inline constexpr int kAccountDigits = 6;
inline constexpr int kSalesTax = 26;     // index of the sales tax account
inline constexpr int kFirstMisc = 27;    // miscellaneous 1; 5 is index 31

using AccountTable = std::array<std::string, kAccounts>;

// Typed digits (1-6) as an account: left-filled with "0" to six digits.
std::string AccountOfDigits(const std::string& digits);

// The account a line of the file gives: the text up to a comma or the line
// end, blanks around it dropped; one to six digits, left-filled. Anything
// else (nothing, other bytes, more digits) is no account.
std::optional<std::string> ReadableAccount(const std::string& line);
// The same with "000000" for a line that is no account: a damaged table
// reads as accounts to type again instead of shifting every account after it.
std::string AccountOfLine(const std::string& line);

// Which of the 32 accounts (a flag each, in the table's order).
using AccountFlags = std::array<bool, kAccounts>;

struct LoadedTable {
  AccountTable accounts;    // "000000" where no account could be read
  AccountFlags unreadable{};  // lines that are no account, or missing from the file
};

// The table at path. A missing or empty file is first written with 32 lines
// of "000000". Only the first 32 lines are read, and of each only as much as
// an account can take, so a damaged file of any size reads quickly.
LoadedTable ReadAccountTable(const std::string& path);

// The file's contents for a table.
std::string AccountTableText(const AccountTable& table);

// Writes the whole table to a new file renamed over the old one: a failure
// leaves the old table, never half a new one.
void SaveAccountTable(const std::string& path, const AccountTable& table);

// The accounts marked in `lines` written over those lines of the file as it
// is now (read under the data directory's lock, `data_dir`), every other
// line kept byte for byte; a file too short for a line written gets empty
// lines before it. Replaced in one rename.
void SaveAccountLines(const std::string& data_dir, const std::string& path, const AccountTable& table,
                      const AccountFlags& lines);

}  // namespace qx::accts
