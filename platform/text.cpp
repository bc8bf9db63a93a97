/*
 * Changes letter case by ASCII arithmetic, whatever the locale. The two trimming calls only narrow
 * the view they are given, so their result lives no longer than the caller's text, while the
 * functions returning a string hand back a copy.
 */
#include "platform/text.h"

#include <algorithm>
#include <fstream>

namespace qx {

char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

namespace {
char LowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperOf(c);
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerOf(c);
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperOf(x) == UpperOf(y); });
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return TrimRight(s);
}

// Without a double blank, find gives npos and substr keeps the whole text. "AB C  D" gives "AB C";
// a text starting with two blanks gives an empty one.
std::string CutAtDoubleBlank(std::string_view s) { return std::string(TrimRight(s.substr(0, s.find("  ")))); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

std::string PadRight(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  // The stream is binary, so the CR of a CR LF is still there to be removed. "A\r\nB" gives A and
  // B, and an empty file gives an empty list rather than nullopt.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace qx
