// QX0405 probed with random keys on a demo site (a posting session of yesterday), and killed while
// typing in a real terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include <ctime>

#include "common/calendar.h"
#include "programs/qx0405/qx0405.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0405Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  struct Variant {
    const char* what;
    std::function<void(ProgramContext&)> adjust;
  } variants[] = {
      {"session", [](ProgramContext& c) {
         const std::string mark(1, CHECK_MARK), none(6, ' ');
         for (int r = 0; r < 6; ++r) c.PostingArgs[static_cast<std::size_t>(r)] = r == 1 ? " " + mark + mark + " " + mark + " " : none;
         const std::time_t now = std::time(nullptr);
         std::tm tm{};
         localtime_r(&now, &tm);
         char ymd[16];
         std::strftime(ymd, sizeof ymd, "%Y%m%d", &tm);
         const long today = static_cast<long>(DayFromYmd(ymd));  // the demo site's current day
         c.PostingArgs[posting_arg::kToday] = " " + std::to_string(today);
         // Yesterday: a posting of today would be held for the close-out without a key.
         c.PostingArgs[posting_arg::kPostingDate] = " " + std::to_string(today - 1);
         c.PostingArgs[posting_arg::kRestore] = "N";
         c.PostingInterval() = "D";
         c.ViaRoute = "VIA02QX0405";
       }},
  };
  unsigned seed = 405;
  for (const Variant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0405", qx0405::Main, v.adjust, seed++, 3000});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, 1500) << v.what << ": the program read few of its keys" << o.report();
  }
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0405Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0405", {"ViaRoute=VIA02QX0405"}, 405, 1000, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
