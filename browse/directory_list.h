// The names of the ordinary files of one directory that match a DOS wildcard
// name, in directory order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qx {

constexpr int kMaxListedFiles = 200;

// pattern: a directory prefix (up to the last '/', none for the current
// directory) followed by a wildcard name such as "*.TMP". Matching is
// case-insensitive, "*" and "?" act within the 8-character name and the
// 3-character extension; only 8.3 names of ordinary, not hidden files are
// listed, at most `limit` (0: every one). The wildcard never names anything
// outside its directory.
std::vector<std::string> ListDirectory(std::string_view pattern, int limit = kMaxListedFiles);

// DOS wildcard matching of one 8.3 name, as ListDirectory applies it.
bool MatchesDosPattern(std::string_view wildcard, std::string_view name);

}  // namespace qx
