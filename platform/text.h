// Small helpers on the suite's byte texts: letter case (the ASCII letters
// only; code-page bytes above 127 stay as they are) and blank trimming.
#pragma once
#include <string>
#include <string_view>

namespace qx {

std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Without the blanks on the right / on both ends (blanks only, not tabs).
std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);
// The text up to its first double blank, without the blanks on the right (a
// single blank inside stays): how the packages' fixed fields end their texts.
std::string CutAtDoubleBlank(std::string_view s);

// Hexadecimal digits: the value of 0-9, A-F, a-f (-1 for anything else), and
// the upper-case digit of 0-15.
int HexDigit(char c);
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace qx
