// The main menu and the order-review stand-in probed with random keys on a
// demo site; the whole suite typed at from the menu in a real terminal and
// killed now and then.
#include <gtest/gtest.h>

#include "outside/qx0000/menu.h"
#include "outside/qx0204/order_review.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(OutsideFuzz, RandomKeysNeverCrashHangOrTearARecord) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  const SiteSettings settings = site.settings();
  struct Case {
    const char* program;
    std::function<void()> body;
  } cases[] = {
      {"QX0000", [&] { menu::RunMenu(settings); }},
      {"QX0204", qx0204::Main},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    FuzzOutcome o = FuzzHeadless(site, {c.program, c.body, nullptr, seed++, 3000});
    EXPECT_TRUE(o.sound()) << o.report();
    EXPECT_EQ(o.errors, "") << c.program;
    EXPECT_GT(o.keys_used, 1500) << c.program << ": " << o.report();
  }
}

TEST(OutsideFuzz, TheMenuStartsOnDamagedFiles) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  const SiteSettings settings = site.settings();
  FuzzOutcome o = FuzzDamaged(site, {"QX0000", [&] { menu::RunMenu(settings); }, nullptr, 9000});
  EXPECT_TRUE(o.sound()) << o.report();
}

TEST(OutsideFuzz, TheSuiteFromTheMenuSurvivesKillsWhileTyping) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"QX0000", {}, 4242, 1500, 4});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace
}  // namespace qx
