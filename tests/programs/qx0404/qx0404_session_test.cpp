// The set-up as a user goes through it: screen, date window, refusals,
// confirmation, hand-off and the relocation of a held posting.
#include "posting/prepost_save.h"
#include "qx0404_fixture.h"

namespace qx::qx0404 {
namespace {

using keys::Enter;
using keys::Esc;
using keys::F1;

// Record 40 is Tuesday 10 February 2026: week 6 (records 36-42), period 2 (29-56).
constexpr int kMidWeek = 40;

TEST_F(Qx0404Test, ASessionFromTheDateToTheHandOff) {
  MakeCalendar(kMidWeek, kMidWeek, 'A');
  MakeInventory(3);
  Ctx().Operation = "*ORDER AB ";  // left by an order review
  Ctx().ReEntryFlag = 1;
  Keys({Enter});  // the month as shown
  Type("1026");   // day and year
  Keys({Enter});  // confirm the check marks
  ASSERT_EQ(Run(), "QX0502");

  const ProgramContext& c = launcher_->last().context;
  const std::string v(1, CHECK_MARK);
  EXPECT_EQ(c.PostingArgs[0], v + v + v + " " + v + " ");
  EXPECT_EQ(c.PostingArgs[1], "      ");
  EXPECT_EQ(c.PostingArgs[posting_arg::kToday], " " + std::to_string(static_cast<int>(Day(kMidWeek))));
  EXPECT_EQ(c.PostingArgs[posting_arg::kPostingDate], c.PostingArgs[posting_arg::kToday]);
  EXPECT_EQ(c.PostingArgs[posting_arg::kRestore], "N");
  EXPECT_EQ(c.PostingInterval(), "D");
  EXPECT_EQ(c.TemplateName, "INVPST2");
  EXPECT_EQ(c.ViaRoute, "VIA02QX0405");
  EXPECT_EQ(c.CallerMode, 1);
  EXPECT_EQ(c.Operation, "");
  EXPECT_EQ(c.OrientFlag, "A");
  EXPECT_EQ(c.PostingStore, "001");
  EXPECT_EQ(c.ReEntryFlag, 0);

  // The screen as it was left: title, column dates, the chosen date, marks.
  EXPECT_NE(Row(1).find("Inventory posting for store - 001"), std::string::npos);
  EXPECT_EQ(At(5, 13, 9), "  Today  ");
  EXPECT_EQ(At(6, 13, 8), "02-10-26");           // today
  EXPECT_EQ(At(6, 33, 8), "02-06-26");           // week start
  EXPECT_EQ(At(7, 33, 8), "02-12-26");           // its last day
  EXPECT_EQ(At(7, 63, 8), "01-29-26");           // previous period's end
  EXPECT_EQ(At(7, 2, 8), "02-10-26");            // the posting date
  EXPECT_EQ(TheScreen().CharAt(9, 17), 251);     // date row, today
  EXPECT_EQ(TheScreen().CharAt(11, 17), ' ');    // no beginning inventory
  EXPECT_EQ(TheScreen().CharAt(13, 37), 251);    // ending inventory, current week
  EXPECT_FALSE(std::filesystem::exists(PrePostSavePath()));
}

TEST_F(Qx0404Test, WeeklyStoreShowsUnusedSegmentsAndWantsAWeekOrPeriodEnd) {
  MakeCalendar(kMidWeek, kMidWeek, 'W');
  MakeInventory(1);
  Run();
  EXPECT_EQ(At(5, 13, 7), "segment");
  EXPECT_EQ(At(6, 23, 5), "  not");
  EXPECT_EQ(At(7, 23, 5), " used");
  EXPECT_EQ(At(13, 22, 36), "Enter posting date desired  02/12/26");  // the week's last day
  Type("021026");  // mid-week: refused
  Run();
  EXPECT_TRUE(Shows("Date selected must fall on end of week or period..."));
}

TEST_F(Qx0404Test, RejectedDatesShowWhyAndAskAgain) {
  struct Case {
    const char* typed;
    char orientation;
    int current, today;
    const char* shown;  // the pop-up's first line
    const char* message;
  } cases[] = {
      {"13", 'A', kMidWeek, kMidWeek, "[ 13 ]", "Invalid entry..."},
      {"0200", 'A', kMidWeek, kMidWeek, "[ 00 ]", "Invalid entry..."},
      {"023126", 'A', kMidWeek, kMidWeek, "[ 31 ]", "Invalid entry..."},
      {"0210AB", 'A', kMidWeek, kMidWeek, "[ AB ]", "Invalid entry..."},
      {"021085", 'A', kMidWeek, kMidWeek, "[ 85 ]", "Date selected is out of range..."},  // 2085
      {"021095", 'A', kMidWeek, kMidWeek, "[ 95 ]", "Date selected is out of range..."},  // 1995
      {"021126", 'D', kMidWeek, 42, "[ 26 ]", "Date selected must fall on or before current day..."},
      // After the current day, past its period's end: no figure would change
      // until the period is closed, and the pop-up says so; today itself is
      // marked in the today column only.
      {"032926", 'A', 84, 90, "[ 26 ]", "Date selected lies past the current period: close it first..."},
      {"040126", 'A', 84, 90, "[ 26 ]", "Date selected lies past the current period: close it first..."},
      // The same behind the financial year's end: today lies after the last
      // day of the calendar's year (12-31-26); under "D" the day rule first.
      {"010327", 'A', 362, 367, "[ 27 ]", "Date selected lies past the current period: close it first..."},
      {"010127", 'D', 362, 367, "[ 27 ]", "Date selected must fall on or before current day..."},
      // A day after today is out of range still.
      {"010427", 'A', 362, 367, "[ 27 ]", "Date selected is out of range..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TearDown();
    SetUp();
    MakeCalendar(c.current, c.today, c.orientation);
    MakeInventory(1);
    Type(c.typed);
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(Shows(std::string("Data entry error ") + c.shown));
    EXPECT_TRUE(Shows(c.message));
  }
}

TEST_F(Qx0404Test, AYearOfThisCenturyIsPostedAfterARefusal) {
  MakeCalendar(kMidWeek, kMidWeek, 'D');
  MakeInventory(1);
  Type("0231");  // 02/31: asked for the day again
  Type("26");
  Keys({Esc});
  Type("0926");  // the day, then the year again
  Keys({Enter});
  ASSERT_EQ(Run(), "QX0502");
  EXPECT_EQ(launcher_->last().context.PostingArgs[posting_arg::kPostingDate],
            " " + std::to_string(static_cast<int>(Day(kMidWeek - 1))));
  EXPECT_EQ(launcher_->last().context.OrientFlag, "");  // left as found under "D"
}

TEST_F(Qx0404Test, F1AtTheMarksGoesBackAndF1AtTheDateLeavesWithoutWriting) {
  MakeCalendar(kMidWeek, kMidWeek, 'A');
  MakeInventory(2, [](Record& r, int) { r.SetSingle(inventory_f::kTransInPost, 4); });
  SetHeld();
  const std::string before = testkit::TempDir::Read(Path("QXDINVT.001"));
  Keys({Enter});
  Type("0926");
  Keys({F1});  // at the check marks: the date window again
  Keys({F1});  // at the date: the menu
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(At(3, 15, 6), "POSTED");
  EXPECT_EQ(testkit::TempDir::Read(Path("QXDINVT.001")), before);
  EXPECT_FALSE(std::filesystem::exists(PrePostSavePath()));
}

TEST_F(Qx0404Test, AnEmptyInventoryFileSendsTheUserBack) {
  MakeCalendar(kMidWeek, kMidWeek, 'A');
  Ctx().ReEntryFlag = 1;
  Keys({Enter});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(launcher_->last().context.ReEntryFlag, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("QXDINVT.001")));
}

TEST_F(Qx0404Test, InternationalOrderShowsAndTakesTheDayFirst) {
  MakeCalendar(kMidWeek, kMidWeek, 'A');
  MakeInventory(1);
  Ctx().OptionsText = "    I";
  Keys({keys::Backspace});  // back on the day goes on to the month
  Type("02");
  Keys({keys::Backspace, keys::Backspace});  // back from the year to the month, from the month to the day
  Type("090226");
  Run();
  EXPECT_EQ(At(6, 13, 8), "10-02-26");
  EXPECT_EQ(At(7, 2, 8), "09-02-26");
}

}  // namespace
}  // namespace qx::qx0404

