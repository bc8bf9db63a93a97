/*
 * Tries the settings, checking, calendar and command code of a site on real files. One sample site
 * is made for the SiteTest group; tests that change files do so on a copy, then look at the faults
 * reported or at the calendar plan read back. A RecordFile opened for a change goes out of scope
 * before the check reads the file. The pinned system date outlives the test that sets it, so
 * TearDown has to release it. The two tests outside the group need no site made beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "calendar/postdate.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "site/calendar_check.h"
#include "support/temp_dir.h"
#include "calendar/financial_year.h"
#include "browse/template_file.h"
#include "datafiles/dictionary.h"
#include "tools/qxsite/site_check.h"
#include "tools/qxsite/site_command.h"
#include "support/sample_site.h"
#include "tools/qxsite/site_create.h"
#include "site/settings.h"
#include "site/store_calendar.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A site made once for the whole group (making one takes a moment).
class SiteTest : public ::testing::Test {
 protected:
  // Runs once, before the group's first test. dir_ is static because gtest builds a new object for
  // each test; tests may only read the site it names.
  static void SetUpTestSuite() {
    dir_ = new std::string(testkit::FreshDir("qxsite-test-"));
    ASSERT_EQ(testkit::CreateSampleSite(*dir_), "");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  // A copy to damage.
  std::string Copy() {
    const std::string copy = testkit::FreshDir("qxsite-copy-");
    fs::copy(*dir_, copy, fs::copy_options::recursive);
    copies_.push_back(copy);
    return copy;
  }
  // gtest calls this even when an ASSERT has ended the test early, so the copies still go and a
  // pinned date does not reach the next test.
  void TearDown() override {
    for (const auto& c : copies_) fs::remove_all(c);
    PinSystemDate(std::nullopt);
  }
  static std::string* dir_;
  std::vector<std::string> copies_;
};
std::string* SiteTest::dir_ = nullptr;

TEST_F(SiteTest, FreshSiteIsConsistent) {
  const auto faults = CheckSite(*dir_);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Counts typed and not yet posted (a session under way, a same-day posting
// held for the end of the day) are a site's normal state, not damage.
TEST_F(SiteTest, PendingCountsAreNoFault) {
  const std::string site = Copy();
  {
    RecordFile inv = RecordFile::Open(site + "/data/QXDINVT.001", InventoryLayout());
    Record r = inv.Read(1);
    r.SetSingle(inventory_f::kEndingPost, 12);
    inv.Write(1, r);
  }
  const auto faults = CheckSite(site);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(SiteTest, SettingsFillTheContext) {
  std::string error;
  const auto s = LoadSiteSettings(*dir_, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->stores, (std::vector<std::string>{"001", "002"}));
  ProgramContext ctx;
  ASSERT_TRUE(FillContext(*s, ctx, &error)) << error;
  EXPECT_EQ(ctx.StartedFlag, 2);
  EXPECT_EQ(ctx.StoreNumber, "001");
  EXPECT_EQ(ctx.DataPath, s->dir + "data/");
  EXPECT_EQ(ctx.ProgramPath, s->dir + "programs/");
  // The length is given because the key begins with a NUL, which would otherwise leave the string
  // empty.
  EXPECT_EQ(ctx.ExitKey, std::string("\0;", 2));
  EXPECT_EQ(ctx.ReturnProgram, "QX0000");
}

TEST_F(SiteTest, DamageIsFound) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& data);
    const char* fault;  // part of the expected fault line
  };
  // In the first case 380 * 5 + 17 = 1917 bytes leaves five whole records and 17 bytes of a sixth.
  const Case cases[] = {
      {"truncated inventory",
       [](const std::string& d) { fs::resize_file(d + "QXDINVT.001", 380 * 5 + 17); },
       "no whole number"},
      {"missing template", [](const std::string& d) { fs::remove(d + "INVPST2.QXS"); }, "INVPST2.QXS: missing"},
      {"template column off the screen",
       [](const std::string& d) {
         RecordFile f = RecordFile::Open(d + "INVPST1.QXS", TemplateLayout());
         Record r = f.Read(3);
         r.SetInt(template_f::kPosition, 75);
         f.Write(3, r);
       },
       "INVPST1.QXS: column 3 placed outside the screen"},
      {"template column of another type",
       [](const std::string& d) {
         RecordFile f = RecordFile::Open(d + "BATCHPST.QXS", TemplateLayout());
         Record r = f.Read(4);
         r.SetText(template_f::kType, "A");
         f.Write(4, r);
       },
       "BATCHPST.QXS: column 4 differs from the dictionary"},
      {"calendar code falls",
       [](const std::string& d) {
         RecordFile f = RecordFile::Open(d + "QXDFIN.002", CalendarLayout());
         Record r = f.Read(300);
         r.SetText(96, "*");
         f.Write(300, r);
       },
       "code falls"},
      {"calendar day skipped",
       [](const std::string& d) {
         // In a year starting on 2 January 2026, the start found for Thursday weeks in the last
         // test, record 40 is 10 February, so 1 March breaks the run of days.
         RecordFile f = RecordFile::Open(d + "QXDFIN.001", CalendarLayout());
         Record r = f.Read(40);
         r.SetText(91, "20260301");
         f.Write(40, r);
       },
       "not the day after"},
      {"missing calendar", [](const std::string& d) { fs::remove(d + "QXDFIN.002"); }, "QXDFIN.002: missing"},
      {"custom template naming a field its file lacks",
       [](const std::string& d) {
         RecordFile f = RecordFile::Open(d + "PRICES.TMP", TemplateLayout());
         Template t = ReadTemplate(f);
         t.columns[2].data_number = 200;
         WriteTemplate(f, t);
       },
       "PRICES.TMP: column 2 names field 200, which the Inventory file does not have"},
      {"another custom template, of the payroll file",
       [](const std::string& d) {
         // The file number decides whose fields the columns are held against: Payroll here,
         // Inventory in the case above. The fault must name column 2, not column 1, which names
         // field 1.
         Template t;
         t.file_number = file_no::kPayroll;
         t.columns[1].data_number = 1;
         t.columns[2].data_number = 250;
         RecordFile f = OpenTemplate(d + "WAGES.TMP");
         WriteTemplate(f, t);
       },
       "WAGES.TMP: column 2 names field 250, which the Payroll file does not have"},
      {"unknown vendor",
       [](const std::string& d) {
         RecordFile f = RecordFile::Open(d + "QXDINVT.001", InventoryLayout());
         Record r = f.Read(3);
         r.SetText(2, "XYZ");
         f.Write(3, r);
       },
       "names vendor XYZ"},
  };
  for (const auto& c : cases) {
    const std::string site = Copy();
    c.damage(site + "/data/");
    const auto faults = CheckSite(site);
    bool seen = false;
    // One kind of damage may bring several faults, so the expected text is looked for in all of
    // them, not just the first.
    for (const auto& f : faults) seen |= f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(seen) << c.name << "\n" << (faults.empty() ? std::string() : faults.front());
  }
}

// The programs refuse a current day after the system date (under "W" a week
// that starts after it); the check says so before they do.
TEST_F(SiteTest, CurrentDayAfterTodayIsFound) {
  // Under D today is held against the current day, so 9 June is a fault. Under W it is held
  // against the week's start, 5 June: 9 and 5 June pass, 4 June does not.
  struct Case {
    CivilDate today;
    char orientation;
    bool fault;
  };
  // The current day is Wednesday 10 June 2026; store 001's week began on Friday 5 June.
  const Case cases[] = {
      {{2026, 6, 10}, 'D', false}, {{2026, 6, 9}, 'D', true},  {{2026, 6, 9}, 'W', false},
      {{2026, 6, 5}, 'W', false},  {{2026, 6, 4}, 'W', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(YmdText(c.today) + " " + c.orientation);
    const std::string site = Copy();
    const std::string cal = site + "/data/QXDFIN.001";
    CalendarPlan plan = ReadCalendarPlan(cal);
    plan.orientation = c.orientation;
    WriteCalendar(cal, plan);
    PinSystemDate(c.today);
    const auto faults = CheckSite(site);
    bool seen = false;
    // The file name is in the text so that a fault in store 002's calendar does not count. The day
    // named is the current one even under W, where the week's start decides.
    for (const auto& f : faults) seen |= f.find("QXDFIN.001: the current financial day 06-10-26 is after today") != std::string::npos;
    EXPECT_EQ(seen, c.fault) << (faults.empty() ? std::string() : faults.front());
  }
}

// The last day of the year carries "M" and no other day does: POSTDATE's
// bisection for the year end relies on it.
TEST_F(SiteTest, CalendarWithoutOrWithTwoYearEndsIsFound) {
  struct Case {
    const char* name;
    int record;  // given code "M", or the year end given "F" when 0
  } cases[] = {{"no year end", 0}, {"two year ends", kFinancialYearDays - 1}};
  for (const auto& c : cases) {
    const std::string cal = Copy() + "/data/QXDFIN.001";
    {
      RecordFile f = RecordFile::Open(cal, CalendarLayout());
      // With 0 the year end itself turns from M to F and none is left; with the record before it,
      // F turns to M and there are two. The ASSERT makes sure the record held the other code
      // first.
      const int n = c.record ? c.record : kFinancialYearDays;
      Record r = f.Read(n);
      ASSERT_EQ(r.Text(96), c.record ? "F" : "M");
      r.SetText(96, c.record ? "M" : "F");
      f.Write(n, r);
    }
    // The 7 is Thursday, store 001's last day of the week: the count runs from Friday as 1, which
    // makes Sunday 3.
    EXPECT_FALSE(CheckCalendar(cal, 7).empty()) << c.name;
  }
}

// The generated calendar read back by POSTDATE through the calendar layout.
TEST_F(SiteTest, CalendarWorksWithPostdate) {
  std::string error;
  ProgramContext ctx;
  ASSERT_TRUE(FillContext(*LoadSiteSettings(*dir_, &error), ctx, &error));
  // POSTDATE is handed only a store number and a place for its answer, so the context, the
  // headless platform and the date must be set before the call.
  Ctx() = ctx;
  InstallHeadless();
  PinSystemDate(CivilDate{2026, 6, 10});
  CalendarContext cal;
  POSTDATE("001", cal);
  EXPECT_EQ(cal.CURRENT_DAY, DAYNUM(2026, 6, 10));
  EXPECT_EQ(cal.ORIENTATION, "D");
  // Store 001 ends its weeks on Thursday: the week began on a Friday.
  EXPECT_EQ(DAYOFWEEK(cal.WEEK_START), 0);
  // Both ends belong to the period, so a difference of 27 means 28 days, four whole weeks.
  EXPECT_EQ(cal.PERIOD_END - cal.PERIOD_START, 27);
  EXPECT_EQ(cal.CLOSE_DUE, "");
  CalendarContext other;
  POSTDATE("002", other);
  // DAYOFWEEK counts from Friday as 0, so a week that begins on Monday gives 3.
  EXPECT_EQ(DAYOFWEEK(other.WEEK_START), 3);  // 002 ends its weeks on Sunday
}

TEST_F(SiteTest, ClosingAdvancesTheCurrentDay) {
  const std::string site = Copy();
  const std::string cal = site + "/data/QXDFIN.001";
  const CalendarPlan before = ReadCalendarPlan(cal);
  EXPECT_EQ(AdvanceCalendar(cal), before.current_day + 1);
  EXPECT_EQ(ReadCalendarPlan(cal).current_day, before.current_day + 1);
  EXPECT_EQ(ReadCalendarPlan(cal).first_day, before.first_day);
  EXPECT_TRUE(CheckCalendar(cal, 7).empty());

  // Up to the year end, which becomes the current day, then a new year.
  CalendarPlan plan = before;
  // This is the day before the year end. In a year of 364 days from 2 January 2026 it is 30
  // December; the first call moves to 31 December, the second to 1 January 2027, which starts the
  // next calendar.
  plan.current_day = plan.first_day + kFinancialYearDays - 2;
  WriteCalendar(cal, plan);
  EXPECT_EQ(AdvanceCalendar(cal), plan.first_day + kFinancialYearDays - 1);
  EXPECT_TRUE(CheckCalendar(cal, 7).empty());
  EXPECT_EQ(AdvanceCalendar(cal), plan.first_day + kFinancialYearDays);
  const CalendarPlan next = ReadCalendarPlan(cal);
  EXPECT_EQ(next.first_day, plan.first_day + kFinancialYearDays);
  EXPECT_EQ(next.current_day, next.first_day);
  EXPECT_EQ(next.orientation, 'D');
  EXPECT_TRUE(CheckCalendar(cal, 7).empty());
}

TEST_F(SiteTest, CalendarCommandKeepsOrChangesOrientation) {
  const std::string site = Copy();
  std::ostringstream out, err;
  ASSERT_EQ(RunSiteCommand({"calendar", site, "--store", "002", "--orientation", "W", "--today", "2026-09-01"}, "", out, err), 0) << err.str();
  const CalendarPlan p = ReadCalendarPlan(site + "/data/QXDFIN.002");
  EXPECT_EQ(p.orientation, 'W');
  EXPECT_EQ(p.current_day, DAYNUM(2026, 9, 1));
  EXPECT_EQ(ReadCalendarPlan(site + "/data/QXDFIN.001").current_day, DAYNUM(2026, 6, 10));
  // Without --store and --orientation each calendar must keep its own orientation: 002 the W just
  // given, 001 its D.
  ASSERT_EQ(RunSiteCommand({"calendar", site, "--today", "2026-09-02"}, "", out, err), 0);
  EXPECT_EQ(ReadCalendarPlan(site + "/data/QXDFIN.002").orientation, 'W');
  EXPECT_EQ(ReadCalendarPlan(site + "/data/QXDFIN.001").orientation, 'D');
  EXPECT_EQ(RunSiteCommand({"check", site}, "", out, err), 0) << err.str();
}

TEST(SiteCommand, RefusesBadInput) {
  std::ostringstream out, err;
  // Each line must be refused for its arguments alone. 2026-02-30 has the right form but is no
  // real day, 26-02-03 lacks a four-digit year, and check does not take --today.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"create"},
      {"create", "/tmp/x", "--orientation", "Q"},
      {"create", "/tmp/x", "--today", "2026-02-30"},
      {"create", "/tmp/x", "--today", "26-02-03"},
      {"create", "/tmp/x", "--bogus"},
      {"check", "/tmp/x", "--today", "2026-01-01"},
      {"frobnicate", "/tmp/x"},
  };
  for (const auto& args : bad) EXPECT_NE(RunSiteCommand(args, "", out, err), 0) << args.size();
  const testkit::TempDir tmp;
  const std::string dir = tmp / "site";
  // The store number has two digits, not three. The path is a real temporary one, so that the test
  // can see no qxsite.cfg was written.
  EXPECT_EQ(RunSiteCommand({"create", dir, "--store", "12"}, "", out, err), 1);
  EXPECT_FALSE(fs::exists(dir + "/qxsite.cfg"));
}

TEST(SiteCalendar, YearStartsOnTheDayAfterTheLastDayOfTheWeek) {
  struct Case {
    CivilDate today;
    int last_weekday;
    CivilDate start;
  };
  // In the Sunday case the nearest Mondays are 29 December 2025, three days before 1 January, and
  // 5 January, four days after it, so the earlier one is the start.
  const Case cases[] = {
      {{2026, 6, 10}, 7, {2026, 1, 2}},   // Thursday weeks: the Friday nearest 1 January
      {{2026, 1, 1}, 7, {2025, 1, 3}},    // before that Friday: the year before
      {{2026, 6, 10}, 3, {2025, 12, 29}}, // Sunday weeks start on Monday
      {{2026, 12, 31}, 7, {2026, 1, 2}},  // the last day of the year
      {{2027, 1, 1}, 7, {2027, 1, 1}},
  };
  for (const auto& c : cases) {
    const double start = FinancialYearStart(DayOf(c.today), c.last_weekday);
    EXPECT_EQ(DateOfDay(start), c.start) << c.today.year << "-" << c.today.month << "-" << c.today.day;
    EXPECT_LE(start, DayOf(c.today));
    EXPECT_GT(start + kFinancialYearDays, DayOf(c.today));
  }
  // Every day of a few years lies in the year found for it.
  for (double d = DAYNUM(2020, 1, 1); d < DAYNUM(2030, 1, 1); ++d) {
    const double start = FinancialYearStart(d, 7);
    ASSERT_TRUE(start <= d && d < start + kFinancialYearDays) << d;
  }
}

}  // namespace
}  // namespace qx
