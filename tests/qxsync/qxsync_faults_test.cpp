// Twenty stores pushing at once while they post, with pushes killed at
// random moments and the office's server stopped and started under them:
// afterwards the office's copy of every store equals its files exactly,
// and at no moment did the office hold half of a store's update.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

#include "qxsync/qxsync_fixture.h"
#include "tools/qxsync/store_push.h"

extern char** environ;

namespace qx {
namespace {

using testkit::Office;
using testkit::OfficeSite;

pid_t SpawnPush(const std::string& site, const std::string& store) {
  const std::string program = std::string(QX_BIN_DIR) + "/qxsync";
  std::vector<std::string> argv = {program, "push", "--site", site, "--store", store};
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Each store's office copy holds whole units: as many invoices beyond the
// site's first five as item 1 counts units.
std::string HalfUnits(Office& office) {
  auto db = office.Connect();
  qxsync::PgResult r = db.Exec(
      "SELECT i.store, (SELECT count(*) FROM qx.invoice v WHERE v.store = i.store) - 5, coalesce(nullif(i.f86, ''), '0') "
      "FROM qx.inventory_item i WHERE i.record = 1");
  std::string said;
  for (int k = 0; k < r.rows(); ++k)
    if (r.Get(k, 1) != r.Get(k, 2))
      said += "store " + r.Get(k, 0) + ": " + r.Get(k, 1) + " invoices, " + r.Get(k, 2) + " units\n";
  return said;
}

// Waits until `n` pushes wait for a lock at the office (at most 10 s).
bool PushesWaiting(Office& office, int n) {
  for (int i = 0; i < 1000; ++i) {
    if (std::stoi(office.Value("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'qxsync' "
                               "AND wait_event_type = 'Lock'")) >= n)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(QxsyncFaults, TwentyStoresKilledAndCutOffEndExactlyAsTheirFiles) {
  Office office;
  QX_NEED_OFFICE(office);
  if (::access((std::string(QX_BIN_DIR) + "/qxsync").c_str(), X_OK) != 0) GTEST_SKIP() << "qxsync not built";
  std::vector<std::unique_ptr<OfficeSite>> sites;
  std::vector<std::pair<const OfficeSite*, std::string>> stores;
  for (int s = 0; s < 10; ++s) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", 101 + 2 * s);
    sites.push_back(std::make_unique<OfficeSite>(number, office.Conninfo()));
    ASSERT_EQ(sites.back()->error(), "");
    for (const std::string& store : sites.back()->stores()) stores.emplace_back(sites.back().get(), store);
  }
  ASSERT_EQ(stores.size(), 20u);
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> percent(0, 99), delay_us(0, 40000);

  constexpr int kRounds = 6;
  int killed = 0, done = 0, failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    using Clock = std::chrono::steady_clock;
    struct Push {
      pid_t pid;
      std::optional<Clock::time_point> kill_at;
    };
    // Rounds 0, 2 and 4 catch every push in the middle of its transaction,
    // held by a lock the test takes: round 0 (every store sent whole) at its
    // vendors, after the inventory and the invoices; there half of them are
    // killed. Rounds 2 and 4 at their start, where the server is stopped
    // under them, cleanly and dead (as a crash would). In the other rounds
    // a third of the pushes are killed at a random moment.
    const bool held = round % 2 == 0;
    std::optional<qxsync::PgConnection> blocker;
    if (held) {
      blocker.emplace(office.Conninfo());
      blocker->Exec("BEGIN");
      blocker->Exec(round == 0 ? "LOCK TABLE qx.vendor IN SHARE MODE" : "LOCK TABLE qx.store_push IN SHARE MODE");
    }
    std::vector<Push> pushes;
    const auto t0 = Clock::now();
    for (const auto& [site, store] : stores) {
      Push p{SpawnPush(site->dir(), store), std::nullopt};
      if (!held && percent(rng) < 33) p.kill_at = t0 + std::chrono::microseconds(delay_us(rng) / 4);
      pushes.push_back(p);
    }
    if (held) {
      // The stores go on with their day while the pushes wait (those held
      // at their vendors have read theirs; those held at their start read
      // the store once they go on).
      ASSERT_TRUE(PushesWaiting(office, static_cast<int>(pushes.size()))) << "round " << round;
      for (int k = 0; k < 10; ++k) {
        const auto& [site, store] = stores[rng() % stores.size()];
        testkit::RandomActivity(site->data(), store, rng);
      }
      if (round == 0) {
        for (std::size_t k = 0; k < pushes.size(); k += 2) ::kill(pushes[k].pid, SIGKILL);
        blocker->Exec("COMMIT");
      } else {
        ASSERT_TRUE(office.server().Stop(round == 2 ? "fast" : "immediate"));
        ASSERT_TRUE(office.server().Start());
      }
      blocker.reset();
    }
    std::size_t left = pushes.size();
    while (left > 0) {
      const auto& [site, store] = stores[rng() % stores.size()];
      testkit::RandomActivity(site->data(), store, rng);
      const auto now = Clock::now();
      for (Push& p : pushes) {
        if (p.pid <= 0) continue;
        if (p.kill_at && now >= *p.kill_at) {
          ::kill(p.pid, SIGKILL);
          p.kill_at.reset();
        }
        int status = 0;
        if (::waitpid(p.pid, &status, WNOHANG) == p.pid) {
          if (WIFSIGNALED(status))
            ++killed;
          else if (WEXITSTATUS(status) == 0)
            ++done;
          else
            ++failed;
          p.pid = 0;
          --left;
        }
      }
    }
    EXPECT_EQ(HalfUnits(office), "") << "round " << round;
  }

  // Each way of ending happened.
  EXPECT_GE(killed, 10);
  EXPECT_GT(done, 0);
  EXPECT_GE(failed, 40);
  RecordProperty("pushes_killed", killed);
  RecordProperty("pushes_done", done);
  RecordProperty("pushes_cut_off", failed);
  // One push more of every store, nothing in the way: the office has them all.
  for (const auto& site : sites) {
    std::string said;
    EXPECT_EQ(site->Push(&said), 0) << said;
  }
  auto db = office.Connect();
  for (const auto& [site, store] : stores) EXPECT_EQ(testkit::Differences(db, site->data(), store), "");
  EXPECT_EQ(office.Value("SELECT count(*) FROM qx.store_push WHERE push_id IS NOT NULL"), "20");
  EXPECT_EQ(HalfUnits(office), "");
  // A replay of the same store changes nothing.
  for (const auto& site : sites) {
    std::string said;
    EXPECT_EQ(site->Push(&said), 0);
    EXPECT_EQ(said.find("sent"), std::string::npos) << said;
  }
}

// Two pushes of one store at once (the close-out's, gone on in the
// background, and the menu's): the one that reaches the office last must
// not put back an older moment of the store than the other sent.
TEST(QxsyncFaults, APushHeldUpAtTheOfficeSendsTheStoreAsItIsWhenItGoesOn) {
  Office office;
  QX_NEED_OFFICE(office);
  if (::access((std::string(QX_BIN_DIR) + "/qxsync").c_str(), X_OK) != 0) GTEST_SKIP() << "qxsync not built";
  {
    auto admin = office.Connect();
    std::ostringstream said;
    qxsync::GrantStore(admin, "store_090", "090", said);
  }
  OfficeSite site("090", office.Conninfo("store_090"));
  std::string said;
  ASSERT_EQ(site.Push(&said, {"--store", "090"}), 0) << said;
  std::mt19937 rng(90);

  // The store's role is held up at the office (the map of its stores is
  // locked), before it holds anything of the store there.
  qxsync::PgConnection blocker(office.Conninfo());
  blocker.Exec("BEGIN");
  blocker.Exec("LOCK TABLE qx.store_role IN ACCESS EXCLUSIVE MODE");
  const pid_t slow = SpawnPush(site.dir(), "090");
  ASSERT_TRUE(PushesWaiting(office, 1));
  // The day goes on, and a quicker push (the administrator's) sends it.
  ASSERT_TRUE(testkit::RandomActivity(site.data(), "090", rng));
  std::ostringstream out, err;
  ASSERT_EQ(qxsync::Run({"push", "--site", site.dir(), "--store", "090", "--connect", office.Conninfo()}, out, err), 0)
      << err.str();
  blocker.Exec("COMMIT");
  int status = 0;
  ASSERT_EQ(::waitpid(slow, &status, 0), slow);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto db = office.Connect();
  EXPECT_EQ(testkit::Differences(db, site.data(), "090"), "");
  EXPECT_EQ(HalfUnits(office), "");
}

// A push whose program stopped in the middle (a network gone quiet) holds
// the store at the office: the next push says so after a while instead of
// waiting on it for ever.
TEST(QxsyncFaults, APushMeetingAnotherStillHoldingTheStoreSaysSo) {
  Office office;
  QX_NEED_OFFICE(office);
  OfficeSite site("092", office.Conninfo());
  std::string said;
  ASSERT_EQ(site.Push(&said, {"--store", "092"}), 0) << said;
  std::mt19937 rng(92);
  ASSERT_TRUE(testkit::RandomActivity(site.data(), "092", rng));
  qxsync::PgConnection stuck(office.Conninfo());
  stuck.Exec("BEGIN");
  stuck.Exec("SELECT 1 FROM qx.store_push WHERE store = 92 FOR UPDATE");

  qxsync::SnapshotOptions options;
  options.data_path = site.data();
  options.office_lock_wait_ms = 300;
  auto db = office.Connect();
  const qxsync::PushResult r = qxsync::PushStore(db, options, "092");
  EXPECT_EQ(r.outcome, qxsync::PushResult::kFailed);
  EXPECT_NE(r.message.find("store 092: the push did not complete: another push of the store still holds it"),
            std::string::npos)
      << r.message;
  stuck.Exec("ROLLBACK");
  ASSERT_EQ(site.Push(&said, {"--store", "092"}), 0) << said;
  EXPECT_EQ(testkit::Differences(db, site.data(), "092"), "");
}

}  // namespace
}  // namespace qx
