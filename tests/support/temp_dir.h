// A fresh directory under the system's temp directory, removed with all it
// holds when the test ends.
#pragma once
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qx::testkit {

// A new, empty directory under the system's temp directory, never one left
// behind by an earlier run; the caller removes it.
inline std::filesystem::path FreshDir(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!mkdtemp(tmpl.data()))
    throw std::filesystem::filesystem_error("mkdtemp", tmpl, std::error_code(errno, std::generic_category()));
  return tmpl;
}

// A FreshDir removed with all it holds when the test ends.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "qxtest-") : path_(FreshDir(prefix)) {}
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the directory, as a string.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // Whole file contents ("" when missing), and writing a whole file.
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace qx::testkit
