// Two terminals that both set out to post the same store's inventory, in a
// seeded order, each killed now and then while it types or while it posts.
// At most one session is open: the other terminal is told (and changes
// nothing) while the first runs it, and once that terminal is gone is
// offered the session with the figures typed there, to post it or to leave
// it. The store held a same-day posting's figures, put aside by each
// session's set-up and back at its end. After it: every transfer typed in
// either terminal is posted once into the session's day or still in the
// records waiting for its session, the held figures are as they were, and
// no session is left over.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "tests/terminals/posting_terminal.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
namespace f = inventory_f;
using namespace testkit;

constexpr int kLines = 5;
const int kHeld[] = {20, 21};

struct Side {
  explicit Side(SiteTerminal t) : term(std::move(t)) {}
  SiteTerminal term;
  bool in_session = false;  // on the posting screen of the store's session
  int line = 0;
};

class PostingSessions : public ::testing::TestWithParam<unsigned> {};

TEST_P(PostingSessions, OneSessionAtATimeAndEveryFigurePostedOnce) {
  const CivilDate day = Yesterday();
  const FuzzSite site(day);
  ASSERT_EQ(site.error(), "");
  const std::string inventory = site.data() + "QXDINVT.001";
  HoldSameDayPosting(site, kHeld, 4);
  const std::map<int, Record> before = Items(site);

  std::mt19937 random(GetParam());
  Side sides[2] = {Side(SiteTerminal(site.dir(), "A")), Side(SiteTerminal(site.dir(), "B"))};
  std::map<int, float> pending, applied;  // the open session's figures; the posted ones
  const auto posted_all = [&] {
    for (const auto& [item, v] : pending) applied[item] += v;
    pending.clear();
  };
  const auto session_file = [&] { return fs::exists(site.data() + "QXDPSES.001"); };
  int next_value = 30, told = 0, offered = 0, kills = 0, sessions = 0;

  for (int step = 0; step < 36; ++step) {
    Side& s = sides[random() % 2];
    Side& other = &s == &sides[0] ? sides[1] : sides[0];
    const bool kill = random() % 100 < 12;
    if (!s.in_session) {
      const std::string was = TempDir::Read(inventory);
      const Opened o = OpenPosting(s.term, day);
      if (o == Opened::kElsewhere) {
        EXPECT_TRUE(other.in_session) << "told of a session no terminal runs";
        ++told;
        s.term.Send("\r");
        ASSERT_TRUE(s.term.WaitText(kMenu)) << s.term.Text();
        EXPECT_EQ(TempDir::Read(inventory), was) << "a terminal told changed the inventory";
        s.term.Kill();
        continue;
      }
      EXPECT_FALSE(other.in_session) << "two sessions of one store";
      if (o == Opened::kLeft) {
        EXPECT_TRUE(session_file());
        ++offered;
        if (random() % 3 == 0) {  // Return: the session waits on
          s.term.Send("\x1b[B\x1b[B\r");
          ASSERT_TRUE(s.term.WaitText(kMenu)) << s.term.Text();
          EXPECT_EQ(TempDir::Read(inventory), was);
          s.term.Kill();
          continue;
        }
        ContinueAndPost(s.term);  // the figures typed at the killed terminal, posted here
        posted_all();
        EXPECT_FALSE(session_file());
        s.term.Kill();
        continue;
      }
      ++sessions;
      s.in_session = true;
      s.line = 1;
      continue;
    }
    if (s.line > kLines || random() % 6 == 0) {
      s.in_session = false;
      if (kill) {
        // Killed while it posts: the posting is there whole or not at all,
        // and a session not over waits for the next terminal.
        ASSERT_TRUE(StartPostingRun(s.term)) << s.term.Text();
        s.term.Settle(static_cast<int>(random() % 60));
       KillTerminal(s.term, site);
        ++kills;
        if (PostedWholeOrNotAtAll(site, pending)) posted_all();
        continue;
      }
      PostSession(s.term);
      posted_all();
      EXPECT_FALSE(session_file());
      s.term.Kill();
      continue;
    }
    const int item = ItemOnLine(s.term, s.line);
    const float v = static_cast<float>(next_value++);
    s.term.Send(std::to_string(static_cast<int>(v)) + "\r");
    if (kill) {
      s.term.Settle(static_cast<int>(random() % 10));
      KillTerminal(s.term, site);
      ++kills;
      s.in_session = false;
      const float now = Item(site, item).Single(f::kTransInPost);
      EXPECT_TRUE(now == v || now == before.at(item).Single(f::kTransInPost) || pending.count(item)) << now;
      if (now == v) pending[item] = v;
      continue;
    }
    ASSERT_TRUE(s.term.WaitFor([&](const VtScreen& scr) { return scr.Row() == s.line + 3; })) << s.term.Text();
    EXPECT_EQ(Item(site, item).Single(f::kTransInPost), v);
    pending[item] = v;
    ++s.line;
  }
  // What is still open is posted at the end, at one terminal or the other.
  for (Side& s : sides) {
    if (s.in_session) {
      PostSession(s.term);
      posted_all();
      s.in_session = false;
    }
    s.term.Kill();
  }
  if (session_file()) {
    ASSERT_EQ(OpenPosting(sides[0].term, day), Opened::kLeft);
    ContinueAndPost(sides[0].term);
    posted_all();
    sides[0].term.Kill();
  }

  EXPECT_FALSE(session_file());
  EXPECT_FALSE(fs::exists(site.data() + "QXDJRNL"));
  for (const auto& [n, was] : before) {
    const Record now = Item(site, n);
    const auto a = applied.find(n);
    const float in = a == applied.end() ? 0 : a->second;
    EXPECT_EQ(now.Single(f::kCurDay + f::kTransIn), was.Single(f::kCurDay + f::kTransIn) + in) << n;
    EXPECT_EQ(now.Single(f::kTransInPost), a == applied.end() ? was.Single(f::kTransInPost) : 0.0f) << n;
  }
  RecordProperty("sessions", std::to_string(sessions) + " opened, " + std::to_string(told) + " told, " +
                                 std::to_string(offered) + " offered, " + std::to_string(kills) + " kills, " +
                                 std::to_string(applied.size()) + " items posted");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PostingSessions, ::testing::Values(2151u, 2152u, 2153u));

}  // namespace
}  // namespace qx
