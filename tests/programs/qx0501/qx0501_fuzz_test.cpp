// QX0501 probed with random keys on a demo site, in both of its modes, and
// killed while typing in a real terminal.
#include <gtest/gtest.h>

#include "programs/qx0501/qx0501.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0501Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  for (int mode : {0, 2}) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0501", qx0501::Main, [mode](ProgramContext& c) { c.CallerMode = mode; },
                                        static_cast<unsigned>(501 + mode), 4000});
    EXPECT_TRUE(o.sound()) << "mode " << mode << ": " << o.report();
    EXPECT_EQ(o.errors, "") << "mode " << mode;
    EXPECT_GT(o.keys_used, 2000) << "mode " << mode << ": " << o.report();
  }
}

TEST(Qx0501Fuzz, StartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0501", qx0501::Main, [](ProgramContext& c) { c.CallerMode = 2; }, 5011});
  EXPECT_TRUE(o.sound()) << o.report();
}

TEST(Qx0501Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0501", {"CallerMode=0"}, 5010, 1200, 4});
  EXPECT_TRUE(o.sound()) << o.report();
  EXPECT_EQ(o.kills, 4);
}

}  // namespace
}  // namespace qx
