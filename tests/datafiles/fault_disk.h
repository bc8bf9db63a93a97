// A disk for the update unit's tests: the operations go to real files in one
// directory (so record files read what was written), but flushes are only
// recorded, and the operation chosen fails — once (a full disk) or for good
// (a crash: the process is gone, nothing more reaches the disk).
//
// It keeps what a power cut would leave: a file's contents as of its last
// Sync, a directory's names as of its last SyncDir. PowerCut() puts exactly
// that into the directory, or the same with half of the journal's
// unflushed tail kept, a torn last entry; PowerCutKeeping() keeps besides
// each write and truncation made since a file's last Sync or not, at random
// (the disk wrote some of its cache, in any order).
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <vector>
#include <string>

#include "datafiles/update_disk.h"
#include "datafiles/update_unit.h"
#include "platform/qxerror.h"

namespace qx::testkit {

struct Crash {};  // thrown by every operation once the process is "gone"

class FaultDisk : public UpdateDisk {
 public:
  using Image = std::map<std::string, std::string>;  // file name -> contents

  explicit FaultDisk(const std::filesystem::path& dir) : dir_(Norm(dir.string())) {
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      const std::string p = Norm(e.path().string());
      const int id = NewNode(p);
      nodes_[id] = ReadReal(p);
      durable_[p] = id;
    }
  }

  // Operation number `op` (from 1; writes, truncations, flushes, renames and
  // removals count) fails; with `crash` every later one too.
  void FailAt(int op, bool crash) {
    fail_at_ = op;
    crash_ = crash;
  }
  // The program that crashed is gone, the machine is not: the next program
  // works on the same files and cache, and a later PowerCut still knows
  // what neither of them flushed.
  void Revive() {
    dead_ = false;
    fail_at_ = -1;
  }
  int ops() const { return ops_; }
  bool failed() const { return failed_; }
  // Bytes the unit holds before it writes them ahead of the commit.
  void SetHoldLimit(long long bytes) { hold_ = bytes; }
  long long HoldLimit() const override { return hold_; }

  long long Size(const std::string& path) override {
    Alive();
    return real_.Size(path);
  }
  std::string Read(const std::string& path, long long at, long long n) override {
    Alive();
    return real_.Read(path, at, n);
  }
  void Write(const std::string& path, long long at, std::string_view bytes) override {
    Step();
    unflushed_[Known(path)].push_back({at, std::string(bytes), false});
    real_.Write(path, at, bytes);
  }
  void WriteAt(int fd, const std::string& path, long long at, std::string_view bytes) override {
    Step();
    unflushed_[Known(path)].push_back({at, std::string(bytes), false});
    UpdateDisk::WriteAt(fd, path, at, bytes);
  }
  void Truncate(const std::string& path, long long length) override {
    Step();
    unflushed_[Known(path)].push_back({length, "", true});
    real_.Truncate(path, length);
  }
  void Sync(const std::string& path) override {
    Step();
    const int id = Known(path);
    nodes_[id] = ReadReal(Norm(path));
    unflushed_.erase(id);
  }
  void SyncDir(const std::string& dir) override {
    Step();
    const std::string d = Norm(dir);
    std::erase_if(durable_, [&](const auto& e) { return DirectoryOf(e.first) == d; });
    for (const auto& [p, id] : current_)
      if (DirectoryOf(p) == d) durable_[p] = id;
  }
  void Rename(const std::string& from, const std::string& to) override {
    Step();
    const int id = Known(from);
    real_.Rename(from, to);
    current_.erase(Norm(from));
    current_[Norm(to)] = id;
  }
  void Remove(const std::string& path) override {
    Step();
    real_.Remove(path);
    current_.erase(Norm(path));
  }

  // What a power cut at this moment would leave, put into the directory.
  void PowerCut(bool torn_journal = false) {
    Image image;
    for (const auto& [p, id] : durable_) {
      std::string bytes = nodes_[id];
      if (torn_journal && p == Norm(dir_ + "/" + kJournalName) && current_.count(p) && current_[p] == id) {
        const std::string now = ReadReal(p);
        if (now.size() > bytes.size() && now.compare(0, bytes.size(), bytes) == 0)
          bytes = now.substr(0, bytes.size() + (now.size() - bytes.size()) / 2);
      }
      image[std::filesystem::path(p).filename().string()] = bytes;
    }
    Put(dir_, image);
  }

  // A power cut after which each unflushed write or truncation of every
  // file is there or not, as `random` says.
  void PowerCutKeeping(std::mt19937& random) {
    Image image;
    for (const auto& [p, id] : durable_) {
      std::string bytes = nodes_[id];
      for (const Change& c : unflushed_[id]) {
        if (random() % 2) continue;
        if (c.truncate) {
          bytes.resize(static_cast<std::size_t>(c.at), '\0');
        } else {
          const auto at = static_cast<std::size_t>(c.at);
          if (bytes.size() < at + c.bytes.size()) bytes.resize(at + c.bytes.size(), '\0');
          bytes.replace(at, c.bytes.size(), c.bytes);
        }
      }
      image[std::filesystem::path(p).filename().string()] = bytes;
    }
    Put(dir_, image);
  }

  // The directory's files now, but for the spent journal: the unit's own,
  // there or not.
  static Image Take(const std::string& dir) {
    Image image;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != kSpentJournalName) image[name] = ReadReal(e.path().string());
    }
    return image;
  }
  // Makes the directory hold exactly `image`.
  static void Put(const std::string& dir, const Image& image) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
    for (const auto& [name, bytes] : image) std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }

 private:
  static std::string Norm(const std::string& p) {
    return std::filesystem::absolute(p).lexically_normal().string();
  }
  static std::string ReadReal(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int NewNode(const std::string& p) {
    const int id = next_++;
    nodes_[id] = "";  // a new file's bytes are safe only once flushed
    current_[p] = id;
    return id;
  }
  int Known(const std::string& path) {
    const std::string p = Norm(path);
    auto it = current_.find(p);
    return it != current_.end() ? it->second : NewNode(p);
  }
  void Alive() const {
    if (dead_) throw Crash{};
  }
  void Step() {
    Alive();
    if (++ops_ != fail_at_) return;
    failed_ = true;
    if (crash_) {
      dead_ = true;
      throw Crash{};
    }
    throw QxError(err::DiskFull, 0, "disk full (test)");
  }

  std::string dir_;
  PosixDisk real_;
  struct Change {
    long long at;  // offset, or the length cut to
    std::string bytes;
    bool truncate;
  };
  std::map<int, std::string> nodes_;     // contents as of the last Sync
  std::map<int, std::vector<Change>> unflushed_;  // since the last Sync
  std::map<std::string, int> current_;   // names now
  std::map<std::string, int> durable_;   // names as of the last SyncDir
  int next_ = 1;
  long long hold_ = 16;
  int ops_ = 0, fail_at_ = -1;
  bool crash_ = false, failed_ = false, dead_ = false;
};

}  // namespace qx::testkit
