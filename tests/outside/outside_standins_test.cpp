#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "demo_site.h"
#include "outside/qx0102a/hand_back.h"
#include "outside/qx0204/order_review.h"
#include "outside/qx0close/closing.h"
#include "outside/qx0int/hand_back.h"
#include "calendar/postdate.h"
#include "platform/headless.h"
#include "calendar/closings.h"
#include "calendar/financial_year.h"
#include "site/calendar_check.h"

namespace qx {
namespace {

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(site_.error(), ""); }
  void TearDown() override { PinSystemDate(std::nullopt); }

  // Runs a stand-in's body with the site's context; the program it starts.
  TestLauncher::Launch Run(void (*body)(), std::initializer_list<Key> ks,
                           void (*adjust)(ProgramContext&) = nullptr) {
    HeadlessConsole& con = InstallHeadless();
    con.PushKeys(ks);
    TestLauncher launcher;
    Ctx() = site_.Context();
    if (adjust) adjust(Ctx());
    EXPECT_THROW(body(), HandOver);
    EXPECT_EQ(con.PendingKeys(), 0u);
    return launcher.launches().empty() ? TestLauncher::Launch{} : launcher.last();
  }

  DemoSite site_;
};

TEST_F(StandInTest, HandBackToReturnProgram) {
  struct Case {
    void (*body)();
    const char* return_program;
    const char* next;
  };
  const Case cases[] = {
      {qx0int::Main, "", "QX0000"},          {qx0int::Main, "QX0000", "QX0000"},
      {qx0int::Main, "QX0204", "QX0204"},    {qx0int::Main, "qx0int", "QX0000"},
      {qx0102a::Main, "", "QX0000"},         {qx0102a::Main, "QX0102A", "QX0000"},
  };
  for (const auto& c : cases) {
    static std::string rp;
    rp = c.return_program;
    const auto launch = Run(c.body, {}, [](ProgramContext& ctx) { ctx.ReturnProgram = rp; });
    EXPECT_EQ(launch.program, c.next) << c.return_program;
  }
}

TEST_F(StandInTest, OrderReviewStartsTheReview) {
  const auto launch = Run(qx0204::Main, {'S', 'Y', 'S', keys::Enter});
  EXPECT_EQ(launch.program, "QX0502");
  EXPECT_EQ(launch.context.Operation, "*ORDER SYS");
  EXPECT_EQ(launch.context.Operation.substr(launch.context.Operation.size() - 3), "SYS");
  EXPECT_EQ(launch.context.ReturnProgram, "QX0204");
  EXPECT_EQ(launch.context.TemplateName, "ORDER");
}

TEST_F(StandInTest, OrderReviewTakesACodeShorterThanItsPlaces) {
  // A two-character code, stored blank-padded in the vendor file and the
  // items: typed as "AB" it is found and reaches the review padded.
  {
    RecordFile vendors = RecordFile::Open(site_.data() + "QXDVEND", VendorLayout());
    Record v = vendors.Read(1);
    v.SetText(vendor_f::kCode, "AB");
    vendors.Write(1, v);
    RecordFile inv = RecordFile::Open(site_.data() + "QXDINVT.001", InventoryLayout());
    Record r = inv.Read(1);
    r.SetText(inventory_f::kVendorCode1, "AB");
    inv.Write(1, r);
  }
  const auto launch = Run(qx0204::Main, {'A', 'B', keys::Enter});
  EXPECT_EQ(launch.program, "QX0502");
  EXPECT_EQ(launch.context.Operation, "*ORDER AB ");
}

