// A posting session at one terminal while the purchase log posts invoices
// at the other, on the same items: the session's transfers typed into the
// items (one of them the beef patties the invoices receive), then its
// posting run; the invoices' posting (F4) at any moment before, between or
// during them, in a seeded order, with kills of either side. The session
// held a same-day posting's figures of other items, which its set-up put
// aside and its end puts back. After it: every invoice acknowledged is
// received once into the session's day and logged once, every transfer
// typed is posted once into that day, the held figures are back as they
// were and posted nowhere, and the inventory file is whole.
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

constexpr int kLines = 9;  // the posting screen's lines typed into: the ninth is the patties
constexpr int kPatties = 2;
constexpr float kPerInvoice = 80;  // two cases of 40
const int kHeld[] = {20, 21, 22, 23};

int LoggedInvoices(const FuzzSite& site) {
  return RecordFile::OpenExistingReadOnly(site.data() + "QXDINVO.001", InvoiceLogLayout()).RecordCount();
}

// The purchase log at its invoice screen.
void StartLog(SiteTerminal& t) {
  t.Start("QX0403", {"CallerMode=1"});
  ASSERT_TRUE(t.WaitText("Enter invoice")) << t.Text();
  t.Send("\r");
  ASSERT_TRUE(t.WaitText("Vendor Code....")) << t.Text();
}

class PostingAndPurchaseLog : public ::testing::TestWithParam<unsigned> {};

