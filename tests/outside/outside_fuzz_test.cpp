// The main menu and the order-review stand-in probed with random keys on a
// demo site, the menu started on damaged files, and the whole suite typed at
// from the menu in a real terminal and killed now and then.
#include <gtest/gtest.h>

#include "outside/qx0000/menu.h"
#include "outside/qx0204/order_review.h"
#include "support/fuzz.h"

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

TEST(OutsideFuzz, TheMenuStartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0000", Menu, nullptr, 9000); }

TEST(OutsideFuzz, TheSuiteFromTheMenuSurvivesKillsWhileTyping) { ExpectKillsHandled("QX0000", {}, 4242, 1500, 4); }

}  // namespace
}  // namespace qx
