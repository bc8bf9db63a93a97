// QX0500 probed with random keys on a demo site (its menu and each function), and killed while
// typing in a real terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "programs/qx0500/qx0500.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0500Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  struct Variant {
    const char* what;
    std::function<void(ProgramContext&)> adjust;
  } variants[] = {
      {"menu", [](ProgramContext& c) { c.CallerMode = 0; }},
      {"employees", [](ProgramContext& c) { c.CallerMode = 1; }},
      {"transfer", [](ProgramContext& c) { c.CallerMode = 3; }},
      {"hours adjust", [](ProgramContext& c) { c.CallerMode = 4; }},
      {"zero hours", [](ProgramContext& c) { c.CallerMode = 5; }},
      {"schedule form", [](ProgramContext& c) { c.CallerMode = 6; }},
  };
  unsigned seed = 500;
  for (const Variant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0500", qx0500::Main, v.adjust, seed++, 3000});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, 1500) << v.what << ": the program read few of its keys" << o.report();
  }
}

TEST(Qx0500Fuzz, StartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0500", qx0500::Main, [](ProgramContext& c) { c.CallerMode = 0; }, 90500});
  EXPECT_TRUE(o.sound()) << o.report();
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0500Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0500", {"CallerMode=0"}, 500, 1000, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
