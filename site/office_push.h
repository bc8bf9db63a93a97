// The push of a store to the head office as the programs start it (the
// close-out's "Close and Syncronize", the main menu's job): the site's
// qxsync tool, linked into the program directory, run for the store from the
// site directory. The caller waits a bounded time: a push still going then
// goes on by itself in the background, so that no closing and no menu ever
// waits on the network.
#pragma once
#include <string>

namespace qx {

// The tool's name in the program directory.
inline constexpr const char* kOfficePushProgram = "qxsync";
// Its exit status for a site whose settings name no office database.
inline constexpr int kNoOfficeStatus = 3;

struct OfficePush {
  enum Outcome { kSent, kFailed, kStillGoing, kNotAttached } outcome = kNotAttached;
  std::string said;  // the tool's line about the store, without its "qxsync: store NNN: "
};

OfficePush PushToOffice(const std::string& program_path, const std::string& store, int wait_ms);

// The line a screen shows for the outcome (at most 80 characters).
std::string OfficePushText(const OfficePush& push);

}  // namespace qx
