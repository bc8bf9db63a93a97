#include "browse/directory_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <memory>

#include "platform/text.h"

namespace qx {
namespace {

// A name part blank-padded to its width; "*" fills the rest with "?" and
// anything after it is ignored, as DOS expands a wildcard.
std::string Expand(std::string_view part, std::size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() == width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out.push_back(UpperOf(c));
  }
  out.append(width - out.size(), ' ');
  return out;
}

// Splits an 8.3 name into its name and extension; false for anything else.
bool Split83(std::string_view name, std::string_view& base, std::string_view& ext) {
  const auto dot = name.find('.');
  base = name.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  return ext.find('.') == std::string_view::npos;
}

bool MatchPart(const std::string& wild, std::string_view part, std::size_t width) {
  const std::string padded = Expand(part, width);  // part holds no "*" of its own here
  for (std::size_t i = 0; i < width; ++i)
    if (wild[i] != '?' && wild[i] != padded[i]) return false;
  return true;
}

}  // namespace

bool MatchesDosPattern(std::string_view wildcard, std::string_view name) {
  std::string_view base, ext;
  if (!Split83(name, base, ext)) return false;
  if (base.find_first_of("*?") != std::string_view::npos ||
      ext.find_first_of("*?") != std::string_view::npos)
    return false;
  const auto dot = wildcard.find('.');
  const std::string_view wbase = wildcard.substr(0, dot);
  const std::string_view wext = dot == std::string_view::npos ? std::string_view{} : wildcard.substr(dot + 1);
  if (wbase.empty()) return false;
  return MatchPart(Expand(wbase, 8), base, 8) && MatchPart(Expand(wext, 3), ext, 3);
}

std::vector<std::string> ListDirectory(std::string_view pattern, int limit) {
  std::vector<std::string> names;
  // Only the last path component is a wildcard, and it is matched against the
  // entries of the one directory before it: no shell, no globbing of paths.
  const auto slash = pattern.rfind('/');
  const std::string dir = slash == std::string_view::npos ? "." : std::string(pattern.substr(0, slash + 1));
  const std::string_view wildcard = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);

  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return names;
  while (dirent* e = readdir(d.get())) {
    const std::string_view name = e->d_name;
    if (name.empty() || name[0] == '.') continue;  // hidden
    if (!MatchesDosPattern(wildcard, name)) continue;
    struct stat st {};
    const std::string path = dir + (dir.back() == '/' ? "" : "/") + std::string(name);
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.emplace_back(name);
    if (static_cast<int>(names.size()) == limit) break;
  }
  return names;
}

}  // namespace qx