TEST_F(StandInTest, OrderReviewRefusesVendorsWithoutItems) {
  // ZZZ is no vendor; ECO is one, but the pop-up for it would be a second
  // Esc: make it a vendor without items by renaming its items' codes.
  {
    RecordFile inv = RecordFile::Open(site_.data() + "QXDINVT.001", InventoryLayout());
    for (int n = 1; n <= inv.RecordCount(); ++n) {
      Record r = inv.Read(n);
      if (r.Trimmed(2) == "ECO") {
        r.SetText(2, "");
        inv.Write(n, r);
      }
    }
  }
  HeadlessConsole& con = InstallHeadless();
  con.PushKeys({'Z', 'Z', 'Z', keys::Enter, keys::Esc, 'E', 'C', 'O', keys::Enter, keys::Esc, keys::F1});
  TestLauncher launcher;
  Ctx() = site_.Context();
  EXPECT_THROW(qx0204::Main(), HandOver);
  EXPECT_EQ(launcher.last().program, "QX0000");  // F1 leaves for the menu
  EXPECT_EQ(con.tones().size(), 14u);           // two error pop-ups
}

TEST_F(StandInTest, OrderReviewWithoutTheReviewProgram) {
  std::filesystem::remove(site_.programs() + "QX0502");
  HeadlessConsole& con = InstallHeadless();
  con.PushKeys({'S', 'Y', 'S', keys::Enter});
  con.on_empty = [](HeadlessConsole& h) {
    EXPECT_NE(h.Dump().find("QX0502 is not part of the build yet"), std::string::npos);
    h.PushKey(keys::F1);
    h.on_empty = nullptr;
  };
  TestLauncher launcher;
  Ctx() = site_.Context();
  EXPECT_THROW(qx0204::Main(), HandOver);
  EXPECT_EQ(launcher.last().program, "QX0000");
}

TEST_F(StandInTest, OrderReviewedReturn) {
  HeadlessConsole& con = InstallHeadless();
  con.on_empty = [](HeadlessConsole& h) {
    EXPECT_NE(h.Dump().find("ORDER REVIEWED"), std::string::npos);
    h.PushKey(keys::F1);
    h.on_empty = nullptr;
  };
  TestLauncher launcher;
  Ctx() = site_.Context();
  Ctx().Operation = "ORDER REVIEWED";
  Ctx().TemplateName = "ORDER";
  Ctx().ReturnProgram = "QX0204";
  EXPECT_THROW(qx0204::Main(), HandOver);
  EXPECT_EQ(launcher.last().program, "QX0000");
  EXPECT_EQ(launcher.last().context.Operation, "");
  EXPECT_EQ(launcher.last().context.ReturnProgram, "QX0000");
}

TEST_F(StandInTest, CloseOutAdvancesTheDayAndRollsTheFigures) {
  const std::string inv_path = site_.data() + "QXDINVT.001";
  const std::string cal_path = site_.data() + "QXDFIN.001";
  {
    RecordFile inv = RecordFile::Open(inv_path, InventoryLayout());
    Record r = inv.Read(1);
    r.SetSingle(36, 12);  // counted at the end of the day
    r.SetSingle(38, 3);   // transferred in
    r.SetSingle(45, 30);  // end of the week so far
    r.SetSingle(47, 5);
    inv.Write(1, r);
  }
  // 10 June 2026 is a Wednesday; store 001's weeks end on Thursday.
  PinSystemDate(CivilDate{2026, 6, 12});
  auto launch = Run(qx0close::Main, {'x'}, [](ProgramContext& c) { c.PostingArgs[1] = "SYNC"; });
  EXPECT_EQ(launch.program, "QX0000");
  EXPECT_EQ(launch.context.PostingArgs[1], "");
  EXPECT_EQ(ReadCalendarPlan(cal_path).current_day, DAYNUM(2026, 6, 11));
  Record r = RecordFile::Open(inv_path, InventoryLayout()).Read(1);
  EXPECT_EQ(r.Single(35), 12);
  EXPECT_EQ(r.Single(36), 0);
  EXPECT_EQ(r.Single(38), 0);
  EXPECT_EQ(r.Single(47), 5);  // the week goes on

  launch = Run(qx0close::Main, {'x'});  // Thursday: the day and the week
  EXPECT_EQ(ReadCalendarPlan(cal_path).current_day, DAYNUM(2026, 6, 12));
  r = RecordFile::Open(inv_path, InventoryLayout()).Read(1);
  EXPECT_EQ(r.Single(63), 30);  // previous week's ending
  EXPECT_EQ(r.Single(65), 5);
  EXPECT_EQ(r.Single(44), 30);  // the new week begins where the old one ended
  EXPECT_EQ(r.Single(47), 0);

  launch = Run(qx0close::Main, {'x'});  // nothing due: today is the current day
  EXPECT_EQ(launch.program, "QX0000");
  EXPECT_EQ(ReadCalendarPlan(cal_path).current_day, DAYNUM(2026, 6, 12));
  EXPECT_TRUE(CheckCalendar(cal_path, 7).empty());
}

