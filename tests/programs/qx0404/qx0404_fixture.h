// A small site for the posting set-up: a financial calendar of 13 periods of
// four 7-day weeks, an inventory file and the program run in-process on the
// headless console with the system date pinned.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/calendar.h"
#include "common/context.h"
#include "common/frame.h"
#include "common/postdate.h"
#include "common/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0404/qx0404.h"
#include "support/temp_dir.h"

namespace qx::qx0404 {

constexpr CivilDate kFirstDay{2026, 1, 2};  // record 1 of the calendar, a Friday

class Qx0404Test : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    con_ = &InstallHeadless();
    ResetWindows();
    launcher_ = std::make_unique<TestLauncher>();
    Calendar() = {};
    ProgramContext& c = Ctx();
    c.StartedFlag = 2;
    c.DataPath = dir_.path().string() + "/";
    c.ProgramPath = c.DataPath;
    c.StoreNumber = "001";
  }
  void TearDown() override {
    launcher_.reset();
    ResetWindows();
    PinSystemDate(std::nullopt);
    std::filesystem::current_path(old_cwd_);
  }

  // The day of calendar record n (1 = kFirstDay).
  static double Day(int n) { return DayOf(kFirstDay) + n - 1; }
  static CivilDate DateOf(int n) { return DateOfDay(Day(n)); }

  // 450 records from kFirstDay; the current financial day at record
  // `current`, the system date at record `today`.
  void MakeCalendar(int current, int today, char orientation) {
    const Layout& l = CalendarLayout();
    RecordFile f = RecordFile::Open(Path("QXDFIN.001"), l);
    for (int i = 0; i < 450; ++i) {
      const int in_year = i % 364;
      Record r(l);
      std::string misc(10, ' ');
      if (i == 0) misc[1] = orientation;
      r.SetText(calendar_f::kMisc5, misc);
      r.SetText(calendar_f::kDate, YmdText(DateOfDay(Day(1) + i)));
      r.SetInt(calendar_f::kPeriod, in_year / 28 + 1);
      r.SetInt(calendar_f::kWeek, in_year / 7 + 1);
      const char* status = i >= 364 ? "Z" : i + 1 == current ? "A" : i == 363 ? "M" : i + 1 < current ? "*" : "F";
      r.SetText(calendar_f::kStatus, status);
      f.Write(i + 1, r);
    }
    PinSystemDate(DateOf(today));
  }

  // n inventory records, untouched (field 80 NOT_ENTERED); fill changes record i.
  void MakeInventory(int n, const std::function<void(Record&, int)>& fill = {}) {
    RecordFile f = RecordFile::Open(Path("QXDINVT.001"), InventoryLayout());
    for (int i = 1; i <= n; ++i) {
      Record r(InventoryLayout());
      r.SetText(inventory_f::kDescription, "ITEM " + std::to_string(i));
      r.SetSingle(inventory_f::kEndingPost, NOT_ENTERED);
      if (fill) fill(r, i);
      f.Write(i, r);
    }
  }
  Record Item(int n, const std::string& store = "001") const {
    return RecordFile::Open(Path("QXDINVT." + store), InventoryLayout()).Read(n);
  }
  void SetHeld() {
    RecordFile f = RecordFile::Open(Path("QXDMISC.001"), MiscLayout());
    Record r(MiscLayout());
    r.SetText(misc_f::kPostedFlag, "P");
    f.Write(1, r);
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  // Runs the program; the program a hand-over started, or "" when the keys
  // ran out first.
  std::string Run() {
    try {
      RunInFrame("QX0404", Main);
    } catch (const HandOver& h) {
      return h.program;
    } catch (const KeysExhausted&) {
    }
    return {};
  }

  // The typed date of calendar record n (month, day, year; in that order
  // whatever the order on screen is asked for by the caller).
  void TypeDate(int n) {
    const CivilDate d = DateOf(n);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", d.month, d.day, d.year % 100);
    con_->Type(buf);
  }

  void Keys(std::initializer_list<Key> ks) { con_->PushKeys(ks); }
  void Type(const std::string& s) { con_->Type(s); }
  std::string Row(int row) const { return con_->Text(row); }
  std::string At(int row, int col, int len) const { return con_->TextAt(row, col, len); }
  bool Shows(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (Row(r).find(text) != std::string::npos) return true;
    return false;
  }

  testkit::TempDir dir_;
  std::filesystem::path old_cwd_;
  HeadlessConsole* con_ = nullptr;
  std::unique_ptr<TestLauncher> launcher_;
};

}  // namespace qx::qx0404
