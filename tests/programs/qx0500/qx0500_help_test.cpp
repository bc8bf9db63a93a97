// The help key on every screen of payroll maintenance, Esc in its lists, and
// the lines that say what a function did: hours zeroed, the transfer
// written (which files, how many employees, who was left out), the schedule
// form printed.
#include <string>

#include "platform/text.h"
#include "qx0500_fixture.h"
#include "support/help_steps.h"

namespace qx::qx0500 {
namespace {

using keys::Down;
using keys::Enter;
using keys::Esc;
using keys::F1;
using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

class Qx0500HelpTest : public Qx0500Test {
 protected:
  void SetUp() override {
    Qx0500Test::SetUp();
    MakeStoreTable({{"001", "007"}, {"002", "007"}, {"003", "   "}});
    MakeStoreCalendar({{"001", "7"}});
    MakeEmployees("001", {kPaid("ADAMS", "11"), kPaid("BARNES", ""), [](Record& r) {
                            r.SetText(f::kName, "NOTHING TO PAY");
                            r.SetText(f::kPayrollNumber, "13");
                          }});
    MakeEmployees("002", {kPaid("CLARK", "21")});
    testkit::TempDir::Write(Path("PAYTRANS"), "FIXED\r\n");
    testkit::InstallSuiteHelp();
  }
  std::string Line(int row) const { return std::string(TrimRight(Row(row))); }
};

TEST_F(Qx0500HelpTest, EveryScreenShowsItsHelpAndComesBack) {
  Script(Steps({
      HelpSteps("Payroll maintenance: the menu", "Z    zero the hours"),
      Do({'A'}),
      HelpSteps("Payroll maintenance: the employee screen", "D    delete"),
      Do({'u', '1'}),
      HelpSteps("Payroll maintenance: the employee's fields", "SS#"),
      Do({F1, 's', 'n'}),  // the search list by name
      HelpSteps("Payroll maintenance: the employee screen"),
      Do({Esc, F1}),
      Do({'H'}),
      HelpSteps("Payroll maintenance: hours adjust", "MINUTES"),
      Do({'u', '2'}),
      HelpSteps("Payroll maintenance: hours adjust"),
      Do({F1, F1}),
      Do({'Z'}),
      HelpSteps("Payroll maintenance: zero employee hours", "never before"),
      Do({Esc}),  // Esc leaves the list as F1: nothing zeroed
      Do({'P'}),
      HelpSteps("Payroll maintenance: schedule form"),
      Do({F1}),
      Do({'T'}),
      HelpSteps("Payroll maintenance: transfer payroll data", "PayrollTransfer=CSV"),
      Do({Esc}, [this] { EXPECT_EQ(Line(19), ""); }),  // nothing done, nothing said
  }));
  Run(0);
  EXPECT_FLOAT_EQ(Employee(1).Single(f::kRegular1), 40);
  EXPECT_EQ(Employee(1).Trimmed(f::kPayrollNumber), "11");  // the "1" typed was left with F1
  EXPECT_FALSE(FileExists(Ctx().PayrollPath + "PADQXS.007"));
}

TEST_F(Qx0500HelpTest, ZeroedHoursTheTransferAndTheFormAreSaidUnderTheMenu) {
  Script({{{'T', Down, Enter}, [this] {
             EXPECT_EQ(Line(19), "Payroll transfer (fixed) written: PADQXS.007 2 employees");
             EXPECT_EQ(Line(20), "Left out: 1 employee, 1 store without user; nothing to pay: 1; see QXPRINT.TXT");
           }},
          {{'Z', Down, Enter}, [this] {
             EXPECT_EQ(Line(19), "Hours zeroed: store 001 3, 002 1 employees; no payroll file: 003");
             EXPECT_EQ(Line(20), "");
           }},
          {{'P', Enter}, [this] {
             EXPECT_EQ(Line(19), "Schedule form printed: 3 employees, in alphabetical order");
             EXPECT_EQ(Line(20), "Printed to QXPRINT.TXT");
           }},
          {{F1}}});
  EXPECT_EQ(Run(0), "QX0000");
  EXPECT_FLOAT_EQ(Employee(1, "002").Single(f::kRegular1), 0);

  // The comma-separated form (every employee with a pay type; BARNES needs
  // no payroll number there) leaves for the main menu, which says it.
  testkit::TempDir::Write(Path("PAYTRANS"), "CSV\r\n");
  Script({{K("", {Enter}), nullptr}});
  EXPECT_EQ(Run(3), "QX0000");
  EXPECT_EQ(Ctx().StatusText,
            "Payroll transfer (comma-separated) written: PADQXS.007 3 employees\nNobody left out");
}

}  // namespace
}  // namespace qx::qx0500
