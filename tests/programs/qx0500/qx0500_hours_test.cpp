/*
 * Scripted key runs adjust an employee's hours through the headless console and compare both the
 * screen and the stored record with worked sums. The adjustment takes four steps in a fixed order:
 * regular 1, overtime 1, regular 2, overtime 2, each asking for hours and then minutes. A test
 * queues its keys and checks with Script, then Run(4) plays them, and only afterwards is the
 * record read back from disk. Amounts add to the figures on file, so the results depend on the
 * starting hours set up by the fixture.
 */
#include <string>

#include "qx0500_fixture.h"

namespace qx::qx0500 {
namespace {

using keys::Backspace;
using keys::Enter;
using keys::Esc;
using keys::F1;
using keys::Up;

// Starts from one employee with four different figures, so an amount that lands in the wrong field
// changes a result the tests look at.
class HoursAdjustTest : public Qx0500Test {
 protected:
  void SetUp() override {
    Qx0500Test::SetUp();
    MakeEmployees("001", {[](Record& r) {
      r.SetText(f::kName, "SMITH");
      r.SetSingle(f::kRegular1, 10);
      r.SetSingle(f::kOvertime1, 4);
      r.SetSingle(f::kRegular2, 20);
      r.SetSingle(f::kOvertime2, 1);
    }});
  }
  // Opens the employee file anew, so it shows what was written and not what the screen holds; call
  // it after Run.
  Record Adjusted() const { return Employee(1); }
};

// Traces each kind of sum: 10 + 2:30 gives 12.50, 4 - 1 gives 3.00, and 20 + 0:90 gives 21.50.
// Enter on an empty entry counts as zero. The first F1 comes at the fourth step, so overtime 2
// keeps its 1, and the second F1 leaves the program.
TEST_F(HoursAdjustTest, HoursAndMinutesAddAndAMinusSubtracts) {
  Script({{K("U"), [&] {
             EXPECT_EQ(Row(1).substr(0, 48), std::string(30, ' ') + "Hours adjust   001");
             EXPECT_EQ(At(3, 56, 17), "REG. 1 HOURS   : ");
             EXPECT_EQ(Attr(6, 51), HighlightAttr());
           }},
          {K("2", {Enter}), [&] { EXPECT_EQ(At(4, 56, 17), "REG. 1 MINUTES : "); }},
          {K("30", {Enter}), [&] {
             EXPECT_EQ(At(8, 48, 6), " 12.50");
             EXPECT_EQ(At(4, 56, 23), std::string(23, ' '));  // the step is over
             EXPECT_EQ(At(3, 56, 17), "OVER 1 HOURS   : ");
           }},
          {K("-1", {Enter, Enter}), [&] { EXPECT_EQ(At(9, 48, 6), "  3.00"); }},
          {K("", {Enter}), nullptr},
          {K("90", {Enter}), nullptr},  // minutes past 59: 1.5 hours
          {K("", {F1}), nullptr},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(4), "QX0000");
  const Record r = Adjusted();
  EXPECT_FLOAT_EQ(r.Single(f::kRegular1), 12.5f);
  EXPECT_FLOAT_EQ(r.Single(f::kOvertime1), 3);
  EXPECT_FLOAT_EQ(r.Single(f::kRegular2), 21.5f);
  EXPECT_FLOAT_EQ(r.Single(f::kOvertime2), 1);
}

// Going back past step 1 drops the whole adjustment, including steps already completed: the +5 and
// +7 typed here reach neither the screen's final figure nor the file. Backspace and Up both go
// back one step when nothing has been typed.
TEST_F(HoursAdjustTest, BackAtTheFirstStepLeavesWithoutWriting) {
  Script({{K("U5", {Enter, Enter, Enter, Enter}), nullptr},  // step 1: +5, step 2: 0
          {K("7", {Enter, Enter}), nullptr},                 // step 3: +7
          {K("", {Backspace}), nullptr},                     // step 4 back to 3
          {K("", {Up}), nullptr},                            // 3 back to 2
          {K("", {Backspace, Backspace}), [&] { EXPECT_EQ(At(8, 48, 6), " 10.00"); }},  // 2, 1, out
          {K("", {F1}), nullptr}});
  Run(4);
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kRegular1), 10);
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kRegular2), 20);
}

// A step counts only once its minutes are entered. The fourth step has its 1 hour but F1 comes at
// the minutes, so overtime 2 stays 1 while the three finished steps are written as 11, 5 and 21.
TEST_F(HoursAdjustTest, F1AtTheFourthMinutesWritesTheFirstThreeSteps) {
  Script({{K("U1", {Enter, Enter}), nullptr},
          {K("1", {Enter, Enter}), nullptr},
          {K("1", {Enter, Enter}), nullptr},
          {K("1", {Enter, F1}), nullptr},
          {K("", {F1}), nullptr}});
  Run(4);
  const Record r = Adjusted();
  EXPECT_FLOAT_EQ(r.Single(f::kRegular1), 11);
  EXPECT_FLOAT_EQ(r.Single(f::kOvertime1), 5);
  EXPECT_FLOAT_EQ(r.Single(f::kRegular2), 21);
  EXPECT_FLOAT_EQ(r.Single(f::kOvertime2), 1);
}

