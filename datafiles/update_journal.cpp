#include "datafiles/update_journal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "platform/qxerror.h"

namespace qx {

namespace {

constexpr std::size_t kHeaderSize = kJournalHeaderSize;
constexpr std::size_t kEntryHead = 12;  // payload length and check

void PutLe(std::string& out, unsigned long long v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

unsigned long long GetLe(std::string_view in, std::size_t at, int bytes) {
  unsigned long long v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<unsigned long long>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

// The checks below tell a torn or stale entry; they are no defence against
// a forged one.
//
// A journal of the first version: a 64-bit multiply-xor hash over 8-byte
// words, one after the other.
unsigned long long CheckOne(unsigned long long nonce, std::string_view payload) {
  std::uint64_t h = 1469598103934665603ULL ^ nonce;
  auto mix = [&h](std::uint64_t w) {
    h ^= w;
    h *= 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  };
  std::size_t i = 0;
  for (; i + 8 <= payload.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, payload.data() + i, 8);
    mix(w);
  }
  std::uint64_t tail = payload.size() - i;
  for (std::size_t k = 0; i + k < payload.size(); ++k)
    tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(payload[i + k])) << (8 * (k + 1));
  mix(tail);
  return h;
}

// The journal written now: the same mixing over sixteen lanes of words
// taken in turn, the lanes folded by the first version's hash at the end;
// the lanes do not wait on one another, so a posting's megabytes of old
// bytes are checked about as fast as they are copied. The payload is the
// bytes of `a` followed by those of `b` (an entry's head and the old bytes
// where they were read).
unsigned long long Check(unsigned long long nonce, std::string_view a, std::string_view b = {}) {
  constexpr int kLanes = 16;
  constexpr std::size_t kBlock = 8 * kLanes;
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  std::uint64_t lane[kLanes];
  for (int k = 0; k < kLanes; ++k) lane[k] = (0x243F6A8885A308D3ULL * static_cast<std::uint64_t>(k + 1)) ^ nonce;
  const std::size_t total = a.size() + b.size();
  // Bytes [from, from + n) of the payload into out.
  auto take = [&](std::size_t from, std::size_t n, char* out) {
    if (from < a.size()) {
      const std::size_t m = std::min(n, a.size() - from);
      std::memcpy(out, a.data() + from, m);
      out += m;
      n -= m;
      from += m;
    }
    if (n) std::memcpy(out, b.data() + (from - a.size()), n);
  };
  char block[kBlock];
  std::size_t i = 0;
  for (; i + kBlock <= total; i += kBlock) {
    const char* p = block;
    if (i >= a.size())
      p = b.data() + (i - a.size());
    else
      take(i, kBlock, block);
    for (int k = 0; k < kLanes; ++k) {
      std::uint64_t w;
      std::memcpy(&w, p + 8 * k, 8);
      lane[k] ^= w;
      lane[k] *= kMul;
      lane[k] ^= lane[k] >> 29;
    }
  }
  std::string tail(reinterpret_cast<const char*>(lane), sizeof lane);
  tail.resize(sizeof lane + (total - i));
  take(i, total - i, tail.data() + sizeof lane);
  return CheckOne(nonce, tail);
}

std::string Entry(unsigned long long nonce, const std::string& payload) {
  std::string out;
  out.reserve(kEntryHead + payload.size());
  PutLe(out, payload.size(), 4);
  PutLe(out, Check(nonce, payload), 8);
  out += payload;
  return out;
}

std::string Head(char kind, int id) {
  std::string p(1, kind);
  PutLe(p, static_cast<unsigned>(id), 4);
  return p;
}

}  // namespace

bool IsJournalHeader(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return false;
  const std::string_view magic = bytes.substr(0, kJournalMagic.size());
  return magic == kJournalMagic || magic == kJournalMagicOne;
}

std::string JournalHeader(unsigned long long nonce) {
  std::string out(kJournalMagic);
  PutLe(out, nonce, 8);
  return out;
}

std::string FileEntry(unsigned long long nonce, int id, long long old_length, std::string_view path) {
  std::string p = Head('F', id);
  PutLe(p, static_cast<unsigned long long>(old_length), 8);
  p += path;
  return Entry(nonce, p);
}

std::string BlockEntry(unsigned long long nonce, int id, long long offset, std::string_view old_bytes) {
  std::string out;
  AppendBlockEntry(out, nonce, id, offset, old_bytes);
  return out;
}

void AppendBlockEntryHead(std::string& out, unsigned long long nonce, int id, long long offset,
                          std::string_view old_bytes) {
  std::string head = Head('B', id);
  PutLe(head, static_cast<unsigned long long>(offset), 8);
  PutLe(out, head.size() + old_bytes.size(), 4);
  PutLe(out, Check(nonce, head, old_bytes), 8);
  out += head;
}

void AppendBlockEntry(std::string& out, unsigned long long nonce, int id, long long offset,
                      std::string_view old_bytes) {
  AppendBlockEntryHead(out, nonce, id, offset, old_bytes);
  out += old_bytes;
}

std::string StagedEntry(unsigned long long nonce, int id, std::string_view staged_path) {
  std::string p = Head('S', id);
  p += staged_path;
  return Entry(nonce, p);
}

std::vector<JournalFile> ParseJournal(std::string_view bytes) {
  std::vector<JournalFile> files;
  if (!IsJournalHeader(bytes)) return files;
  // A journal a unit of the first version left (a crash just before the
  // suite was brought up to date) is read by its own check.
  const bool first_version = bytes.substr(0, kJournalMagicOne.size()) == kJournalMagicOne;
  auto check = [first_version](unsigned long long nonce, std::string_view payload) {
    return first_version ? CheckOne(nonce, payload) : Check(nonce, payload);
  };
  const unsigned long long nonce = GetLe(bytes, 8, 8);
  std::map<unsigned, std::size_t> index;  // file id -> place in files
  std::size_t at = kHeaderSize;
  while (bytes.size() - at >= kEntryHead) {
    const unsigned long long length = GetLe(bytes, at, 4);
    if (length < 5 || length > bytes.size() - at - kEntryHead) break;
    std::string_view payload = bytes.substr(at + kEntryHead, length);
    if (GetLe(bytes, at + 4, 8) != check(nonce, payload)) break;
    at += kEntryHead + length;
    const char kind = payload[0];
    const unsigned id = static_cast<unsigned>(GetLe(payload, 1, 4));
    std::string_view rest = payload.substr(5);
    if (kind == 'F') {
      if (rest.size() < 8 || index.count(id)) break;
      JournalFile f;
      f.id = static_cast<int>(id);
      f.old_length = static_cast<long long>(GetLe(rest, 0, 8));
      if (f.old_length < -1) break;
      f.path = std::string(rest.substr(8));
      index[id] = files.size();
      files.push_back(std::move(f));
      continue;
    }
    auto it = index.find(id);
    if (it == index.end()) break;  // a well-formed journal names a file before its bytes
    JournalFile& f = files[it->second];
    if (kind == 'B') {
      if (rest.size() < 8) break;
      const long long offset = static_cast<long long>(GetLe(rest, 0, 8));
      const long long n = static_cast<long long>(rest.size() - 8);
      if (offset < 0 || offset > f.old_length - n) break;
      f.blocks.emplace_back(offset, std::string(rest.substr(8)));
    } else if (kind == 'S') {
      f.staged.emplace_back(rest);
    } else {
      break;
    }
  }
  return files;
}

namespace {

// True when the kept blocks hold every byte of [0, length).
bool CoversWhole(const JournalFile& f) {
  std::vector<std::pair<long long, long long>> spans;
  for (const auto& [at, bytes] : f.blocks) spans.emplace_back(at, at + static_cast<long long>(bytes.size()));
  std::sort(spans.begin(), spans.end());
  long long reached = 0;
  for (const auto& [from, to] : spans) {
    if (from > reached) break;
    reached = std::max(reached, to);
  }
  return reached >= f.old_length;
}

// True when `path` lies inside `root` (both absolute and normal).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
  const std::filesystem::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// Where the file system takes an absolute, normal path: every symbolic link
// of the directory chain and of the file itself followed, a tail that does
// not exist yet kept as named. Empty when a link leads nowhere (a write
// would make its target, wherever that is) or cannot be followed.
std::filesystem::path RealPath(std::filesystem::path path) {
  namespace fs = std::filesystem;
  if (!path.has_filename()) path = path.parent_path();  // a final separator
  fs::path existing, tail;
  for (const fs::path& part : path) {
    if (!tail.empty()) {
      tail /= part;
      continue;
    }
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(existing / part, ec);
    if (st.type() == fs::file_type::not_found) {
      tail = part;
      continue;
    }
    if (ec) return {};
    existing /= part;
  }
  std::error_code ec;
  const fs::path real = fs::canonical(existing, ec);
  if (ec) return {};
  return tail.empty() ? real : real / tail;
}

}  // namespace

bool RollBack(UpdateDisk& disk, const std::string& journal_path, const std::vector<std::string>& other_dirs) {
  const long long size = disk.Size(journal_path);
  if (size < 0) return true;
  std::vector<JournalFile> files = ParseJournal(disk.Read(journal_path, 0, size));
  // Names without a leading / are of the journal's own directory. The
  // journal is a file anyone who can write the data directory can leave
  // there: a unit changes files of the data directory and of the
  // directories the program names (its payroll directory) only, and a
  // journal naming anything else is refused whole before a byte is put
  // back. Refused, not passed over: a journal of a payroll transfer read by
  // a program that does not know the payroll directory (qxdata) stays for
  // one that does, instead of rolling back the records without the
  // transfer files.
  //
  // What counts is where a name leads, not how it is spelt: the real path
  // of each file (links of its directories and of the file itself
  // followed) lies in the real path of an allowed directory. A data
  // directory that is itself a link works as its target; a link inside it
  // that leads out, to a directory or to a file, refuses the journal.
  const std::string here = std::filesystem::absolute(DirectoryOf(journal_path)).lexically_normal().string() + "/";
  std::vector<std::filesystem::path> roots;
  for (const std::string& d : other_dirs) roots.push_back(std::filesystem::absolute(d.empty() ? "." : d));
  roots.push_back(std::filesystem::path(here).parent_path());
  for (auto& root : roots) root = RealPath(root.lexically_normal());
  auto refuse = [&](const std::string& path, const char* why) {
    throw QxError(err::BadFileName, __LINE__,
                  "the update journal " + journal_path + " names " + path + why +
                      "; nothing was rolled back");
  };
  auto check = [&](const std::string& path) {
    const std::filesystem::path real = RealPath(path);
    if (real.empty()) refuse(path, ", a symbolic link that leads nowhere");
    for (const auto& root : roots)
      if (!root.empty() && Inside(real, root)) return;
    refuse(path, real == std::filesystem::path(path) ? ", outside the data and payroll directories"
                                                     : ", which leads outside the data and payroll directories");
  };
  bool whole = true;
  for (JournalFile& f : files) {
    if (!f.path.starts_with('/')) f.path = here + f.path;
    f.path = std::filesystem::path(f.path).lexically_normal().string();
    check(f.path);
    // A unit stages a replacement beside its file, nowhere else (its
    // directory checked with the file; removing the name removes a link,
    // never what it leads to).
    for (std::string& staged : f.staged) staged = StagedName(f.path);
  }
  std::set<std::string> dirs;  // directories whose entries changed
  for (const JournalFile& f : files) {
    for (const std::string& staged : f.staged) {
      if (disk.Size(staged) >= 0) {
        disk.Remove(staged);
        dirs.insert(DirectoryOf(staged));
      }
    }
    const long long now = disk.Size(f.path);
    if (f.old_length < 0) {  // made by the unit
      if (now >= 0) {
        disk.Remove(f.path);
        dirs.insert(DirectoryOf(f.path));
      }
      continue;
    }
    if (now < 0) {
      if (!CoversWhole(f)) {
        whole = false;
        continue;
      }
      dirs.insert(DirectoryOf(f.path));  // made again from the journal
    }
    for (const auto& [at, bytes] : f.blocks) disk.Write(f.path, at, bytes);
    if (now < 0 && f.blocks.empty()) disk.Write(f.path, 0, "");
    disk.Truncate(f.path, f.old_length);
    disk.Sync(f.path);
  }
  for (const std::string& dir : dirs) disk.SyncDir(dir);
  disk.Remove(journal_path);
  disk.SyncDir(DirectoryOf(journal_path));
  return whole;
}

}  // namespace qx