namespace qx::qx0404 {
namespace {

// The states along the top of the grid: the closings due, the held posting,
// the unused columns of daily and weekly stores and period 1's "off table".
TEST_F(Qx0404Test, SegmentStatesBannersAndTheHeldPosting) {
  struct Case {
    const char* what;
    char orientation;
    int current, today;
    bool held;
    const char* row3;       // columns 1-70
    const char* today_col;  // rows 5-7 of column 13, 9 characters each
    const char* prv_period; // rows 6-7 of column 63, 8 characters each
  } cases[] = {
      {"daily store, week 1 of period 1 ended", 'D', 7, 8, false,
       "                                 ┌─can─be─closed─┐                     ",
       "segment  |  not    | used    ", "   off   | table   "},
      {"period 1 ended, held posting", 'A', 28, 29, true,
       "              POSTED             ┌─can─be─closed─┐   ┌─can─be─closed─┐",
       "  Today  |01-30-26 |         ", "   off   | table   "},
      {"the year ended, weekly store", 'W', 364, 365, true,
       "▓─year─can-be─POSTED-▓           ┌─can─be─closed─┐   ┌─can─be─closed─┐",
       "segment  |  not    | used    ", "11-06-26 |12-03-26 "},
      {"nothing due, period 2", 'A', 40, 40, false,
       "                                                                      ",
       "  Today  |02-10-26 |         ", "01-02-26 |01-29-26 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MakeCalendar(c.current, c.today, c.orientation);
    MakeInventory(1);
    std::filesystem::remove(Path("QXDMISC.001"));
    if (c.held) SetHeld();
    Run();
    EXPECT_EQ(Row(3).substr(0, std::string(c.row3).size()), c.row3);
    EXPECT_EQ(At(5, 13, 9) + "|" + At(6, 13, 9) + "|" + At(7, 13, 9), c.today_col);
    EXPECT_EQ(At(6, 63, 9) + "|" + At(7, 63, 9), c.prv_period);
  }
}

}  // namespace
}  // namespace qx::qx0404
