// "Close and Syncronize": the close-out closes the day first, then pushes
// the store to the head office; an office out of reach is said on the
// screen and the day is closed all the same.
#include <unistd.h>

#include "calendar/financial_year.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "outside/qx0000/menu.h"
#include "outside/qx0close/closing.h"
#include "platform/headless.h"
#include "qxsync/qxsync_fixture.h"
#include "site/program_links.h"

namespace qx {
namespace {

using testkit::Office;
using testkit::OfficeSite;

// The close-out as "Close and Syncronize" starts it, on `today`, a key
// pressed at its last screen; what the screen showed.
std::string CloseAndSync(const ProgramContext& ctx, const CivilDate& today) {
  PinSystemDate(today);
  HeadlessConsole& con = InstallHeadless();
  con.PushKeys({'x'});
  TestLauncher launcher;
  Ctx() = ctx;
  Ctx().PostingArgs[1] = "SYNC";
  EXPECT_THROW(qx0close::Main(), HandOver);
  PinSystemDate(std::nullopt);
  return con.Dump();
}

TEST(QxsyncCloseOut, CloseAndSyncronizeClosesTheDayThenPushesIt) {
  Office office;
  QX_NEED_OFFICE(office);
  if (::access((std::string(QX_BIN_DIR) + "/qxsync").c_str(), X_OK) != 0) GTEST_SKIP() << "qxsync not built";
  OfficeSite site("050", office.Conninfo(), false, CivilDate{2026, 6, 10});
  ASSERT_EQ(site.error(), "");
  const ProgramContext ctx = site.Context();
  LinkPrograms(QX_BIN_DIR, ctx.ProgramPath);
  ASSERT_EQ(::chdir(site.dir().c_str()), 0);  // where the programs run

  std::string screen = CloseAndSync(ctx, CivilDate{2026, 6, 12});
  EXPECT_NE(screen.find("The store's figures are at the head office."), std::string::npos) << screen;
  EXPECT_EQ(office.Value("SELECT current_day FROM qx.store_calendar WHERE store = 50"), "2026-06-11");
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "050"), "");

  ASSERT_TRUE(office.server().Stop("fast"));
  screen = CloseAndSync(ctx, CivilDate{2026, 6, 12});
  EXPECT_NE(screen.find("The head office was not reached; the next push catches up."), std::string::npos) << screen;
  EXPECT_NE(screen.find("cannot be reached"), std::string::npos) << screen;
  EXPECT_EQ(ReadCalendarPlan(site.data() + "QXDFIN.050").current_day, DAYNUM(2026, 6, 12)) << "closed all the same";
  ASSERT_TRUE(office.server().Start());
  std::string said;
  ASSERT_EQ(site.Push(&said, {"--store", "050"}), 0) << said;
  EXPECT_EQ(office.Value("SELECT current_day FROM qx.store_calendar WHERE store = 50"), "2026-06-12");
}

// A site whose settings name no head office has no synchronizer, though
// the tool is linked: the closing says so, not that the office was missed.
TEST(QxsyncCloseOut, SiteWithoutAnOfficeSaysNoSynchronizerIsAttached) {
  if (::access((std::string(QX_BIN_DIR) + "/qxsync").c_str(), X_OK) != 0) GTEST_SKIP() << "qxsync not built";
  SiteOptions options;
  options.store = "055";
  options.today = CivilDate{2026, 6, 10};
  testkit::SiteInTempDir site("qxsync-site-", options);
  ASSERT_EQ(site.error(), "");
  const ProgramContext ctx = site.Context();
  LinkPrograms(QX_BIN_DIR, ctx.ProgramPath);
  ASSERT_EQ(::chdir(site.dir().c_str()), 0);
  const std::string screen = CloseAndSync(ctx, CivilDate{2026, 6, 12});
  EXPECT_NE(screen.find("No synchronizer is attached to this site."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("not reached"), std::string::npos) << screen;
  EXPECT_EQ(ReadCalendarPlan(site.settings().dir + "data/QXDFIN.055").current_day, DAYNUM(2026, 6, 11));
}

// The main menu's job 10 (key 0) pushes the store at any time.
TEST(QxsyncCloseOut, MenuJobPushesTheStoreAnyTime) {
  Office office;
  QX_NEED_OFFICE(office);
  if (::access((std::string(QX_BIN_DIR) + "/qxsync").c_str(), X_OK) != 0) GTEST_SKIP() << "qxsync not built";
  OfficeSite site("060", office.Conninfo());
  LinkPrograms(QX_BIN_DIR, site.Context().ProgramPath);
  ASSERT_EQ(::chdir(site.dir().c_str()), 0);
  std::string seen;
  HeadlessConsole& con = InstallHeadless();
  con.PushKeys({'0'});
  con.on_empty = [&](HeadlessConsole& h) {
    seen = h.Dump();
    h.PushKey(keys::F1);
    h.on_empty = nullptr;
  };
  TestLauncher launcher;
  menu::RunMenu(site.settings());
  EXPECT_NE(seen.find("0  Send the figures to the head office"), std::string::npos) << seen;
  EXPECT_NE(seen.find("The store's figures are at the head office."), std::string::npos) << seen;
  EXPECT_EQ(office.Value("SELECT count(*) FROM qx.store_push WHERE store = 60"), "1");
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "060"), "");
}

}  // namespace
}  // namespace qx
