#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0406/qx0406.h"
#include "support/key_script.h"
#include "platform/text.h"
#include "support/help_steps.h"
#include "support/program_site.h"

namespace qx::qx0406 {
namespace {

// The financial year starts on Friday 2 January 2026: 13 periods of four
// 7-day weeks, then days after the year end.
const double kFirstDay = DAYNUM(2026, 1, 2);

class CloseOutTest : public testkit::ProgramSite {
 public:
  void SetUp() override {
    ProgramSite::SetUp();
    Calendar() = {};
  }
  void TearDown() override {
    PinSystemDate(std::nullopt);
    ProgramSite::TearDown();
  }
  // A fresh run on the same site.
  void Again() {
    TearDown();
    SetUp();
  }

  // A calendar whose current day is record current + 1, and the system date
  // days_past days after it.
  void MakeCalendar(int current, int days_past) {
    using namespace calendar_f;
    RecordFile f = RecordFile::Open(Ctx().DataPath + "QXDFIN.001", CalendarLayout());
    for (int i = 0; i < 450; ++i) {
      Record r(CalendarLayout());
      const int in_year = i % 364;
      r.SetText(kDate, YmdText(DateOfDay(kFirstDay + i)));
      r.SetInt(kPeriod, in_year / 28 + 1);
      r.SetInt(kWeek, in_year / 7 + 1);
      const char code = i >= 364 ? 'Z' : i == current ? 'A' : i == 363 ? 'M' : i < current ? '*' : 'F';
      r.SetText(kStatus, std::string(1, code));
      if (i == 0) r.SetText(kMisc5, " D");
      f.Write(i + 1, r);
    }
    PinSystemDate(DateOfDay(kFirstDay + current + days_past));
  }

  // Runs the program over the keys; the program it hands over to.
  std::string Run(std::initializer_list<Key> ks) { return RunOverKeys("QX0406", Main, ks); }

