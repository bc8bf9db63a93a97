// QX0405 probed with random keys on a demo site (a posting session of
// yesterday), started on damaged files, and killed while typing in a real
// terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include <ctime>

#include "calendar/calendar.h"
#include "programs/qx0405/qx0405.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

// The session QX0404 hands on for a posting of yesterday (a posting of today
// would be held for the close-out without a key), as Field=value settings.
std::vector<std::string> YesterdaysSessionFields() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char ymd[16];
  std::strftime(ymd, sizeof ymd, "%Y%m%d", &tm);
  const long today = static_cast<long>(DayFromYmd(ymd));  // the demo site's current day
  const std::string none = EscapeText(std::string(6, ' '));
  std::vector<std::string> fields = {"ViaRoute=VIA02QX0405", "PostingArgs.6= " + std::to_string(today),
                                     "PostingArgs.7= " + std::to_string(today - 1), "PostingArgs.8=N",
                                     "PostingArgs.9=D"};
  for (int r = 0; r < 6; ++r)
    fields.push_back("PostingArgs." + std::to_string(r) + "=" +
                     (r == 1 ? EscapeText(std::string(" \xFB\xFB \xFB ")) : none));
  return fields;
}

void YesterdaysSession(ProgramContext& c) {
  for (const std::string& f : YesterdaysSessionFields()) {
    const auto eq = f.find('=');
    SetContextField(c, f.substr(0, eq), f.substr(eq + 1));
  }
}

TEST(Qx0405Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0405", qx0405::Main, {{"session", YesterdaysSession}}, 405);
}

TEST(Qx0405Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0405", qx0405::Main, YesterdaysSession, 9405); }

TEST(Qx0405Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0405", YesterdaysSessionFields(), 405); }

}  // namespace
}  // namespace qx
