#include "tools/qxsync/push_state.h"

#include <cstdio>
#include <fstream>
#include <sstream>


namespace qx::qxsync {

// The file, text:
//   QXSYNC 1
//   push <number>
//   table <name> <rows>
//   <16 hex digits> <key>        one line a row (keys hold no newline)
//   ...
//   end
namespace {
constexpr const char* kHeader = "QXSYNC 1";
}

std::string PushStatePath(const std::string& data_path, const std::string& store) {
  return data_path + "QXDSYNC." + store;
}

PushState ReadPushState(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  PushState s;
  std::string line;
  if (!in || !std::getline(in, line) || line != kHeader) return {};
  if (!std::getline(in, line) || line.rfind("push ", 0) != 0) return {};
  try {
    s.push_id = std::stoll(line.substr(5));
  } catch (...) {
    return {};
  }
  std::map<std::string, std::uint64_t>* table = nullptr;
  long left = 0;
  while (std::getline(in, line)) {
    if (line == "end") return left == 0 ? s : PushState{};
    if (left == 0) {
      std::istringstream words(line);
      std::string word, name;
      if (!(words >> word >> name >> left) || word != "table" || left < 0) return {};
      table = &s.rows[name];
      continue;
    }
    if (line.size() < 17 || line[16] != ' ') return {};
    std::uint64_t digest = 0;
    for (int i = 0; i < 16; ++i) {
      const char c = line[i];
      const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (v < 0) return {};
      digest = digest << 4 | static_cast<unsigned>(v);
    }
    (*table)[line.substr(17)] = digest;
    --left;
  }
  return {};  // no end line: cut short
}

void WritePushState(const std::string& path, const PushState& s) {
  std::string out = std::string(kHeader) + "\npush " + std::to_string(s.push_id) + "\n";
  for (const auto& [name, rows] : s.rows) {
    if (rows.empty()) continue;
    out += "table " + name + " " + std::to_string(rows.size()) + "\n";
    char hex[20];
    for (const auto& [key, digest] : rows) {
      std::snprintf(hex, sizeof hex, "%016llx ", static_cast<unsigned long long>(digest));
      out += hex;
      out += key;
      out += '\n';
    }
  }
  out += "end\n";
  // A new file renamed over the old one, not flushed to the disk: after a
  // power cut the file may be old, empty or cut short, and then the next
  // push sends the store whole, so the flush would buy nothing.
  const std::string temp = path + ".new";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f.flush()) {
      std::remove(temp.c_str());
      return;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace qx::qxsync