  std::string Trimmed(int row) const { return std::string(TrimRight(Row(row))); }
};

TEST_F(CloseOutTest, DueClosingsOneLineEachInOrder) {
  struct Case {
    int current;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Wednesday 7 January 2026, the middle of week 1.
      {5, {"The day 01-07-26 will be closed..."}},
      // The last day of week 4 and of period 1.
      {27,
       {"The day 01-29-26 will be closed...",
        "The week beginning 01-23-26 and ending 01-29-26 will be closed...",
        "The period beginning 01-02-26 and ending 01-29-26 will be closed..."}},
      // The year end: its week and its period end with it.
      {363,
       {"The day 12-31-26 will be closed...",
        "The week beginning 12-25-26 and ending 12-31-26 will be closed...",
        "The period beginning 12-04-26 and ending 12-31-26 will be closed...",
        "The year will be close...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Again();
    MakeCalendar(c.current, 2);
    // Up from the blank item reaches the last one: leaving changes nothing.
    EXPECT_EQ(Run({keys::Up, keys::Enter}), "QX0000");
    EXPECT_EQ(Trimmed(1), "                        Manual close-out for store #001");
    EXPECT_EQ(Trimmed(2), "");
    EXPECT_EQ(Trimmed(3), "");
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(Trimmed(4 + static_cast<int>(i)), c.lines[i]);
    EXPECT_EQ(Trimmed(4 + static_cast<int>(c.lines.size())), "");
    EXPECT_EQ(launcher_->launches().size(), 1u);
  }
}

TEST_F(CloseOutTest, NothingDueShowsTheBoxAndLeavesAfterAnyKey) {
  MakeCalendar(40, 0);  // the current day is today
  EXPECT_EQ(Run({'q'}), "QX0000");
  EXPECT_EQ(Trimmed(4), std::string(45, '*'));
  EXPECT_EQ(Trimmed(5), "* No close-out needs to occur at this time. *");
  EXPECT_EQ(Trimmed(6), std::string(45, '*'));
  EXPECT_EQ(Trimmed(7), "");
  EXPECT_EQ(Trimmed(8), "Press any key to return to Main Menu...");
  EXPECT_EQ(con_->TextAt(25, 1, 10), "│◄-WAIT-►│");
}

TEST_F(CloseOutTest, TheListAndWhatEachItemHandsOver) {
  struct Case {
    std::vector<Key> keys;
    std::string program;
    std::string posting_arg;  // PostingArgs(1) handed on
    int beeps;
  };
  const Case cases[] = {
      {{keys::Down, keys::Enter}, "QX0close", "", 0},  // Close empties an earlier SYNC
      {{keys::Down, keys::Down, keys::Enter}, "QX0close", "SYNC", 0},
      {{keys::Enter, keys::Enter, '2', keys::Enter}, "QX0close", "", 2},  // the blank item beeps
      {{keys::Enter, keys::F1}, "QX0000", "SYNC", 1},                     // F1: nothing started
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Again();
    MakeCalendar(10, 1);
    Ctx().PostingArgs[1] = "SYNC";
    Ctx().ReturnProgram = "QX0204";
    for (Key k : c.keys) con_->PushKey(k);
    EXPECT_EQ(Run({}), c.program);
    ASSERT_EQ(launcher_->launches().size(), 1u);
    const ProgramContext& handed = launcher_->last().context;
    EXPECT_EQ(handed.PostingArgs[1], c.posting_arg);
    if (c.program == "QX0close") {
      EXPECT_EQ(handed.ReturnProgram, "QX0000");
    }
    EXPECT_EQ(con_->beeps(), c.beeps);
    EXPECT_EQ(WindowLevel(), 0);
  }
}

TEST_F(CloseOutTest, ListPlacedInTheCentreUnderTheLines) {
  MakeCalendar(10, 1);
  EXPECT_EQ(Run({keys::Down}), "");  // keys run out with the list shown
  EXPECT_EQ(con_->TextAt(7, 28, 24), "╔══════════════════════╗");
  EXPECT_EQ(con_->TextAt(9, 29, 21), "       Close         ");
  EXPECT_EQ(con_->TextAt(10, 29, 21), " Close and Syncronize");
  EXPECT_EQ(con_->TextAt(11, 29, 21), "  Exit to main menu  ");
}

TEST_F(CloseOutTest, CalendarFailuresEndBeforeAnyClosingLine) {
  struct Case {
    const char* name;
    std::function<void(CloseOutTest&)> damage;
    const char* text;  // on the failure screen
  };
  const Case cases[] = {
      {"missing", [](CloseOutTest&) {}, "Financial Periods Table not correct for store 001."},
      {"today before the current day",
       [](CloseOutTest& t) {
         t.MakeCalendar(10, 0);
         PinSystemDate(DateOfDay(kFirstDay + 9));
       },
       "INCORRECT DATE ENCOUNTERED STORE [001]"},
      // Printed where the cursor is: under the title, never over it.
      {"no orientation",
       [](CloseOutTest& t) {
         t.MakeCalendar(10, 1);
         RecordFile f = RecordFile::Open(Ctx().DataPath + "QXDFIN.001", CalendarLayout());
         Record r = f.Read(1);
         r.SetText(calendar_f::kMisc5, " X");
         f.Write(1, r);
       },
       "* Posting orientation not defined under *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Again();
    c.damage(*this);
    EXPECT_EQ(Run({'x'}), "QX0000");
    EXPECT_NE(con_->Dump().find(c.text), std::string::npos) << con_->Dump();
    EXPECT_EQ(con_->Dump().find("will be closed"), std::string::npos);
    EXPECT_EQ(Trimmed(1), "                        Manual close-out for store #001");
    EXPECT_EQ(con_->tones().size(), 3u);
  }
}

}  // namespace
}  // namespace qx::qx0406

namespace qx::qx0406 {
namespace {

// The help key over the list and over the box of nothing due; Esc in the
// list leaves as F1 does, starting nothing.
TEST_F(CloseOutTest, HelpOverTheListAndTheBoxAndEscLeavesTheList) {
  for (int days_past : {1, 0}) {
    SCOPED_TRACE(days_past);
    Again();
    MakeCalendar(10, days_past);
    testkit::InstallSuiteHelp();
    testkit::ScriptKeys(*con_, testkit::Steps({testkit::HelpSteps("Manual close-out", "Close and Syncronize"),
                                               testkit::Do({keys::Esc})}));
    EXPECT_EQ(testkit::RunUntilHandOver("QX0406", Main), "QX0000");
    EXPECT_EQ(launcher_->launches().size(), 1u);
  }
}

}  // namespace
}  // namespace qx::qx0406
