// The posting session and the purchase log driven at a terminal of a demo
// site whose current financial day is yesterday (so that a posting of that
// day is posted at once, and a close-out of it is due): what the pairs of
// posting jobs in this folder share.
#pragma once
#include <cstdio>
#include <map>
#include <span>
#include <string>

#include "calendar/calendar.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "support/date_keys.h"
#include "support/fuzz.h"
#include "support/site_terminal.h"

namespace qx::testkit {

inline CivilDate Yesterday() { return DateOfDay(DayOf(SystemDate()) - 1); }

inline Record Item(const FuzzSite& site, int n) {
  return RecordFile::OpenExistingReadOnly(site.data() + "QXDINVT.001", InventoryLayout()).Read(n);
}

// Every item of the store as it is now, by record number.
inline std::map<int, Record> Items(const FuzzSite& site) {
  std::map<int, Record> items;
  const int count = RecordFile::OpenExistingReadOnly(site.data() + "QXDINVT.001", InventoryLayout()).RecordCount();
  for (int n = 1; n <= count; ++n) items.emplace(n, Item(site, n));
  return items;
}

// A same-day posting of earlier, held in the records: TRANS IN `figure` on
// each of `held`, and the store's day marked posted.
inline void HoldSameDayPosting(const FuzzSite& site, std::span<const int> held, float figure) {
  RecordFile inv = RecordFile::Open(site.data() + "QXDINVT.001", InventoryLayout());
  for (int n : held) {
    Record r = inv.Read(n);
    r.SetSingle(inventory_f::kTransInPost, figure);
    inv.Write(n, r);
  }
  RecordFile misc = RecordFile::Open(site.data() + "QXDMISC.001", MiscLayout());
  Record m = misc.Read(1);
  m.SetText(misc_f::kPostedFlag, "P");
  misc.Write(1, m);
}

// The terminal killed, and what it left unfinished rolled back as the next
// program's start would (an update caught in its commit is undone then):
// what the files hold afterwards is what every terminal finds.
inline void KillTerminal(SiteTerminal& t, const FuzzSite& site) {
  t.Kill();
  RecoverUpdates(site.data(), "", {site.dir() + "/payroll/"});
}

inline constexpr const char* kF1 = "\x1bOP";
inline constexpr const char* kMenu = "Back-office main menu";
inline constexpr const char* kRunMenu = "Post to Inventory";

// What "4" (inventory posting) at the main menu came to.
enum class Opened {
  kScreen,     // the posting screen of a new session, on the first TRANS IN cell
  kElsewhere,  // told the store's session is open at another terminal
  kLeft,       // offered the session another terminal left
};

// The main menu of a fresh terminal and "4"; a new session set up for `day`
// (its check marks taken as offered) ends on the posting screen INVPST2 with
// the cursor on the first item's TRANS IN.
inline Opened OpenPosting(SiteTerminal& t, CivilDate day) {
  t.Start("QX0000");
  if (!t.WaitText(kMenu)) ADD_FAILURE() << t.Text();
  t.Send("4");
  const bool shown = t.WaitFor([](const VtScreen& s) {
    for (int r = 1; r <= 25; ++r) {
      const std::string row = s.RowText(r);
      if (row.find("Enter posting date desired") != std::string::npos || row.find("is open at another") != std::string::npos ||
          row.find("was left unfinished") != std::string::npos)
        return true;
    }
    return false;
  });
  if (!shown) ADD_FAILURE() << t.Text();
  if (t.Shows("is open at another")) return Opened::kElsewhere;
  if (t.Shows("was left unfinished")) return Opened::kLeft;
  t.Send(DateKeys(day));
  if (!t.WaitText("Check marks")) ADD_FAILURE() << t.Text();
  t.Send("\r");
  if (!t.WaitText("Template [INVPST2]")) ADD_FAILURE() << t.Text();
  t.Send("\t");
  if (!t.WaitFor([](const VtScreen& s) { return s.Row() == 3 && s.Col() == 43; })) ADD_FAILURE() << t.Text();
  return Opened::kScreen;
}

// The item on the posting screen's line `row` (1 = the first line).
inline int ItemOnLine(const SiteTerminal& t, int row) {
  int n = 0;
  return std::sscanf(t.Row(row + 2).c_str(), "%d", &n) == 1 ? n : 0;
}

// From the posting screen: F1, then "Post to Inventory" at the run's menu.
// False when the run's menu did not show.
inline bool StartPostingRun(SiteTerminal& t) {
  t.Send(kF1);
  const bool shown = t.WaitText(kRunMenu);
  t.Send("\x1b[B\x1b[B\r");
  return shown;
}

// The posting run, to the main menu after the reports.
inline void PostSession(SiteTerminal& t) {
  if (!StartPostingRun(t)) ADD_FAILURE() << t.Text();
  if (!t.WaitText(kMenu, 15)) ADD_FAILURE() << t.Text();
}

// After a kill in a posting run: the figures typed (`pending`, by item) are
// all cleared from the records, the posting there whole, or none is. True
// when they were posted.
inline bool PostedWholeOrNotAtAll(const FuzzSite& site, const std::map<int, float>& pending) {
  int cleared = 0;
  for (const auto& [item, v] : pending) cleared += Item(site, item).Single(inventory_f::kTransInPost) == 0;
  EXPECT_TRUE(cleared == 0 || cleared == static_cast<int>(pending.size())) << cleared << " of " << pending.size();
  return cleared > 0;
}

// The offer of a left session taken ("Continue"), and the session posted:
// the run's menu, or (a run killed after its posting was durable) the
// reports printed and the main menu at once.
inline void ContinueAndPost(SiteTerminal& t) {
  t.Send("\r");
  if (!t.WaitFor([](const VtScreen& s) {
        for (int r = 1; r <= 25; ++r)
          if (s.RowText(r).find(kRunMenu) != std::string::npos || s.RowText(r).find(kMenu) != std::string::npos)
            return true;
        return false;
      }, 15))
    ADD_FAILURE() << t.Text();
  if (t.Shows(kRunMenu)) {
    t.Send("\x1b[B\x1b[B\r");
    if (!t.WaitText(kMenu, 15)) ADD_FAILURE() << t.Text();
  }
}

}  // namespace qx::testkit
