// QX0502 probed with random keys on a demo site (posting, batch entry and an order review), and killed while
// typing in a real terminal: never a crash, a hang or a torn record file.
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "programs/qx0502/qx0502.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0502Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  struct Variant {
    const char* what;
    std::function<void(ProgramContext&)> adjust;
  } variants[] = {
      {"posting", [](ProgramContext& c) {
         c.CallerMode = 1;
         c.TemplateName = "INVPST1";
       }},
      {"batches", [](ProgramContext& c) {
         c.CallerMode = 1;
         c.TemplateName = "BATCHPST";
         c.Operation = "POST BATCHES";
       }},
      {"order review", [](ProgramContext& c) {
         c.CallerMode = 1;
         c.TemplateName = "ORDER";
         c.Operation = "*ORDER 001";
         c.ReturnProgram = "QX0204";
       }},
  };
  unsigned seed = 502;
  for (const Variant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {"QX0502", qx0502::Main, v.adjust, seed++, 3000});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, 1500) << v.what << ": the program read few of its keys" << o.report();
  }
}

TEST(Qx0502Fuzz, StartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {"QX0502", qx0502::Main, [](ProgramContext& c) {
                                     c.CallerMode = 1;
                                     c.TemplateName = "INVPST1";
                                   }, 90502});
  EXPECT_TRUE(o.sound()) << o.report();
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(Qx0502Fuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0502", {"CallerMode=1", "TemplateName=INVPST1"}, 502, 1000, 3});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
