// What the last push of a store sent, kept beside the store's files
// (QXDSYNC.<store> in the data directory): the push's number, which the
// office database keeps too, and a digest of every row sent. The next push
// sends only the rows whose digest changed and removes those gone; when
// the office's push number is not this one (the file was lost, a push
// committed without the file being written, the office copy was reset) the
// store is sent whole.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace qx::qxsync {

struct PushState {
  std::int64_t push_id = 0;  // 0: nothing known
  // table name -> row key -> digest
  std::map<std::string, std::map<std::string, std::uint64_t>> rows;
};

std::string PushStatePath(const std::string& data_path, const std::string& store);
// A missing or damaged file is an empty state (the next push sends everything).
PushState ReadPushState(const std::string& path);
// Written whole, renamed over the old file (a failure leaves the old one).
void WritePushState(const std::string& path, const PushState& state);

}  // namespace qx::qxsync
