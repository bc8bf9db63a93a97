// QX0406 probed with random keys on a demo site whose day is due, started on
// damaged files, and killed while typing in a real terminal.
#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "programs/qx0406/qx0406.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0406Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  FuzzSite site(CivilDate{2026, 6, 10});  // its current day lies before today: the closings are due
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzHeadless(site, {"QX0406", qx0406::Main, nullptr, 406, 3000});
  EXPECT_TRUE(o.sound()) << o.report();
  EXPECT_EQ(o.errors, "");
}

TEST(Qx0406Fuzz, StartsOnDamagedFiles) {
  FuzzSite site(CivilDate{2026, 6, 10});
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0406", qx0406::Main, nullptr, 4061});
  EXPECT_TRUE(o.sound()) << o.report();
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0406Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site(CivilDate{2026, 6, 10});
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0406", {}, 4060, 800, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
