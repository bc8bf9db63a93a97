/*
 * Finds an executable by its plain name in a directory and replaces the process with it.
 * ResolveProgram refuses a name that IsPlainProgramName rejects before it touches the file system,
 * and IsProgramInstalled turns the outcome of that same lookup into a bool. ExecProgram takes its
 * path as given and checks nothing itself.
 */
#include "platform/program_start.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/qxerror.h"
#include "platform/text.h"

extern char** environ;

namespace qx {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // Directories usually carry the execute bit too, so access() alone would accept them.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool IsPlainProgramName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, bytes from 128 up would be negative and pass for control characters
    // without this cast.
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
  }
  return true;
}

std::string ResolveProgram(std::string_view program_path, std::string_view name) {
  if (!IsPlainProgramName(name)) throw QxError(err::FileNotFound, __LINE__, "not a program name");
  std::string dir = program_path.empty() ? std::string("./") : std::string(program_path);
  if (dir.back() != '/') dir += '/';
  std::string exact = dir + std::string(name);
  if (IsExecutableFile(exact)) return exact;
  // Names in the context come in any letter case; the files are upper case.
  std::vector<std::string> found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (SameIgnoringCase(e->d_name, name)) found.emplace_back(e->d_name);
    ::closedir(d);
  }
  // readdir promises no order; sorting makes the choice repeatable, upper case first: of Qx1 and
  // QX1, QX1 is tried first.
  std::sort(found.begin(), found.end());
  for (const auto& f : found)
    if (IsExecutableFile(dir + f)) return dir + f;
  throw QxError(err::FileNotFound, __LINE__, "no program " + std::string(name));
}

bool IsProgramInstalled(std::string_view program_path, std::string_view name) {
  try {
    ResolveProgram(program_path, name);
    return true;
  } catch (const QxError&) {
    return false;
  }
}

void ExecProgram(const std::string& path) {
  std::string arg0 = path;
  char* argv[] = {arg0.data(), nullptr};
  ::execve(path.c_str(), argv, environ);
  ThrowErrno(errno, __LINE__, "cannot start " + path);
}

}  // namespace qx
