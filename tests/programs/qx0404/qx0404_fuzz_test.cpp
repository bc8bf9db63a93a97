// QX0404 probed with random keys on a demo site (a new posting session), and killed while
// typing in a real terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "programs/qx0404/qx0404.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0404Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  struct Variant {
    const char* what;
    std::function<void(ProgramContext&)> adjust;
  } variants[] = {
      {"new session", nullptr},
  };
  unsigned seed = 404;
  for (const Variant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0404", qx0404::Main, v.adjust, seed++, 3000});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, 1500) << v.what << ": the program read few of its keys" << o.report();
  }
}

TEST(Qx0404Fuzz, StartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0404", qx0404::Main, nullptr, 90404});
  EXPECT_TRUE(o.sound()) << o.report();
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0404Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0404", {}, 404, 1000, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
