// The payroll transfer at one terminal while an employee is edited at the
// other (QX0500 both), in a seeded order with kills of either side in the
// middle of their updates. The transfer folds a deduction into a BAR and a
// WAI employee and marks it, so that a transfer run again in the period takes
// its earlier amount back first; the edit changes the BAR employee's name and
// its fixed deduction 2, the field the transfer changes too. After each step
// the employee is what the two terminals' acknowledged updates, in their
// order, make of it: an edit never writes back what it showed over what the
// transfer changed meanwhile (it is refused and says so), no deduction is
// added twice, a killed transfer is all there or not at all, and the
// transfer file is whole.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "programs/qx0500/employee_fields.h"
#include "support/fuzz.h"
#include "support/site_terminal.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
namespace f = qx0500::pay_f;
using testkit::SiteTerminal;
using testkit::VtScreen;

constexpr int kSteps = 24;
constexpr int kBar = 2, kWai = 4;  // the flagged employees

std::string PayPath(const testkit::FuzzSite& site) { return site.data() + "QXDPAY.001"; }
Record Employee(const testkit::FuzzSite& site, int n) {
  return RecordFile::OpenExistingReadOnly(PayPath(site), EmployeeLayout()).Read(n);
}

// The BAR employee as the updates of both terminals leave it.
struct Model {
  std::string name;
  double fixed2 = 0;
  bool marked = false;
  double added = 0, left = 0;
  double amount = 0;  // what the transfer deducts

  // One transfer: what an earlier one added is taken back while the field
  // still holds what it left.
  void Transfer() {
    double base = fixed2;
    if (marked && std::fabs(base - left) < 0.005) base -= added;
    fixed2 = static_cast<float>(base + amount);
    added = amount;
    left = fixed2;
    marked = true;
  }
};

bool Near(double a, double b) { return std::fabs(a - b) < 0.005; }

class PayrollPair : public ::testing::TestWithParam<unsigned> {
 protected:
  // The transfer of the current store, to its end (the main menu after it)
  // or killed after `kill_ms`.
  void Transfer(SiteTerminal& t, int kill_ms = -1) {
    t.Start("QX0500", {"CallerMode=3"});
    ASSERT_TRUE(t.WaitText("Current Store")) << t.Text();
    t.Send("\r");
    if (kill_ms >= 0) {
      t.Settle(kill_ms);
      t.Kill();
      return;
    }
    ASSERT_TRUE(t.WaitText("Back-office main menu")) << t.Text();
    t.Kill();
  }
};

