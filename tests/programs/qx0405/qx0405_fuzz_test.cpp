// QX0405 probed with random keys on a demo site (a posting session of
// yesterday), started on damaged files, and killed while typing in a real
// terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include <ctime>

#include "common/calendar.h"
#include "programs/qx0405/qx0405.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

// The session QX0404 hands on for a posting of yesterday (a posting of today
// would be held for the close-out without a key).
void YesterdaysSession(ProgramContext& c) {
  const std::string mark(1, CHECK_MARK), none(6, ' ');
  for (std::size_t r = 0; r < 6; ++r) c.PostingArgs[r] = r == 1 ? " " + mark + mark + " " + mark + " " : none;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char ymd[16];
  std::strftime(ymd, sizeof ymd, "%Y%m%d", &tm);
  const long today = static_cast<long>(DayFromYmd(ymd));  // the demo site's current day
  c.PostingArgs[posting_arg::kToday] = " " + std::to_string(today);
  c.PostingArgs[posting_arg::kPostingDate] = " " + std::to_string(today - 1);
  c.PostingArgs[posting_arg::kRestore] = "N";
  c.PostingInterval() = "D";
  c.ViaRoute = "VIA02QX0405";
}

TEST(Qx0405Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0405", qx0405::Main, {{"session", YesterdaysSession}}, 405);
}

TEST(Qx0405Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0405", qx0405::Main, YesterdaysSession, 9405); }

TEST(Qx0405Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0405", {"ViaRoute=VIA02QX0405"}, 405); }

}  // namespace
}  // namespace qx
