// QX0402 probed with random keys on a demo site (maintenance and inquiry; the listing reads no key), and killed while
// typing in a real terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "programs/qx0402/qx0402.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0402Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  struct Variant {
    const char* what;
    std::function<void(ProgramContext&)> adjust;
  } variants[] = {
      {"maintenance", [](ProgramContext& c) { c.CallerMode = 1; }},
      {"inquiry", [](ProgramContext& c) {
         c.CallerMode = 3;
         c.AccessMode = "I";
       }},
  };
  unsigned seed = 402;
  for (const Variant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0402", qx0402::Main, v.adjust, seed++, 3000});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, 1500) << v.what << ": the program read few of its keys" << o.report();
  }
}

TEST(Qx0402Fuzz, StartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0402", qx0402::Main, [](ProgramContext& c) { c.CallerMode = 1; }, 90402});
  EXPECT_TRUE(o.sound()) << o.report();
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0402Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0402", {"CallerMode=1"}, 402, 1000, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