TEST_P(PayrollPair, AnEditNeverUndoesTheTransferNorATransferTheEdit) {
  const testkit::FuzzSite site;
  ASSERT_EQ(site.error(), "");
  {
    RecordFile pay = RecordFile::Open(PayPath(site), EmployeeLayout());
    Record bar = pay.Read(kBar);
    bar.SetText(f::kFlags, "1BAR");
    bar.SetSingle(f::kMiscTotal4, 0.5);  // a deduction of 0.50 an hour of rate 1
    bar.SetSingle(f::kFixed2, 3);
    pay.Write(kBar, bar);
    Record wai = pay.Read(kWai);
    wai.SetText(f::kFlags, "WAI");
    wai.SetSingle(f::kTips, 80);
    wai.SetSingle(f::kMiscTotal3, 10);  // 10 % of the tips
    pay.Write(kWai, wai);
  }
  const std::string original = testkit::TempDir::Read(PayPath(site));
  const Record bar0 = Employee(site, kBar), wai0 = Employee(site, kWai);
  Model model;
  model.name = bar0.Trimmed(f::kName);
  model.fixed2 = bar0.Single(f::kFixed2);
  model.amount = -((bar0.Single(f::kRegular1) + 1.5 * bar0.Single(f::kOvertime1)) * 0.5);
  int transfers = 0;

  std::mt19937 random(GetParam());
  SiteTerminal transfer(site.dir(), "T"), edit(site.dir(), "E");
  enum { kIdle, kName, kFixed2 } editing = kIdle;
  Model shown;  // what the edit showed when its update began
  int refused = 0, kills = 0;
  const auto open_edit = [&] {
    edit.Start("QX0500", {"CallerMode=1"});
    ASSERT_TRUE(edit.WaitText("[U]pdate")) << edit.Text();
    edit.Send("n");
    ASSERT_TRUE(edit.WaitText("[Employee number    2]")) << edit.Text();
    editing = kIdle;
  };
  open_edit();
  const auto cursor = [&](int row) {
    return edit.WaitFor([row](const VtScreen& v) { return v.Row() == row && v.Col() == 20; });
  };

  for (int step = 0; step < kSteps; ++step) {
    // A transfer comes more often in the middle of an edit, where it makes
    // what the edit shows out of date.
    const int roll = static_cast<int>(random() % 100);
    if (roll < (editing == kIdle ? 30 : 55)) {
      const bool killed = roll < 10;
      Transfer(transfer, killed ? static_cast<int>(random() % 40) : -1);
      if (killed) {
        // A program's start rolls back what the kill left unfinished.
        ++kills;
        RecoverUpdates(site.data(), "", {site.dir() + "/payroll/"});
        const Record now = Employee(site, kBar);
        Model done = model;
        done.Transfer();
        const bool applied = Near(now.Single(f::kFixed2), done.fixed2) && !Near(done.fixed2, model.fixed2);
        if (applied) model = done, ++transfers;
        EXPECT_TRUE(applied || Near(now.Single(f::kFixed2), model.fixed2)) << now.Single(f::kFixed2);
      } else {
        model.Transfer();
        ++transfers;
      }
      EXPECT_TRUE(Near(Employee(site, kBar).Single(f::kFixed2), model.fixed2))
          << Employee(site, kBar).Single(f::kFixed2) << " " << model.fixed2;
      continue;
    }
    if (editing == kIdle) {
      // U: the update walk begins on the employee as it is now.
      edit.Send("u");
      ASSERT_TRUE(cursor(4)) << edit.Text();
      shown = model;
      if (random() % 2) {
        edit.Send("\r\r");
        ASSERT_TRUE(cursor(6)) << edit.Text();
        editing = kName;
      } else {
        edit.Send(std::string(13, '\r'));
        ASSERT_TRUE(cursor(17)) << edit.Text();
        editing = kFixed2;
      }
      continue;
    }
    if (roll < 62) {
      // Killed in the walk, or as F1 writes: the entry is there as typed or not at all.
      const std::string name = "EDITED " + std::to_string(step);
      edit.Send(editing == kName ? name + "\r\x1bOP" : "\x1bOP");
      edit.Settle(static_cast<int>(random() % 20));
      edit.Kill();
      ++kills;
      const Record now = Employee(site, kBar);
      if (editing == kName && now.Trimmed(f::kName) == name) model.name = name;
      EXPECT_EQ(now.Trimmed(f::kName), model.name);
      EXPECT_TRUE(Near(now.Single(f::kFixed2), model.fixed2));
      open_edit();
      continue;
    }
    // The entry and F1 in the next field: the walk writes the employee.
    if (editing == kName) {
      const std::string name = "EDITED " + std::to_string(step);
      edit.Send(name + "\r\x1bOP");
      model.name = name;  // only this terminal changes names
    } else {
      const int x = 10 + static_cast<int>(random() % 80);
      edit.Send(std::to_string(x) + "\r\x1bOP");
      // Stored while the field holds what the walk showed; else the
      // transfer's figure stays and the command line says so.
      if (Near(model.fixed2, shown.fixed2)) {
        model.fixed2 = x;
      } else if (!Near(model.fixed2, x)) {
        ++refused;
        ASSERT_TRUE(edit.WaitText("Changed at another terminal meanwhile")) << edit.Text();
      }
    }
    // The walk is over: the cursor waits at the command line again (or
    // after the notice under it).
    ASSERT_TRUE(edit.WaitFor([](const VtScreen& v) { return v.Row() == 21 || v.Row() == 22; })) << edit.Text();
    editing = kIdle;
    const Record now = Employee(site, kBar);
    EXPECT_EQ(now.Trimmed(f::kName), model.name);
    EXPECT_TRUE(Near(now.Single(f::kFixed2), model.fixed2)) << now.Single(f::kFixed2) << " " << model.fixed2;
  }
  edit.Kill();
  RecoverUpdates(site.data(), "", {site.dir() + "/payroll/"});

  // The WAI employee has its deduction once however many transfers ran; the
  // other employees are as they were; the transfer file is whole.
  const std::string now = testkit::TempDir::Read(PayPath(site));
  ASSERT_EQ(now.size(), original.size());
  for (std::size_t n = 1; n * 256 <= now.size(); ++n) {
    if (static_cast<int>(n) == kBar || static_cast<int>(n) == kWai) continue;
    EXPECT_EQ(now.substr((n - 1) * 256, 256), original.substr((n - 1) * 256, 256)) << "employee " << n;
  }
  const Record wai = Employee(site, kWai);
  EXPECT_TRUE(Near(wai.Single(f::kDeduction), wai0.Single(f::kDeduction) + (transfers ? 8 : 0))) << wai.Single(f::kDeduction);
  int files = 0;
  for (const auto& e : fs::directory_iterator(site.dir() + "/payroll")) {
    if (e.path().filename().string().rfind("PADQXS.", 0) != 0) continue;
    ++files;
    EXPECT_EQ(fs::file_size(e.path()) % 256, 0u);
    EXPECT_GT(fs::file_size(e.path()), 0u);
  }
  EXPECT_EQ(files > 0, transfers > 0);
  EXPECT_FALSE(fs::exists(site.data() + "QXDJRNL"));
  RecordProperty("updates", std::to_string(transfers) + " transfers, " + std::to_string(refused) +
                                " edits refused, " + std::to_string(kills) + " kills");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PayrollPair, ::testing::Values(5001u, 5002u, 5003u));

}  // namespace
}  // namespace qx
