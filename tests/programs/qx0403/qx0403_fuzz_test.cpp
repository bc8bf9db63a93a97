// QX0403 probed with random keys on a demo site (enter and receive, delete and back out, everything), and killed while
// typing in a real terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "programs/qx0403/qx0403.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0403Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  struct Variant {
    const char* what;
    std::function<void(ProgramContext&)> adjust;
  } variants[] = {
      {"CallerMode 0", [](ProgramContext& c) { c.CallerMode = 0; }},
      {"CallerMode 1", [](ProgramContext& c) { c.CallerMode = 1; }},
      {"CallerMode 2", [](ProgramContext& c) { c.CallerMode = 2; }},
  };
  unsigned seed = 403;
  for (const Variant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0403", qx0403::Main, v.adjust, seed++, 3000});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, 1500) << v.what << ": the program read few of its keys" << o.report();
  }
}

TEST(Qx0403Fuzz, StartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0403", qx0403::Main, [](ProgramContext& c) { c.CallerMode = 0; }, 90403});
  EXPECT_TRUE(o.sound()) << o.report();
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0403Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0403", {"CallerMode=0"}, 403, 1000, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