// The new amount is applied to the hours from before the step, not to the sum already shown: 10 +
// 1 is 11, where adding onto the earlier 12 would give 13.
TEST_F(HoursAdjustTest, AStepEnteredAgainReplacesItsAmount) {
  Script({{K("U2", {Enter, Enter}), nullptr},  // step 1: +2
          {K("", {Backspace}), nullptr},       // back to step 1
          {K("1", {Enter, Enter}), [&] { EXPECT_EQ(At(8, 48, 6), " 11.00"); }},
          {K("", {F1}), nullptr},
          {K("", {F1}), nullptr}});
  Run(4);
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kRegular1), 11);
}

// Enter on a step entered before keeps what it had: only a typed value
// replaces the hours or the minutes.
TEST_F(HoursAdjustTest, AStepEnteredAgainWithEnterKeepsItsAmount) {
  // Hours and minutes are kept separately. On the last pass Enter keeps the 2 hours while 15
  // replaces the 30 minutes, so the total goes from 12.50 to 10 + 2.25 = 12.25.
  Script({{K("U2", {Enter}), nullptr},
          {K("30", {Enter}), [&] { EXPECT_EQ(At(8, 48, 6), " 12.50"); }},  // step 1: 2:30
          {K("", {Backspace}), nullptr},                                    // back to step 1
          {K("", {Enter}), [&] { EXPECT_EQ(At(3, 73, 6), "  2.00"); }},
          {K("", {Enter}), [&] { EXPECT_EQ(At(8, 48, 6), " 12.50"); }},
          {K("", {Backspace}), nullptr},
          {K("", {Enter}), nullptr},
          {K("15", {Enter}), [&] { EXPECT_EQ(At(8, 48, 6), " 12.25"); }},  // the hours kept
          {K("", {F1}), nullptr},
          {K("", {F1}), nullptr}});
  Run(4);
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kRegular1), 12.25f);
}

// 9E99 reads as a number but is far beyond the largest single-precision value, about 3.4E38. The
// refusal must leave the shown 10.00 untouched and return to the hours question, so that the 1
// typed next gives 11.
TEST_F(HoursAdjustTest, HoursTooLargeForTheFieldAreADataEntryErrorAndAskedAgain) {
  Script({{K("U9E99", {Enter, Enter}), [&] {
             EXPECT_NE(Row(13).find("Data entry error [ 9E99 ]"), std::string::npos);
           }},
          {K("", {Esc}), [&] {
             EXPECT_EQ(At(3, 56, 17), "REG. 1 HOURS   : ");
             EXPECT_EQ(At(8, 48, 6), " 10.00");
           }},
          {K("1", {Enter, Enter, F1}), nullptr},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(4), "QX0000");
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kRegular1), 11);
  EXPECT_FALSE(FileExists(Path("QXDELOG")));
}

// Hours and minutes are shown with "###.##" at the end of row 3 and 4: an
// entry that mask cannot show (it would run past column 80 onto the next
// row), text that is no number, and hours the field's place cannot show are
// refused with the pop-up and asked again.
TEST_F(HoursAdjustTest, WhatTheHoursPlacesCannotShowIsRefusedAtEntry) {
  // Filled when the first check runs and compared two checks later, so it has to outlive the Run
  // call that plays the script.
  std::string row4;
  Script({{K("U"), [&] { row4 = Row(4); }},
          {K("123456"), [&] { EXPECT_NE(Row(13).find("Data entry error [ 123456 ]"), std::string::npos); }},
          {K("", {Esc}), [&] {
             EXPECT_EQ(At(3, 73, 8), "        ") << "the refused text gone, no \"%\" digits";
             EXPECT_EQ(Row(4), row4) << "nothing ran onto the next row";
           }},
          {K("2", {Enter}), nullptr},
          {K("1O", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ 1O ]"), std::string::npos); }},
          {K("", {Esc}), [&] { EXPECT_EQ(At(4, 56, 17), "REG. 1 MINUTES : ") << "the minutes asked again"; }},
          {K("30", {Enter}), [&] { EXPECT_EQ(At(8, 48, 6), " 12.50"); }},
          // 4 + 996 overtime hours would be 1000.00
          {K("996", {Enter, Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ 996 ]"), std::string::npos); }},
          {K("", {Esc}), [&] { EXPECT_EQ(At(9, 48, 6), "  4.00"); }},
          {K("995", {Enter, Enter, F1}), nullptr},
          {K("", {F1}), nullptr}});
  // A refused minutes entry does not lose the hours before it: 2 hours stay in force and 30
  // minutes make 12.50. For overtime the limit lies in the sum, since 996 alone fits the mask but
  // 4 + 996 does not, while 4 + 995 = 999.00 still does.
  EXPECT_EQ(Run(4), "QX0000");
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kRegular1), 12.5f);
  EXPECT_FLOAT_EQ(Adjusted().Single(f::kOvertime1), 999);
}

}  // namespace
}  // namespace qx::qx0500
