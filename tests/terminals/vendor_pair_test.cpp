// Two terminals adding vendors in QX0402 at once, step by step in an order a
// seeded schedule chooses (the two terminals' keys sometimes sent together),
// with kills of either side: every add takes a slot of its own, a code
// another vendor has (on file, or given by the other terminal after it was
// typed here) is refused and asked for again, and every vendor saved is in
// the file as typed, once, with the vendors there before untouched.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/fuzz.h"
#include "support/site_terminal.h"

namespace qx {
namespace {

using testkit::SiteTerminal;
using testkit::VtScreen;

constexpr int kSteps = 32;
constexpr const char* kDuplicate = "Duplicate vendor found...";

struct Side {
  explicit Side(SiteTerminal t) : term(std::move(t)) {}
  SiteTerminal term;
  enum { kMenu, kName, kCode, kRest } at = kMenu;
  int slot = 0;  // the record of the add in hand
  std::string name, code;
};

std::vector<Record> Vendors(const testkit::FuzzSite& site) {
  std::vector<Record> v;
  const RecordFile f = RecordFile::OpenExistingReadOnly(site.data() + "QXDVEND", VendorLayout());
  for (int n = 1; n <= f.RecordCount(); ++n) v.push_back(f.Read(n));
  return v;
}

// A record other than `slot` has the code.
bool TakenElsewhere(const testkit::FuzzSite& site, int slot, const std::string& code) {
  const std::vector<Record> v = Vendors(site);
  for (std::size_t i = 0; i < v.size(); ++i)
    if (static_cast<int>(i) + 1 != slot && SameVendorCode(v[i].Text(vendor_f::kCode), code)) return true;
  return false;
}

class VendorPair : public ::testing::TestWithParam<unsigned> {
 protected:
  void Open(Side& s) {
    s.term.Start("QX0402", {"CallerMode=1"});
    ASSERT_TRUE(s.term.WaitText("[A]dd")) << s.term.Text();
    s.at = Side::kMenu;
  }
  static bool CursorAt(const VtScreen& v, int row) { return v.Row() == row && v.Col() == 23; }
  // The pop-up answered with Esc: the code asked for again.
  void Dismiss(Side& s) {
    ASSERT_TRUE(s.term.WaitText(kDuplicate)) << s.term.Text();
    s.term.Send("\x1b");
    ASSERT_TRUE(s.term.WaitFor([](const VtScreen& v) { return !Contains(v, kDuplicate) && CursorAt(v, 5); }))
        << s.term.Text();
  }
  static bool Contains(const VtScreen& v, std::string_view text) {
    for (int r = 1; r <= 25; ++r)
      if (v.RowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  // The code as the screen's update walk asks for it again after a refusal,
  // until one no other vendor has.
  std::string FreshCode() { return "Z" + std::to_string(10 + fresh_++); }

  int fresh_ = 0;
};

TEST_P(VendorPair, EveryAddTakesItsOwnSlotAndKeepsWhatWasTyped) {
  const testkit::FuzzSite site;
  ASSERT_EQ(site.error(), "");
  const std::vector<Record> before = Vendors(site);
  std::mt19937 random(GetParam());
  Side sides[2] = {Side(SiteTerminal(site.dir(), "A")), Side(SiteTerminal(site.dir(), "B"))};
  for (Side& s : sides) Open(s);
  int own_ = 0;
  std::map<int, std::pair<std::string, std::string>> saved;  // slot -> name, code
  std::set<int> slots;
  int added = 0, refused = 0, kills = 0, together = 0;

  // F1 in the rest of the walk: saved, or the code given meanwhile elsewhere
  // refused and asked for again.
  const auto save = [&](Side& s, bool taken) {
    if (taken) {
      ++refused;
      Dismiss(s);
      s.code = FreshCode();
      s.term.Send(s.code);
    }
    ASSERT_TRUE(s.term.WaitText("[A]dd")) << s.term.Text();
    saved[s.slot] = {s.name, s.code};
    s.at = Side::kMenu;
  };

  for (int step = 0; step < kSteps; ++step) {
    // A terminal ready to save mostly waits for the other to be ready too,
    // so that the two saves meet.
    int pick = static_cast<int>(random() % 2);
    if (sides[pick].at == Side::kRest && sides[1 - pick].at != Side::kRest && random() % 10 < 7) pick = 1 - pick;
    Side& s = sides[pick];
    Side& other = sides[1 - pick];
    if (random() % 100 < 6) {
      // Killed at any point of an add: its slot holds the vendor as saved,
      // or blanks.
      if (s.at == Side::kRest && random() % 2) s.term.Send("\x1bOP");
      s.term.Settle(static_cast<int>(random() % 10));
      s.term.Kill();
      ++kills;
      if (s.slot) {
        const Record r = Vendors(site)[static_cast<std::size_t>(s.slot - 1)];
        const bool blank = r.bytes().substr(0, 130) == std::string(130, ' ');
        const bool as_typed = r.Trimmed(vendor_f::kName) == s.name && r.Trimmed(vendor_f::kCode) == s.code;
        // Saved with the code refused, killed while the pop-up said so.
        const bool without_code = r.Trimmed(vendor_f::kName) == s.name && r.Trimmed(vendor_f::kCode).empty();
        if (saved.count(s.slot) == 0) {
          EXPECT_TRUE(blank || (s.at == Side::kRest && (as_typed || without_code))) << s.slot << "\n" << r.bytes();
        }
        if (as_typed && s.at == Side::kRest) saved[s.slot] = {s.name, s.code};
      }
      s.slot = 0;
      Open(s);
      continue;
    }
    switch (s.at) {
      case Side::kMenu: {
        // The slot after the last record at this moment.
        const int slot = static_cast<int>(Vendors(site).size()) + 1;
        s.term.Send("a");
        ASSERT_TRUE(s.term.WaitFor([&](const VtScreen& v) {
          return v.RowText(3).find("[Vendor number " + std::string(slot < 10 ? "  " : " ") + std::to_string(slot) + "]") !=
                     std::string::npos &&
                 CursorAt(v, 4);
        })) << slot << "\n" << s.term.Text();
        EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " taken twice";
        s.slot = slot;
        s.name = s.term.name() + " VENDOR " + std::to_string(++added);
        s.at = Side::kName;
        break;
      }
      case Side::kName:
        s.term.Send(s.name + "\r");
        ASSERT_TRUE(s.term.WaitFor([](const VtScreen& v) { return CursorAt(v, 5); })) << s.term.Text();
        s.at = Side::kCode;
        break;
      case Side::kCode: {
        // Mostly the code the other terminal has typed (the refusal each
        // pop-up's tune makes slow is what is looked at), else one of its own
        // or one another vendor has.
        const int pick = static_cast<int>(random() % 10);
        s.code = pick < 5 && other.at == Side::kRest ? other.code : pick < 9 ? "Q" + std::to_string(10 + ++own_) : "SYS";
        const bool taken = TakenElsewhere(site, s.slot, s.code);
        s.term.Send(s.code);  // three characters end the field
        if (taken) {
          ++refused;
          Dismiss(s);
          break;
        }
        ASSERT_TRUE(s.term.WaitFor([](const VtScreen& v) { return CursorAt(v, 6); })) << s.term.Text();
        s.at = Side::kRest;
        break;
      }
      case Side::kRest:
        if (other.at == Side::kRest && random() % 10 < 7) {
          // Both save at once: with one code, one of them is refused.
          ++together;
          const bool same = SameVendorCode(s.code, other.code);
          const bool s_taken = TakenElsewhere(site, s.slot, s.code);
          const bool o_taken = TakenElsewhere(site, other.slot, other.code);
          s.term.Send("\x1bOP");
          other.term.Send("\x1bOP");
          const auto ended = [](const VtScreen& v) { return Contains(v, "[A]dd") || Contains(v, kDuplicate); };
          ASSERT_TRUE(s.term.WaitFor(ended)) << s.term.Text();
          ASSERT_TRUE(other.term.WaitFor(ended)) << other.term.Text();
          const bool s_refused = s.term.Shows(kDuplicate), o_refused = other.term.Shows(kDuplicate);
          if (same && !s_taken && !o_taken) {
            EXPECT_NE(s_refused, o_refused) << "one code saved at both terminals";
          } else {
            EXPECT_EQ(s_refused, s_taken);
            EXPECT_EQ(o_refused, o_taken);
          }
          save(s, s_refused);
          save(other, o_refused);
          break;
        }
        {
          const bool taken = TakenElsewhere(site, s.slot, s.code);
          s.term.Send("\x1bOP");
          save(s, taken);
        }
        break;
    }
  }
  for (Side& s : sides) s.term.Kill();

  // The vendors there before are as they were; every vendor saved is in its
  // slot as typed; the codes of the file are unique; the file is whole.
  const std::vector<Record> after = Vendors(site);
  EXPECT_EQ(std::filesystem::file_size(site.data() + "QXDVEND") % 160, 0u);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].bytes(), before[i].bytes()) << i + 1;
  for (const auto& [slot, vendor] : saved) {
    const Record& r = after[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(r.Trimmed(vendor_f::kName), vendor.first) << slot;
    EXPECT_EQ(r.Trimmed(vendor_f::kCode), vendor.second) << slot;
  }
  std::set<std::string> seen;
  for (const Record& r : after) {
    if (!r.Trimmed(vendor_f::kCode).empty()) {
      EXPECT_TRUE(seen.insert(r.Text(vendor_f::kCode)).second) << r.Text(vendor_f::kCode);
    }
  }
  RecordProperty("adds", std::to_string(saved.size()) + " saved, " + std::to_string(refused) + " codes refused, " +
                             std::to_string(together) + " saved at once, " + std::to_string(kills) + " kills");
}

INSTANTIATE_TEST_SUITE_P(Seeds, VendorPair, ::testing::Values(4021u, 4022u, 4023u));

}  // namespace
}  // namespace qx
