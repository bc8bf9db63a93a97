// A small site for the posting set-up: a financial calendar of 13 periods of
// four 7-day weeks, an inventory file and the program run in-process on the
// headless console with the system date pinned.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "calendar/financial_year.h"
#include "programs/qx0404/qx0404.h"
#include "support/date_keys.h"
#include "support/key_script.h"
#include "support/program_site.h"

namespace qx::qx0404 {

constexpr CivilDate kFirstDay{2026, 1, 2};  // record 1 of the calendar, a Friday

class Qx0404Test : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    Calendar() = {};
  }
  void TearDown() override {
    ProgramSite::TearDown();
    PinSystemDate(std::nullopt);
  }

  // The day of calendar record n (1 = kFirstDay).
  static double Day(int n) { return DayOf(kFirstDay) + n - 1; }
  static CivilDate DateOf(int n) { return DateOfDay(Day(n)); }

  // The site's calendar from kFirstDay (13 periods of four 7-day weeks);
  // the current financial day at record `current`, the system date at
  // record `today`.
  void MakeCalendar(int current, int today, char orientation) {
    WriteCalendar(Path("QXDFIN.001"), CalendarPlan{Day(1), Day(current), orientation});
    PinSystemDate(DateOf(today));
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

  std::string Run() { return testkit::RunUntilHandOver("QX0404", Main); }

  // The typed date of calendar record n (month, day, year; in that order
  // whatever the order on screen is asked for by the caller).
  void TypeDate(int n) {
    con_->Type(testkit::DateKeys(DateOf(n)));
  }
};

}  // namespace qx::qx0404
