// Small helpers on the suite's byte texts: letter case (the ASCII letters
// only; code-page bytes above 127 stay as they are), blank trimming and
// padding, digits, and small text files read as lines.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

char UpperOf(char c);
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Without the blanks on the right / on both ends (blanks only, not tabs).
std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);
// The text up to its first double blank, without the blanks on the right (a
// single blank inside stays): how the packages' fixed fields end their texts.
std::string CutAtDoubleBlank(std::string_view s);

// Decimal digits: one, and a text of one or more with nothing else.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDigits(std::string_view s);

// The text blank-padded on the right to `width`, or cut to it.
std::string PadRight(std::string_view s, std::size_t width);

// The lines of a small text file, each without its line end (LF or CR LF,
// a last line without one included); nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Hexadecimal digits: the value of 0-9, A-F, a-f (-1 for anything else), and
// the upper-case digit of 0-15.
int HexDigit(char c);
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace qx
