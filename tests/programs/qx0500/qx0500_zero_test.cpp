/*
 * Checks that zeroing clears the period's hours and amounts in the employee files while pay rates
 * stay. One run takes all stores of the table, including one without a payroll file, and the other
 * takes the current store alone. Employees are filled with the same value throughout, so whatever
 * still reads 5 afterwards was left alone.
 */
#include <string>

#include "qx0500_fixture.h"

namespace qx::qx0500 {
namespace {

using keys::Down;
using keys::Enter;
using keys::F1;

// Rate 1 must survive the zeroing. Fixed deduction 2 and the first misc total are cleared
// depending on the flags, so they show whether BAR or WAI was recognised.
const auto kWorked = [](const std::string& flags) {
  return [=](Record& r) {
    r.SetText(f::kName, "WORKER");
    r.SetText(f::kFlags, flags);
    for (int fld : {f::kRegular1, f::kOvertime3, f::kFixed2, f::kMiscTotal1, f::kGrossSales, f::kTips,
                    f::kBonus, f::kDeduction, f::kRate1})
      r.SetSingle(fld, 5);
  };
};

TEST_F(Qx0500Test, ZeroingAllStoresTreatsEveryStoreOfTheTable) {
  Ctx().StoreNumber = "005";
  // Store 006 gets no employee file: the run must report it with one beep, create nothing and
  // still go on to 007.
  MakeStoreTable({{"5", "001"}, {"006", "001"}, {"007", "002"}});
  MakeEmployees("005", {kWorked("BAR"), kWorked(" WAI"), kWorked("")});
  MakeEmployees("007", {kWorked("1BAR")});
  Script({{K("", {Down}), [&] {
             EXPECT_EQ(At(8, 29, 36), "    Zero hours for store 05 only    ");
             EXPECT_EQ(At(1, 25, 31), "Zero accumulated employee hours");
           }},
          {K("", {Enter}), nullptr}});
  EXPECT_EQ(Run(5), "QX0000");
  // The screen as the zeroing left it; the logged-on store handed on unchanged.
  EXPECT_EQ(At(5, 1, 49), "Zeroing hours for store #007...Please stand by...");
  EXPECT_EQ(At(6, 1, 20), "Zeroing employee   1");
  EXPECT_EQ(At(8, 1, 53), "Store #006's payroll file has not been initialized...");
  EXPECT_EQ(Ctx().StoreNumber, "005");
  EXPECT_EQ(con_->beeps(), 1);
  EXPECT_FALSE(FileExists(PayPath("006")));
  for (int j = 1; j <= 3; ++j) {
    const Record r = Employee(j, "005");
    for (int fld : {f::kRegular1, f::kOvertime3, f::kGrossSales, f::kTips, f::kBonus, f::kDeduction})
      EXPECT_EQ(r.Single(fld), 0) << j << " " << fld;
    EXPECT_EQ(r.Single(f::kRate1), 5);
    EXPECT_EQ(r.Single(f::kFixed2), j == 1 ? 0 : 5) << j;      // BAR at the start counts too
    EXPECT_EQ(r.Single(f::kMiscTotal1), j == 2 ? 0 : 5) << j;  // WAI after a blank
  }
  // A digit before BAR does not hide the flag.
  EXPECT_EQ(Employee(1, "007").Single(f::kFixed2), 0);
}

TEST_F(Qx0500Test, ZeroingTheCurrentStoreOnly) {
  MakeStoreTable({{"001", "001"}, {"002", "001"}});
  MakeEmployees("001", {kWorked("")});
  MakeEmployees("002", {kWorked("")});
  Script({{K("", {Enter}), nullptr}, {K("", {F1}), nullptr}});
  Run(0 + 5);
  EXPECT_EQ(Employee(1, "001").Single(f::kRegular1), 0);
  // Store 002 is in the table too, yet keeps its hours.
  EXPECT_EQ(Employee(1, "002").Single(f::kRegular1), 5);
}

}  // namespace
}  // namespace qx::qx0500
