// The main menu and the order-review stand-in probed with random keys on a
// demo site, the menu started on damaged files, and the whole suite typed at
// from the menu in a real terminal and killed now and then.
#include <gtest/gtest.h>

#include "outside/qx0000/menu.h"
#include "outside/qx0204/order_review.h"
#include "outside/qx0close/closing.h"
#include "support/fuzz.h"
#include "tools/qxsite/site_check.h"

namespace qx {
namespace {

using namespace testkit;

// The menu's body on the settings of the site it runs in (the current directory).
void Menu() {
  std::string error;
  if (auto settings = LoadSiteSettings(".", &error)) menu::RunMenu(*settings);
}

TEST(OutsideFuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0000", Menu, {{"menu", nullptr}}, 1);
  ExpectRandomKeysHandled("QX0204", qx0204::Main, {{"order review", nullptr}}, 2);
}

// The close-out stand-in on a site half a year behind: every start closes
// a day in one unit, whatever the keys; the site stays consistent.
TEST(OutsideFuzz, TheCloseOutOnRandomKeysClosesDayAfterDayConsistently) {
  FuzzSite site(CivilDate{2026, 6, 10});
  ASSERT_EQ(site.error(), "");
  const std::string calendar = TempDir::Read(site.data() + "QXDFIN.001");
  FuzzOutcome o = FuzzHeadless(site, {"QX0close", qx0close::Main, nullptr, 3, 400});
  EXPECT_TRUE(o.sound()) << o.report();
  EXPECT_NE(TempDir::Read(site.data() + "QXDFIN.001"), calendar) << "no day was closed";
  EXPECT_EQ(o.errors, "");
  const std::vector<std::string> faults = CheckSite(site.dir());
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(OutsideFuzz, TheMenuStartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0000", Menu, nullptr, 9000); }

TEST(OutsideFuzz, TheSuiteFromTheMenuSurvivesKillsWhileTyping) { ExpectKillsHandled("QX0000", {}, 4242, 1500, 4); }

}  // namespace
}  // namespace qx
