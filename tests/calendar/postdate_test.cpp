/*
 * Checks how POSTDATE fills a CalendarContext from a store's financial calendar, how it classifies
 * a date against that calendar, and which screen it shows before handing over to the main menu
 * when it cannot go on. The fixture's tests feed it a calendar in memory through the open option
 * and name days by record number, so the expected values follow from 7-day weeks and 28-day
 * periods. The system date is pinned before each build, because today takes part in both the
 * checks and the results. The tests after the fixture's use a real directory, draw the screens
 * directly and drive the record search by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "calendar/postdate.h"
#include "platform/headless.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// A calendar in memory: 13 periods of four 7-day weeks from `first`, the
// current financial day at record `current` (0: no "A" record), then days of
// the next year up to `records`. Reads are counted.
struct MemoryCalendar {
  std::vector<CalendarDay> days;
  int reads = 0;

  MemoryCalendar(CivilDate first, int current, char orientation = 'D', int records = 450) {
    const double base = DayOf(first);
    for (int i = 0; i < records; ++i) {
      const int in_year = i % 364;
      // With current 100, records 1-99 get "*", 100 gets "A", 101-363 "F", 364 "M" and the rest
      // "Z". With current 364 the "A" takes the place of the "M"; with current 0, records 1-363
      // are all "*".
      CalendarDay d;
      d.misc5 = std::string(10, ' ');
      d.date = YmdText(DateOfDay(base + i));
      // Record 100 has i = 99: period 99 / 28 + 1 = 4 and week 99 / 7 + 1 = 15. Record 365 starts
      // again at period 1, week 1.
      d.period = in_year / 28 + 1;
      d.week = in_year / 7 + 1;
      // On the last day of the year the year-end record is the current one.
      if (i >= 364) d.status = "Z";
      else if (i + 1 == current) d.status = "A";
      else if (i == 363) d.status = "M";
      else if (current > 0 && i + 1 < current) d.status = "*";
      else d.status = current > 0 ? "F" : "*";
      days.push_back(d);
    }
    // The orientation is the second character of misc5 in the first record alone, so at least one
    // record must have been built.
    days[0].misc5[1] = orientation;
  }
  double Day(int record) const { return DayFromYmd(days[record - 1].date); }
};

// Each open makes a new Reader over the same calendar, so the reads add up across them. The
// calendar must outlive the Reader. A record below 1 or past the end makes at() throw, which fails
// the test.
class Reader : public CalendarReader {
 public:
  explicit Reader(MemoryCalendar& cal) : cal_(cal) {}
  int Count() override { return static_cast<int>(cal_.days.size()); }
  CalendarDay Read(int record) override {
    ++cal_.reads;
    return cal_.days.at(record - 1);
  }

 private:
  MemoryCalendar& cal_;
};

constexpr CivilDate kFirst{2026, 1, 2};  // a Friday

class PostdateTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallHeadless(); }
  // The pin is set through a free function and does not end with the fixture, so it is released
  // here before another test asks for the date.
  void TearDown() override { PinSystemDate(std::nullopt); }

  PostdateOptions Options(MemoryCalendar& m, bool variant = false) {
    PostdateOptions o;
    o.today_then_ranges = variant;
    // The name passed in is ignored. The calendar is captured by reference, so it must still exist
    // when POSTDATE opens it.
    o.open = [&m](std::string_view) { return std::make_unique<Reader>(m); };
    return o;
  }
  // Builds the context with the system date on record `today_record` (of the
  // fixture's dates; beyond the file, days after it).
  CalendarContext Build(MemoryCalendar& m, int today_record, bool variant = false) {
    // Record 1 is kFirst itself, hence the - 1: record 100 is 11 April 2026.
    PinSystemDate(DateOfDay(DayOf(kFirst) + today_record - 1));
    CalendarContext cal;
    POSTDATE("001", cal, Options(m, variant));
    return cal;
  }
  // Runs POSTDATE again on a context that Build has filled, with the system date still pinned.
  // DATE_STATUS goes in as "ONLY" and comes back as the answer. The date is computed, not read
  // from the calendar, so record 0 gives the day before the first one.
  std::string Classify(MemoryCalendar& m, CalendarContext& cal, int record, bool variant = false) {
    const CivilDate d = DateOfDay(DayOf(kFirst) + record - 1);
    cal.DATE_STATUS = "ONLY";
    cal.CHECK_DAY = d.day;
    cal.CHECK_MONTH = d.month;
    cal.CHECK_YEAR = d.year;
    POSTDATE("001", cal, Options(m, variant));
    return cal.DATE_STATUS;
  }
};

TEST_F(PostdateTest, BoundariesOfTheCurrentDay) {
  struct Case {
    int current;
    int period, week;
    int period_start, period_end, prev_period_start, week_start;  // records; 0 = 1 Jan 1980
  };
  // For record 100, period 4 runs from 3 * 28 + 1 = 85 to 4 * 28 = 112, the previous period starts
  // at 57, and week 15 starts at 14 * 7 + 1 = 99.
  const Case cases[] = {
      {100, 4, 15, 85, 112, 57, 99},  // mid-year
      {3, 1, 1, 1, 28, 0, 1},         // period 1, week 1
      {40, 2, 6, 29, 56, 1, 36},      // period 2: the previous period starts at record 1
      {28, 1, 4, 1, 28, 0, 22},       // last day of a week and of a period
      {364, 13, 52, 337, 364, 309, 358},
  };
  for (const auto& c : cases) {
    MemoryCalendar m(kFirst, c.current);
    const CalendarContext cal = Build(m, c.current);
    SCOPED_TRACE(c.current);
    EXPECT_EQ(cal.CURRENT_DAY, m.Day(c.current));
    EXPECT_EQ(cal.FIRST_DAY, m.Day(1));
    EXPECT_EQ(cal.YEAR_END_DAY, m.Day(364));
    EXPECT_EQ(cal.CURRENT_PERIOD, c.period);
    EXPECT_EQ(cal.CURRENT_WEEK, c.week);
    EXPECT_EQ(cal.PERIOD_START, m.Day(c.period_start));
    EXPECT_EQ(cal.PERIOD_END, m.Day(c.period_end));
    // Period 1 has no previous period in the calendar; its start is then 723195, the day number of
    // 1 January 1980.
    EXPECT_EQ(cal.PREV_PERIOD_START, c.prev_period_start ? m.Day(c.prev_period_start) : 723195);
    EXPECT_EQ(cal.WEEK_START, m.Day(c.week_start));
    EXPECT_EQ(cal.ORIENTATION, "D");
    EXPECT_EQ(cal.CLOSE_DUE, "");
  }
}

TEST_F(PostdateTest, NoCurrentRecordTakesTheLastBelowA) {
  MemoryCalendar m(kFirst, 50);
  // "*" sorts below "A", while "F", "M" and "Z" sort above it, so the last record below "A" is the
  // last closed day.
  m.days[49].status = "*";  // records 1-50 closed, no "A"
  EXPECT_EQ(Build(m, 60).CURRENT_DAY, m.Day(50));
  MemoryCalendar none(kFirst, 0);
  // Now no status sorts below "A" at all, and the current day falls back to record 1.
  for (auto& d : none.days)
    if (d.status == "*") d.status = "F";
  EXPECT_EQ(Build(none, 60).CURRENT_DAY, none.Day(1));
}

TEST_F(PostdateTest, ClosingsDue) {
  struct Case {
    int current, today;
    const char* close_due;
  };
  // A closing is due when today lies beyond the end of that unit for the current day. Records 100
  // and 101 share week 15; 105 ends that week but not period 4, which runs to 112; 28 ends both
  // week 4 and period 1.
  const Case cases[] = {
      {100, 100, ""},         {100, 101, "/DAY"},
      {105, 106, "/DAY/WEEK"}, {28, 40, "/DAY/WEEK/PERIOD"},
      {364, 365, "/DAY/WEEK/PERIOD/YEAR"},
  };
  for (const auto& c : cases) {
    MemoryCalendar m(kFirst, c.current);
    EXPECT_EQ(Build(m, c.today).CLOSE_DUE, c.close_due) << c.current << " " << c.today;
  }
}

TEST_F(PostdateTest, Classification) {
  struct Case {
    char orientation;
    int current, today, date;
    bool variant;
    const char* status;
  };
  // With current day 100, the current week starts at 99, the current period at 85 and the previous
  // period at 57. So 98 is "cp/pw/", 80 is "pp/" and 56 is an error. Orientation A answers "today"
  // alone for today's date; the variant puts "today" in front of the ranges instead. Record 120 is
  // not after today, but it lies past the period's end at 112, so no range takes it.
  const Case cases[] = {
      {'D', 100, 100, 100, false, "cd/cw/cp/"},
      {'A', 100, 100, 100, false, "today"},
      {'W', 100, 100, 100, false, "cd/cw/cp/"},
      {'A', 100, 102, 102, false, "today"},
      {'D', 100, 102, 102, false, "cw/cp/"},
      {'D', 100, 102, 102, true, "todaycw/cp/"},
      {'A', 100, 100, 100, true, "todaycd/cw/cp/"},
      {'D', 100, 100, 98, false, "cp/pw/"},
      {'D', 100, 100, 80, false, "pp/"},
      {'D', 100, 100, 56, false, "error"},   // before the previous period
      {'D', 100, 100, 101, false, "error"},  // after today
      {'D', 364, 370, 365, false, "error"},  // after the year end
      {'D', 364, 370, 0, false, "error"},    // before the first day
      {'D', 364, 370, 370, false, "error"},  // today, after the year end
      {'A', 364, 370, 370, false, "error"},  // the range checks come before "today"
      {'W', 364, 370, 370, true, "error"},
      {'D', 28, 28, 28, false, "cd/cw/cp/"},  // ends week and period at once
      {'D', 3, 3, 1, false, "cw/cp/"},
      {'D', 100, 130, 120, false, ""},       // valid, in no range
  };
  for (const auto& c : cases) {
    MemoryCalendar m(kFirst, c.current, c.orientation);
    CalendarContext cal = Build(m, c.today, c.variant);
    EXPECT_EQ(Classify(m, cal, c.date, c.variant), c.status)
        << c.orientation << " current " << c.current << " today " << c.today << " date " << c.date;
    // The record number is set for refused dates too: 365 after the year end, 0 before the first
    // day.
    EXPECT_EQ(cal.CHECK_RECORD, c.date);
  }
}

TEST_F(PostdateTest, NoDateLeavesTheStatusAlone) {
  MemoryCalendar m(kFirst, 100);
  CalendarContext cal = Build(m, 100);
  cal.DATE_STATUS = "ONLY";
  // A zero day is enough to mean no date, even with month and year filled in. The 99 below is a
  // leftover that must be cleared to 0.
  cal.CHECK_DAY = 0;
  cal.CHECK_MONTH = 5;
  cal.CHECK_YEAR = 2026;
  cal.CHECK_DAYNUM = 99;
  POSTDATE("001", cal, Options(m));
  EXPECT_EQ(cal.DATE_STATUS, "ONLY");
  EXPECT_EQ(cal.CHECK_DAYNUM, 0);
}

TEST_F(PostdateTest, ZeroDatesReadAsDayZero) {
  MemoryCalendar m(kFirst, 100);
  m.days[84].date = "00000000";  // first day of period 4
  CalendarContext cal = Build(m, 100);
  EXPECT_EQ(cal.PERIOD_START, 0);
  EXPECT_EQ(cal.PERIOD_END, 0);  // only set once the period start is known
  // Record 90 lies in period 4 but before the previous week (92-98), so without a period start no
  // range is left to match it.
  EXPECT_EQ(Classify(m, cal, 90), "");
}

TEST_F(PostdateTest, SecondBuildKeepsTheFirstPeriodStarts) {
  MemoryCalendar m(kFirst, 100);
  CalendarContext cal = Build(m, 100);
  MemoryCalendar later(kFirst, 150);
  // Today has to move along with the calendar: current day 150 would be after a today of 100 and
  // end at the incorrect-date screen.
  PinSystemDate(DateOfDay(later.Day(150)));
  POSTDATE("001", cal, Options(later));
  EXPECT_EQ(cal.CURRENT_DAY, later.Day(150));
  // Record 150 is in period 6, whose start is 141 and whose previous period starts at 113. The
  // context keeps 85 and 57 from the first build, so new period starts need a fresh context.
  EXPECT_EQ(cal.PERIOD_START, m.Day(85));
  EXPECT_EQ(cal.PREV_PERIOD_START, m.Day(57));
}

TEST_F(PostdateTest, BisectionNotAScan) {
  MemoryCalendar m(kFirst, 200);
  Build(m, 200);
  // Six searches of about ten reads, the week walk and the boundary records.
  EXPECT_LE(m.reads, 80);
  m.reads = 0;
  // Here the year-end record is also the last one, and a search that read record 365 would make
  // the Reader throw.
  MemoryCalendar shorter(kFirst, 200, 'D', 364);  // no days after the year end
  const CalendarContext cal = Build(shorter, 200);
  EXPECT_EQ(cal.YEAR_END_DAY, shorter.Day(364));
  EXPECT_EQ(cal.PERIOD_END, shorter.Day(224));
}

TEST_F(PostdateTest, WeekOrientationChecksTheWeekStart) {
  // Under orientation D a current day after today ends at the incorrect-date screen; under W the
  // week's start, record 99, is what must not be after today.
  MemoryCalendar m(kFirst, 101, 'W');
  // The current day is after today, the week (records 99-105) began before.
  EXPECT_EQ(Build(m, 100).CURRENT_DAY, m.Day(101));
}

// The failure screens end at the main menu after the tones and a key.
TEST_F(PostdateTest, FailureScreens) {
  struct Case {
    const char* name;
    int records;
    char orientation;
    int today;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {"empty", 0, 'D', 100, 9, "║ Financial Periods Table not correct for store 001.   ║"},
      {"orientation", 450, 'X', 100, 2, "* Posting orientation not defined under *"},
      {"date", 450, 'D', 99, 9, "║  * * *  INCORRECT DATE ENCOUNTERED STORE [001]* * *  ║"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole& con = InstallHeadless();
    // The key must be waiting before the build, because the failure screen reads one before it
    // hands over.
    con.PushKey('x');
    TestLauncher launcher;
    // The constructor writes to the first record, so the empty calendar is built with one record
    // and cleared afterwards.
    MemoryCalendar m(kFirst, 100, c.orientation, c.records == 0 ? 1 : c.records);
    if (c.records == 0) m.days.clear();
    EXPECT_THROW(Build(m, c.today), HandOver);
    ASSERT_EQ(launcher.launches().size(), 1u);
    EXPECT_EQ(launcher.last().program, "QX0000");
    EXPECT_EQ(con.PendingKeys(), 0u);
    ASSERT_EQ(con.tones().size(), 3u);
    EXPECT_EQ(con.tones()[0].hz, 500);
    EXPECT_EQ(con.tones()[1].hz, 3000);
    EXPECT_EQ(con.tones()[2].hz, 1500);
    for (const auto& tone : con.tones()) EXPECT_EQ(tone.ticks, 2);
    // The boxes start at column 15 and are 56 wide with their bars; the orientation message starts
    // at column 1 and is 41 wide.
    const int col = c.row == 9 ? 15 : 1;
    EXPECT_EQ(con.TextAt(c.row, col, c.row == 9 ? 56 : 41), c.text);
  }
}

// A store without a calendar file: the box, and no file is made.
TEST(PostdateFile, MissingCalendarIsEmpty) {
  const testkit::TempDir tmp;
  const std::string dir = tmp.path().string();
  HeadlessConsole& con = InstallHeadless();
  con.PushKey(keys::Enter);
  TestLauncher launcher;
  // The file name is appended directly to DataPath, so the path needs its closing slash.
  Ctx().DataPath = dir + "/";
  CalendarContext cal;
  EXPECT_THROW(POSTDATE("007", cal), HandOver);
  EXPECT_EQ(con.TextAt(9, 15, 56), "║ Financial Periods Table not correct for store 007.   ║");
  EXPECT_FALSE(std::filesystem::exists(dir + "/QXDFIN.007"));
}

// Rows 9-14 of both boxes, every line between its bars, in the normal colours.
TEST(PostdateScreens, BoxTexts) {
  struct Case {
    void (*show)(std::string_view);
    const char* lines[6];
  };
  const Case cases[] = {
      {ShowCalendarEmptyBox,
       {" Financial Periods Table not correct for store 042.   ",
        " Please logon to this store, using the F3 key at the  ",
        " Main Menu. Then proceed to SETUP/STORE SETUP/DEFINE  ",
        " FINANCIAL PERIODS.                                   ",
        "                                                      ",
        "         [Press any key to return to Main Menu]       "}},
      {ShowIncorrectDateBox,
       {"  * * *  INCORRECT DATE ENCOUNTERED STORE [042]* * *  ",
        " Current date must fall on or before todays date.     ",
        " Please check current date in financial periods or    ",
        " todays date.                                         ",
        "                                                      ",
        "          [Press any key to return to main menu]      "}},
  };
  for (const auto& c : cases) {
    HeadlessConsole& con = InstallHeadless();
    Ctx().TextFg = 7;
    Ctx().TextBg = 1;
    c.show("042");
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(con.TextAt(9 + i, 15, 56), std::string("║") + c.lines[i] + "║") << c.lines[0];
      EXPECT_EQ(con.screen().AttrAt(9 + i, 40), AttrOf(7, 1));
    }
    EXPECT_EQ(con.TextAt(8, 15, 1) + con.TextAt(8, 70, 1) + con.TextAt(15, 15, 1) + con.TextAt(15, 70, 1),
              "╔╗╚╝");
  }
}

TEST(PostdateScreens, Boxes) {
  HeadlessConsole& con = InstallHeadless();
  ShowCalendarEmptyBox("002");
  // "═" takes several bytes, so std::string(54, c) cannot repeat it and a loop builds the 54 cells
  // between the corners.
  EXPECT_EQ(con.TextAt(8, 15, 56), "╔" + std::string() + [] {
    std::string s;
    for (int i = 0; i < 54; ++i) s += "═";
    return s;
  }() + "╗");
  EXPECT_EQ(con.TextAt(13, 15, 56), "║" + std::string(54, ' ') + "║");
  EXPECT_EQ(con.TextAt(14, 15, 56), "║         [Press any key to return to Main Menu]       ║");
  EXPECT_EQ(con.TextAt(15, 14, 1), " ");
  EXPECT_EQ(con.TextAt(15, 15, 1), "╚");
  EXPECT_EQ(con.TextAt(15, 70, 1), "╝");

  con.screen().Cls();
  // The message begins at the cursor, so its first line is at column 10; the following lines start
  // at column 1.
  con.screen().Locate(3, 10);
  ShowOrientationMessage("002");
  EXPECT_EQ(con.TextAt(3, 10, 41), std::string(41, '*'));
  EXPECT_EQ(con.TextAt(5, 1, 41), "* DEFINE FINANCIAL PERIODS for store 002*");
  EXPECT_EQ(con.TextAt(8, 1, 39), "Press any key to return to Main Menu...");

  // With the cursor low on the screen (after "*WAIT*" on row 24) the screen
  // scrolls up and all six lines stay in sight.
  con.screen().Cls();
  con.screen().PrintAt(1, 1, "TITLE");
  con.screen().PrintAt(24, 1, "*WAIT*");
  ShowOrientationMessage("002");
  // Six lines from row 24 would reach row 29. The screen has 25 rows, so everything moves up four
  // and row 24 becomes row 20.
  EXPECT_EQ(con.TextAt(20, 7, 41), std::string(41, '*'));
  EXPECT_EQ(con.TextAt(21, 1, 41), "* Posting orientation not defined under *");
  EXPECT_EQ(con.TextAt(22, 1, 41), "* DEFINE FINANCIAL PERIODS for store 002*");
  EXPECT_EQ(con.TextAt(25, 1, 39), "Press any key to return to Main Menu...");
  EXPECT_EQ(con.TextAt(20, 1, 6), "*WAIT*");
  EXPECT_EQ(con.TextAt(1, 1, 5), "     ");  // scrolled away
}

TEST(Findrec, EndsOnTheLastRecordBelowAnAbsentKey) {
  const std::vector<std::string> texts = {" 1", " 1", " 2", " 2", " 2", " 3", " 3", "10", "11"};
  struct Case {
    std::string key;
    int record;
  };
  // A key ending in .5 falls between two groups of equal texts, so the search stops at a group's
  // last record: " 2.5" gives 5, the last " 2". Below all texts it stops at record 1, above all at
  // record 9.
  const Case cases[] = {{" 1.5", 2}, {" 2.5", 5}, {" 3.5", 7}, {" 0.5", 1}, {"12.5", 9}, {" 9.5", 7}};
  for (const auto& c : cases) {
    std::string compare;
    int record = 0, low = 1, high = static_cast<int>(texts.size());
    bool found = false;
    while (!found) {
      // FINDREC reads no records itself. It picks the next record number, and the caller fetches
      // that text for the following call; the bounds are carried in low and high.
      FINDREC(compare, record, low, high, c.key, found);
      compare = texts.at(record - 1);
    }
    EXPECT_EQ(record, c.record) << '"' << c.key << '"';
  }
  // The leading blank keeps text order equal to number order: " 3" sorts before "10", but "3"
  // would sort after it.
  EXPECT_EQ(PeriodText(3), " 3");
  EXPECT_EQ(PeriodText(12), "12");
}

}  // namespace
}  // namespace qx
