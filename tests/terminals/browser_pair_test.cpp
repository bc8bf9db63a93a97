// Two terminals editing the same records in the record browser (QX0501 over
// the inventory through the posting template INVPST1): transfers typed into
// the first items in turn, by a seeded schedule that also sends both
// terminals' entries at once and kills either side in the middle of an
// entry. What each entry does is known before it is typed, from what that
// terminal's screen shows and what the file holds: it is stored, or (where
// the other terminal changed the cell after this one showed it) refused with
// the cell showing the other's value. Nothing typed and acknowledged is ever
// overwritten by a terminal that had not seen it, and the rest of the file
// stays as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/fuzz.h"
#include "support/site_terminal.h"

namespace qx {
namespace {

using testkit::SiteTerminal;
using testkit::VtScreen;

constexpr int kItems = 5;  // the cells of TRANS IN the schedule uses
constexpr int kSteps = 24;

std::string InventoryPath(const testkit::FuzzSite& site) { return site.data() + "QXDINVT.001"; }

float OnDisk(const testkit::FuzzSite& site, int item) {
  return RecordFile::OpenExistingReadOnly(InventoryPath(site), InventoryLayout())
      .Read(item)
      .Single(inventory_f::kTransInPost);
}

// The TRANS IN cell of the item at position `row` as the screen shows it:
// the first figure after the unit (column 26); -1 when it shows no figure
// through the mask (an entry being typed shows the field's fill dots).
float Shown(const VtScreen& s, int row) {
  const std::string line = s.RowText(row + 2);
  char unit[8] = {}, in[16] = {};
  if (line.size() < 26 || std::sscanf(line.c_str() + 25, "%7s %15s", unit, in) != 2) return -1;
  const std::string figure = in;
  const std::size_t point = figure.find('.');
  if (point == std::string::npos || figure.size() != point + 3 || figure.find_first_not_of("-0123456789.") != std::string::npos ||
      figure.find('.', point + 1) != std::string::npos)
    return -1;
  return std::stof(figure);
}

struct Side {
  explicit Side(SiteTerminal t) : term(std::move(t)) {}
  SiteTerminal term;
  int row = 1;  // the cursor's item
};

// What one entry of `v` at a cell showing `shown` does to a cell holding
// `disk`: stored, or refused with the cell showing the disk's value.
bool Refused(float disk, float shown, float v) { return disk != shown && disk != v; }

class BrowserPair : public ::testing::TestWithParam<unsigned> {
 protected:
  void Open(Side& s) {
    s.term.Start("QX0501", {"CallerMode=1", "TemplateName=INVPST1"});
    ASSERT_TRUE(s.term.WaitFor([](const VtScreen& v) { return v.RowText(24).find("Template [INVPST1]") != std::string::npos && v.Row() == 3; }))
        << s.term.Text();
    s.row = 1;
  }
  // Waits for the end of an entry of v at the side's row: the cursor one item
  // down (stored) or the cell changed to another value than v (refused).
  // Returns whether it was stored.
  bool AwaitEntry(Side& s, float shown, float v) {
    const int row = s.row;
    const bool ended = s.term.WaitFor([&](const VtScreen& scr) {
      const float now = Shown(scr, row);
      return (scr.Row() == row + 3 && now == v) || (now >= 0 && now != shown && now != v);
    });
    EXPECT_TRUE(ended) << s.term.name() << " row " << row << " value " << v << "\n" << s.term.Text();
    const bool stored = s.term.screen().Row() == row + 3;
    if (stored) {
      ++s.row;
    } else {
      EXPECT_NE(s.term.Row(21).find("Changed at another terminal meanwhile"), std::string::npos) << s.term.Text();
    }
    return stored;
  }
};

TEST_P(BrowserPair, NoEntryIsLostOrWrittenOverUnseen) {
  const testkit::FuzzSite site;
  ASSERT_EQ(site.error(), "");
  const std::string original = testkit::TempDir::Read(InventoryPath(site));
  std::mt19937 random(GetParam());
  Side sides[2] = {Side(SiteTerminal(site.dir(), "A")), Side(SiteTerminal(site.dir(), "B"))};
  for (Side& s : sides) Open(s);
  int next_value = 11;
  int stored = 0, refused = 0, kills = 0, overlaps = 0;

  for (int step = 0; step < kSteps; ++step) {
    const int roll = static_cast<int>(random() % 100);
    Side& s = sides[random() % 2];
    Side& other = &s == &sides[0] ? sides[1] : sides[0];
    if (roll < 8) {
      // Killed in the middle of an entry: the entry is in the file as typed
      // or not at all.
      const float before = OnDisk(site, s.row), v = static_cast<float>(next_value++);
      const bool may_store = !Refused(before, Shown(s.term.screen(), s.row), v);
      s.term.Send(std::to_string(static_cast<int>(v)) + "\r");
      s.term.Settle(static_cast<int>(random() % 15));
      s.term.Kill();
      const float after = OnDisk(site, s.row);
      EXPECT_TRUE(after == before || (may_store && after == v)) << after;
      ++kills;
      Open(s);
      continue;
    }
    if (roll < 22 && s.row > 1) {  // back one item (Backspace on an empty cell)
      s.term.Send("\x7f");
      const int row = s.row;
      EXPECT_TRUE(s.term.WaitFor([&](const VtScreen& v) { return v.Row() == row + 1; })) << s.term.Text();
      --s.row;
      continue;
    }
    if (s.row >= kItems) {
      s.term.Send("\x7f");
      const int row = s.row;
      EXPECT_TRUE(s.term.WaitFor([&](const VtScreen& v) { return v.Row() == row + 1; })) << s.term.Text();
      --s.row;
      continue;
    }
    if (roll < 35) {  // on one item, without an entry: the cell is shown again
      s.term.Send("\r");
      const int row = s.row;
      EXPECT_TRUE(s.term.WaitFor([&](const VtScreen& v) { return v.Row() == row + 3; })) << s.term.Text();
      ++s.row;
      EXPECT_EQ(Shown(s.term.screen(), row), OnDisk(site, row));
      continue;
    }
    if (roll < 60 && other.row < kItems) {
      // Both terminals' entries sent at once: whichever is stored first, the
      // outcome is that of one order or the other.
      ++overlaps;
      const float va = static_cast<float>(next_value++), vb = static_cast<float>(next_value++);
      const int ra = s.row, rb = other.row;
      const float sa = Shown(s.term.screen(), ra), sb = Shown(other.term.screen(), rb);
      const float da = OnDisk(site, ra), db = OnDisk(site, rb);
      s.term.Send(std::to_string(static_cast<int>(va)) + "\r");
      other.term.Send(std::to_string(static_cast<int>(vb)) + "\r");
      const bool a_stored = AwaitEntry(s, sa, va);
      const bool b_stored = AwaitEntry(other, sb, vb);
      stored += a_stored + b_stored;
      refused += !a_stored + !b_stored;
      if (ra != rb) {
        EXPECT_EQ(a_stored, !Refused(da, sa, va));
        EXPECT_EQ(b_stored, !Refused(db, sb, vb));
        EXPECT_EQ(OnDisk(site, ra), a_stored ? va : da);
        EXPECT_EQ(OnDisk(site, rb), b_stored ? vb : db);
        continue;
      }
      // One cell: A then B, or B then A.
      const auto order = [&](float s1, float v1, float s2, float v2, bool& first, bool& second) {
        first = !Refused(da, s1, v1);
        const float d1 = first ? v1 : da;
        second = !Refused(d1, s2, v2);
        return second ? v2 : d1;
      };
      bool ab1, ab2, ba1, ba2;
      const float ab = order(sa, va, sb, vb, ab1, ab2), ba = order(sb, vb, sa, va, ba1, ba2);
      const float now = OnDisk(site, ra);
      const bool as_ab = ab1 == a_stored && ab2 == b_stored && ab == now;
      const bool as_ba = ba1 == b_stored && ba2 == a_stored && ba == now;
      EXPECT_TRUE(as_ab || as_ba) << "A " << sa << "->" << va << (a_stored ? " stored" : " refused") << ", B " << sb
                                  << "->" << vb << (b_stored ? " stored" : " refused") << ", file " << da << "->"
                                  << now;
      continue;
    }
    // One entry.
    const float v = static_cast<float>(next_value++);
    const int row = s.row;
    const float shown = Shown(s.term.screen(), row), disk = OnDisk(site, row);
    s.term.Send(std::to_string(static_cast<int>(v)) + "\r");
    const bool was_stored = AwaitEntry(s, shown, v);
    EXPECT_EQ(was_stored, !Refused(disk, shown, v)) << "shown " << shown << " file " << disk << " typed " << v;
    EXPECT_EQ(OnDisk(site, row), was_stored ? v : disk);
    if (!was_stored) {
      EXPECT_EQ(Shown(s.term.screen(), row), disk);
    }
    stored += was_stored;
    refused += !was_stored;
  }
  for (Side& s : sides) s.term.Kill();

  // The file is whole and nothing but the cells typed into has changed.
  const std::string now = testkit::TempDir::Read(InventoryPath(site));
  ASSERT_EQ(now.size(), original.size());
  EXPECT_FALSE(std::filesystem::exists(site.data() + "QXDJRNL"));
  const FieldDef& in = *InventoryLayout().Field(inventory_f::kTransInPost);
  for (std::size_t n = 0; n * 380 < now.size(); ++n) {
    std::string a = original.substr(n * 380, 380), b = now.substr(n * 380, 380);
    if (n < kItems) {
      a.replace(static_cast<std::size_t>(in.offset), 4, 4, ' ');
      b.replace(static_cast<std::size_t>(in.offset), 4, 4, ' ');
    }
    EXPECT_EQ(a, b) << "record " << n + 1;
  }
  RecordProperty("entries", std::to_string(stored) + " stored, " + std::to_string(refused) + " refused, " +
                                std::to_string(overlaps) + " at once, " + std::to_string(kills) + " kills");
}

INSTANTIATE_TEST_SUITE_P(Seeds, BrowserPair, ::testing::Values(2101u, 2102u, 2103u));

}  // namespace
}  // namespace qx
