// A posting session at one terminal and the manual close-out at the other,
// in a seeded order with kills of the session's terminal while it types and
// while it posts. While the session is open at its terminal the close-out is
// told so and changes nothing; once that terminal is gone it is offered the
// session, and goes back (nothing changed) or takes it up and posts it; once
// the session is over it closes the day. Every transfer typed is posted once,
// into the session's day, before that day is closed, and the day is closed
// once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "calendar/financial_year.h"
#include "tests/terminals/posting_terminal.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
namespace f = inventory_f;
using namespace testkit;

constexpr int kLines = 6;

class PostingAndCloseOut : public ::testing::TestWithParam<unsigned> {};

TEST_P(PostingAndCloseOut, NoDayIsClosedUnderAnOpenSessionAndNoFigureIsPostedTwice) {
  const CivilDate day = Yesterday();
  const FuzzSite site(day);
  ASSERT_EQ(site.error(), "");
  const std::string inventory = site.data() + "QXDINVT.001", calendar = site.data() + "QXDFIN.001";
  const double current_day = ReadCalendarPlan(calendar).current_day;
  const std::map<int, Record> before = Items(site);
  const int items = static_cast<int>(before.size());

  std::mt19937 random(GetParam());
  SiteTerminal session(site.dir(), "S"), closeout(site.dir(), "C");
  std::map<int, float> pending, applied;
  const auto posted_all = [&] {
    for (const auto& [item, v] : pending) applied[item] += v;
    pending.clear();
  };
  bool opened = false, alive = false, closed = false;
  int line = 0, told = 0, offered = 0, taken_up = 0, kills = 0;

  for (int step = 0; step < 30 && !closed; ++step) {
    const bool session_over = opened && !fs::exists(site.data() + "QXDPSES.001");
    // The close-out comes more often while a killed terminal's session waits.
    if (opened && static_cast<int>(random() % 100) < (alive || session_over ? 33 : 60)) {
      // The close-out, as the menu's job 6 starts it.
      const std::string inv_was = TempDir::Read(inventory), cal_was = TempDir::Read(calendar);
      closeout.Start("QX0406");
      ASSERT_TRUE(closeout.WaitFor([](const VtScreen& s) {
        for (int r = 1; r <= 25; ++r) {
          const std::string row = s.RowText(r);
          if (row.find("is open at another") != std::string::npos || row.find("was left unfinished") != std::string::npos ||
              row.find("will be closed") != std::string::npos)
            return true;
        }
        return false;
      })) << closeout.Text();
      if (closeout.Shows("is open at another")) {
        EXPECT_TRUE(alive && !session_over) << closeout.Text();
        ++told;
        closeout.Send("\r");
        ASSERT_TRUE(closeout.WaitText(kMenu)) << closeout.Text();
      } else if (closeout.Shows("was left unfinished")) {
        EXPECT_TRUE(!alive && !session_over) << closeout.Text();
        ++offered;
        if (random() % 2) {
          ContinueAndPost(closeout);  // taken up here, and posted
          posted_all();
          ++taken_up;
          EXPECT_FALSE(fs::exists(site.data() + "QXDPSES.001"));
          closeout.Kill();
          continue;
        }
        closeout.Send("\x1b[B\x1b[B\r");  // Return
        ASSERT_TRUE(closeout.WaitText(kMenu)) << closeout.Text();
      } else {
        ASSERT_TRUE(session_over) << closeout.Text();
        // The day closed, after every figure of the session was posted into it.
        for (const auto& [n, was] : before) {
          const auto a = applied.find(n);
          EXPECT_EQ(Item(site, n).Single(f::kCurDay + f::kTransIn),
                    was.Single(f::kCurDay + f::kTransIn) + (a == applied.end() ? 0 : a->second))
              << n;
        }
        closeout.Send("\x1b[B\r");  // Close
        ASSERT_TRUE(closeout.WaitText("is closed.", 15)) << closeout.Text();
        closed = true;
        closeout.Kill();
        break;
      }
      closeout.Kill();
      EXPECT_EQ(TempDir::Read(inventory), inv_was) << "a close-out refused changed the inventory";
      EXPECT_EQ(TempDir::Read(calendar), cal_was) << "a close-out refused changed the calendar";
      continue;
    }
    if (session_over) continue;
    const bool kill = random() % 100 < 15;
    if (!alive) {
      const Opened o = OpenPosting(session, day);
      if (o == Opened::kLeft) {
        ContinueAndPost(session);
        posted_all();
        session.Kill();
        continue;
      }
      ASSERT_EQ(o, Opened::kScreen) << session.Text();
      opened = alive = true;
      line = 1;
      continue;
    }
    if (line > kLines) {
      ASSERT_TRUE(StartPostingRun(session)) << session.Text();
      if (kill) {
        session.Settle(static_cast<int>(random() % 60));
       KillTerminal(session, site);
        ++kills;
        alive = false;
        if (PostedWholeOrNotAtAll(site, pending)) posted_all();
        continue;
      }
      ASSERT_TRUE(session.WaitText(kMenu, 15)) << session.Text();
      posted_all();
      session.Kill();
      alive = false;
      continue;
    }
    const int item = ItemOnLine(session, line);
    const float v = static_cast<float>(20 + line);
    session.Send(std::to_string(static_cast<int>(v)) + "\r");
    if (kill) {
      session.Settle(static_cast<int>(random() % 10));
      KillTerminal(session, site);
      ++kills;
      alive = false;
      if (Item(site, item).Single(f::kTransInPost) == v) pending[item] = v;
      continue;
    }
    ASSERT_TRUE(session.WaitFor([&](const VtScreen& s) { return s.Row() == line + 3; })) << session.Text();
    pending[item] = v;
    ++line;
  }
  if (!closed) {
    // The session finished at its terminal (or taken up), then the day closed.
    if (!opened || fs::exists(site.data() + "QXDPSES.001")) {
      if (!alive) {
        const Opened o = OpenPosting(session, day);
        ASSERT_NE(o, Opened::kElsewhere);
        if (o == Opened::kLeft) ContinueAndPost(session);
        else PostSession(session);
      } else {
        PostSession(session);
      }
      posted_all();
    }
    session.Kill();
    closeout.Start("QX0406");
    ASSERT_TRUE(closeout.WaitText("will be closed")) << closeout.Text();
    closeout.Send("\x1b[B\r");
    ASSERT_TRUE(closeout.WaitText("is closed.", 15)) << closeout.Text();
    closeout.Kill();
    closed = true;
  }
  session.Kill();

  if (closed) {
    EXPECT_EQ(ReadCalendarPlan(calendar).current_day, current_day + 1) << "the day closed once";
    for (int n = 1; n <= items; ++n) EXPECT_EQ(Item(site, n).Single(f::kCurDay + f::kTransIn), 0) << n;
  } else {
    EXPECT_EQ(ReadCalendarPlan(calendar).current_day, current_day);
  }
  for (const auto& [n, was] : before) {
    const auto p = pending.find(n);
    EXPECT_EQ(Item(site, n).Single(f::kTransInPost), p == pending.end() ? was.Single(f::kTransInPost) : p->second) << n;
  }
  EXPECT_FALSE(fs::exists(site.data() + "QXDJRNL"));
  RecordProperty("close-out", std::to_string(told) + " told, " + std::to_string(offered) + " offered, " +
                                  std::to_string(taken_up) + " taken up, " + std::to_string(kills) + " kills, " +
                                  (closed ? "closed" : "not closed"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PostingAndCloseOut, ::testing::Values(2141u, 2142u, 2143u, 2144u));

}  // namespace
}  // namespace qx