// Closing day after day across the year end (store 001: 1 January 2026 ends
// the financial year); after every closing POSTDATE builds its context on the
// file as the close-out left it.
TEST(CloseOutDayAfterDay, PostdateFollowsTheCalendar) {
  DemoSite site(CivilDate{2025, 12, 30});
  ASSERT_EQ(site.error(), "");
  struct Step {
    CivilDate current;
    double period, week;
    const char* close_due;
    double year_end;
    const char* status;  // of the system date
  };
  const double old_end = DAYNUM(2026, 1, 1), new_end = DAYNUM(2026, 12, 31);
  const Step steps[] = {
      // The system date lies in the new year only once the old one is closed.
      {{2025, 12, 31}, 13, 52, "/DAY", old_end, "error"},
      {{2026, 1, 1}, 13, 52, "/DAY/WEEK/PERIOD/YEAR", old_end, "error"},
      {{2026, 1, 2}, 1, 1, "/DAY", new_end, "cw/cp/"},
      {{2026, 1, 3}, 1, 1, "/DAY", new_end, "cw/cp/"},
      {{2026, 1, 4}, 1, 1, "", new_end, "cd/cw/cp/"},
  };
  PinSystemDate(CivilDate{2026, 1, 4});
  for (const Step& step : steps) {
    SCOPED_TRACE(YmdText(step.current));
    HeadlessConsole& con = InstallHeadless();
    con.PushKey('x');
    TestLauncher launcher;
    Ctx() = site.Context();
    EXPECT_THROW(qx0close::Main(), HandOver);
    CalendarContext cal;
    cal.CHECK_DAY = 4;
    cal.CHECK_MONTH = 1;
    cal.CHECK_YEAR = 2026;
    POSTDATE("001", cal);
    EXPECT_EQ(cal.CURRENT_DAY, DayOf(step.current));
    EXPECT_EQ(cal.CURRENT_PERIOD, step.period);
    EXPECT_EQ(cal.CURRENT_WEEK, step.week);
    EXPECT_EQ(cal.CLOSE_DUE, step.close_due);
    EXPECT_EQ(cal.YEAR_END_DAY, step.year_end);
    EXPECT_EQ(cal.DATE_STATUS, step.status);
  }
  PinSystemDate(std::nullopt);
}

TEST_F(StandInTest, ClosingsDueByCurrentDay) {
  struct Case {
    int index;  // of the current day in the financial year
    bool week, period, year;
  };
  const Case cases[] = {
      {0, false, false, false}, {6, true, false, false}, {27, true, true, false},
      {100, false, false, false}, {363, true, true, true},
  };
  const std::string path = site_.data() + "QXDFIN.001";
  const CalendarPlan plan = ReadCalendarPlan(path);
  for (const auto& c : cases) {
    CalendarPlan p = plan;
    p.current_day = p.first_day + c.index;
    WriteCalendar(path, p);
    const Closings due = DueClosings(path, p.current_day + 1);
    EXPECT_TRUE(due.day) << c.index;
    EXPECT_EQ(due.week, c.week) << c.index;
    EXPECT_EQ(due.period, c.period) << c.index;
    EXPECT_EQ(due.year, c.year) << c.index;
    EXPECT_FALSE(DueClosings(path, p.current_day).day) << c.index;
  }
}

}  // namespace
}  // namespace qx
