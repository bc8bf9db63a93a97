// An inventory file of n records in a fresh temporary directory, for the
// whole-file benchmarks, and the references they are measured against in
// the same run: reading the file by large blocks (what `cat` does) and
// copying it (what `cp` does).
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "datafiles/layouts.h"
#include "datafiles/record.h"

namespace qx::bench {

struct InventoryFile {
  explicit InventoryFile(int records) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    path = dir + "/QXDINVT.001";
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(records) * InventoryLayout().record_length());
    for (int n = 1; n <= records; ++n) {
      Record r(InventoryLayout());
      r.SetText(inventory_f::kDescription, "ITEM " + std::to_string(n));
      r.SetText(inventory_f::kVendorCode1, "SYS");
      r.SetText(inventory_f::kCountUnit, "EA");
      for (int k = inventory_f::kCurDay; k <= inventory_f::kAveragePricePost; ++k)
        r.SetSingle(k, n * 0.25 + k / 100.0);
      r.SetSingle(inventory_f::kEndingPost, NOT_ENTERED);
      bytes += r.bytes();
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) abort();
    ::close(fd);
  }
  ~InventoryFile() { std::filesystem::remove_all(dir); }
  InventoryFile(const InventoryFile&) = delete;
  InventoryFile& operator=(const InventoryFile&) = delete;

  std::string dir, path;
};

// The file read whole by 128 KiB reads, as cat does; returns the bytes read.
inline long long CatFile(const std::string& path) {
  static char buf[1 << 17];
  const int fd = ::open(path.c_str(), O_RDONLY);
  long long total = 0;
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) total += n;
  ::close(fd);
  return total;
}

// The file copied to `to`, as cp does (read and write by 128 KiB).
inline void CopyFile(const std::string& from, const std::string& to) {
  static char buf[1 << 17];
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (ssize_t n; (n = ::read(in, buf, sizeof buf)) > 0;)
    if (::write(out, buf, static_cast<std::size_t>(n)) != n) abort();
  ::close(in);
  ::close(out);
}

}  // namespace qx::bench