TEST_P(PostingAndPurchaseLog, EachFigureIsPostedOnceIntoTheSessionsDay) {
  const unsigned seed = GetParam();
  {
    const CivilDate day = Yesterday();
    const FuzzSite site(day);
    ASSERT_EQ(site.error(), "");
    HoldSameDayPosting(site, kHeld, 3);
    const std::map<int, Record> before = Items(site);
    const int logged_before = LoggedInvoices(site);

    std::mt19937 random(seed);
    SiteTerminal session(site.dir(), "S"), log(site.dir(), "L");
    bool posted = false;  // the session is over
    // TRANS IN by item: typed in the open session (acknowledged, or found in
    // the file after a kill), and posted by the sessions that ended.
    std::map<int, float> pending, applied;
    // After a kill in the run: its posting is all there (the figures cleared
    // from the records) or not at all; a session whose file is gone is over.
    const auto reconcile = [&] {
      if (PostedWholeOrNotAtAll(site, pending)) {
        for (const auto& [item, v] : pending) applied[item] += v;
        pending.clear();
      }
      posted = !fs::exists(site.data() + "QXDPSES.001");
    };
    int line = 0;  // the posting screen's line the cursor is on
    bool in_screen = false;
    int invoices = 0, kills = 0;
    enum { kOff, kVendor, kLine, kReady } invoice = kOff;
    int number = 4711;

    const auto patties_received = [&] { return Item(site, kPatties).Single(f::kCurDay + f::kReceived); };
    float received = patties_received();
    const auto check_invoices = [&] {
      EXPECT_EQ(patties_received(), received + kPerInvoice * static_cast<float>(invoices));
      EXPECT_EQ(LoggedInvoices(site), logged_before + invoices);
    };

    for (int step = 0; step < 40; ++step) {
      const bool at_session = random() % 2 == 0;
      const bool kill = random() % 100 < 12;
      if (at_session && posted && step < 25 && random() % 3 == 0) {
        posted = false;  // another session of the same day
        in_screen = false;
      }
      if (at_session && !posted) {
        if (!in_screen) {
          const Opened o = OpenPosting(session, day);
          if (o == Opened::kLeft) {
            // The session the killed terminal left: posted now, with what was
            // typed before the kill (once, when the killed run had posted it).
            ContinueAndPost(session);
            for (const auto& [item, v] : pending) applied[item] += v;
            pending.clear();
            posted = true;
            continue;
          }
          ASSERT_EQ(o, Opened::kScreen);
          in_screen = true;
          line = 1;
          continue;
        }
        if (line > kLines) {
          if (kill) {
            ASSERT_TRUE(StartPostingRun(session)) << session.Text();
            session.Settle(static_cast<int>(random() % 60));
            KillTerminal(session, site);
            ++kills;
            in_screen = false;
            reconcile();
            continue;
          }
          PostSession(session);
          for (const auto& [item, v] : pending) applied[item] += v;
          pending.clear();
          posted = true;
          continue;
        }
        const int item = ItemOnLine(session, line);
        const float v = static_cast<float>(10 + line);
        session.Send(std::to_string(static_cast<int>(v)) + "\r");
        if (kill) {
          session.Settle(static_cast<int>(random() % 10));
          KillTerminal(session, site);
          ++kills;
          in_screen = false;
          const float now = Item(site, item).Single(f::kTransInPost);
          EXPECT_TRUE(now == before.at(item).Single(f::kTransInPost) || now == v) << item << " " << now;
          if (now == v) pending[item] = v;
          continue;
        }
        ASSERT_TRUE(session.WaitFor([&](const VtScreen& s) { return s.Row() == line + 3; })) << session.Text();
        EXPECT_EQ(Item(site, item).Single(f::kTransInPost), v) << item;
        pending[item] = v;
        ++line;
        continue;
      }
      // The purchase log: an invoice of two cases of patties, from SYSCO.
      switch (invoice) {
        case kOff:
          StartLog(log);
          invoice = kVendor;
          break;
        case kVendor:
          log.Send("SYS" + DateKeys(day) + std::to_string(++number) + "\rNET 30\r\r\r\r0\r");
          ASSERT_TRUE(log.WaitText("F4.post")) << log.Text();
          invoice = kLine;
          break;
        case kLine:
          log.Send("221340");
          ASSERT_TRUE(log.WaitText("BEEF PATTY 4OZ")) << log.Text();
          log.Send("2\r\r\x1bOR");
          ASSERT_TRUE(log.WaitText("Invoice Amt.... $      77.90")) << log.Text();
          invoice = kReady;
          break;
        case kReady:
          log.Send("\x1bOS");
          ASSERT_TRUE(log.WaitText("Are you sure you want to post at this time ?")) << log.Text();
          log.Send("Y");
          if (kill) {
            log.Settle(static_cast<int>(random() % 10));
            KillTerminal(log, site);
            ++kills;
            // Posted whole or not at all.
            if (LoggedInvoices(site) == logged_before + invoices + 1) ++invoices;
            check_invoices();
            invoice = kOff;
            break;
          }
          // Posted, the purchase log starts itself again on an empty invoice.
          ASSERT_TRUE(log.WaitFor([](const VtScreen& s) {
            return s.RowText(4).find("SYSCO") == std::string::npos && s.RowText(4).find("Vendor Code....") != std::string::npos;
          }, 15)) << log.Text();
          ++invoices;
          check_invoices();
          invoice = kVendor;
          break;
      }
    }
    if (!posted) {
      if (!in_screen) {
        const Opened o = OpenPosting(session, day);
        ASSERT_NE(o, Opened::kElsewhere);
        if (o == Opened::kLeft) ContinueAndPost(session);
        else PostSession(session);
      } else {
        PostSession(session);
      }
      for (const auto& [item, v] : pending) applied[item] += v;
      pending.clear();
    }
    session.Kill();
    log.Kill();

    check_invoices();
    EXPECT_FALSE(fs::exists(site.data() + "QXDPSES.001")) << "the session is over";
    EXPECT_EQ(fs::file_size(site.data() + "QXDINVT.001") % 380, 0u);
    for (const auto& [n, was] : before) {
      const Record now = Item(site, n);
      const auto t = applied.find(n);
      const float in = t == applied.end() ? 0 : t->second;
      EXPECT_EQ(now.Single(f::kCurDay + f::kTransIn), was.Single(f::kCurDay + f::kTransIn) + in) << n;
      EXPECT_EQ(now.Single(f::kCurWeek + f::kTransIn), was.Single(f::kCurWeek + f::kTransIn) + in) << n;
      // Held figures back as they were; typed ones posted and cleared.
      EXPECT_EQ(now.Single(f::kTransInPost), t == applied.end() ? was.Single(f::kTransInPost) : 0.0f) << n;
    }
    RecordProperty("run" + std::to_string(seed),  std::to_string(applied.size()) + " items posted, " + std::to_string(invoices) +
                                                 " invoices, " + std::to_string(kills) + " kills");
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PostingAndPurchaseLog, ::testing::Values(2131u, 2132u, 2133u));

}  // namespace
}  // namespace qx
