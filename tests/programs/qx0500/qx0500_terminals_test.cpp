// QX0500 while another terminal changes the employee file (its payroll
// transfer or zeroing folds deductions and clears hours, its maintenance
// edits employees): what is typed here goes into the employee as it is on
// disk now, field by field; a field both changed keeps the other's value and
// the command line says so; a delete and an add see the file as it is now.
#include "qx0500_fixture.h"
#include "programs/qx0500/zero_hours.h"
#include "support/lock_holder.h"

#include <chrono>
#include <optional>

namespace qx::qx0500 {
namespace {

using keys::Down;
using keys::Enter;
using keys::F1;

class Qx0500TerminalsTest : public Qx0500Test {
 protected:
  void SetUp() override {
    Qx0500Test::SetUp();
    MakeEmployees("001", {[](Record& r) {
                            r.SetText(f::kName, "SMITH");
                            r.SetText(f::kFlags, "BAR");
                            r.SetSingle(f::kRegular1, 10);
                            r.SetSingle(f::kFixed2, 7);
                          },
                          [](Record& r) { r.SetText(f::kName, "JONES"); }});
  }
  // The other terminal changes employee n.
  void Other(int n, const std::function<void(Record&)>& change) {
    RecordFile file = RecordFile::Open(PayPath(), EmployeeLayout());
    Record r = n <= file.RecordCount() ? file.Read(n) : Record(EmployeeLayout());
    change(r);
    file.Write(n, r);
  }
  bool Notice() const { return Row(22).find("Changed at another terminal meanwhile") != std::string::npos; }
};

TEST_F(Qx0500TerminalsTest, AnUpdateDuringAZeroingAtAnotherTerminalKeepsBoth) {
  Script({{K("U"), [&] { Other(1, ZeroEmployee); }},  // hours and the BAR deduction cleared there
          {K("", {Enter, Enter}), nullptr},
          {K("SMITH, ANN", {Enter, F1}), [&] { EXPECT_FALSE(Notice()); }},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  const Record r = Employee(1);
  EXPECT_EQ(r.Trimmed(f::kName), "SMITH, ANN");
  EXPECT_EQ(r.Single(f::kRegular1), 0);
  EXPECT_EQ(r.Single(f::kFixed2), 0);
}

TEST_F(Qx0500TerminalsTest, AFieldBothChangedKeepsTheOthersValueAndSaysSo) {
  Script({{K("U"), [&] { Other(1, [](Record& r) { r.SetText(f::kName, "THEIRS"); }); }},
          {K("", {Enter, Enter}), nullptr},
          {K("MINE", {Enter, F1}), [&] {
             EXPECT_TRUE(Notice()) << Row(22);
             EXPECT_EQ(At(6, 20, 6), "THEIRS");
           }},
          {K("N"), [&] { EXPECT_FALSE(Notice()); }},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  EXPECT_EQ(Employee(1).Trimmed(f::kName), "THEIRS");
}

TEST_F(Qx0500TerminalsTest, ADeleteAndAnAddSeeTheFileAsItIsNow) {
  Script({{K("N"), [&] {
             Other(2, [](Record& r) { r.SetSingle(f::kRate1, 9.5); });
             Other(3, [](Record& r) { r.SetText(f::kName, "ADDED THERE"); });
           }},
          {K("D", {Down, Enter}), [&] {
             EXPECT_TRUE(Notice());
             EXPECT_EQ(Employee(2).Trimmed(f::kName), "JONES");
           }},
          {K("D", {Down, Enter}), [&] { EXPECT_EQ(Employee(2).Trimmed(f::kName), "NEW EMPLOYEE"); }},
          {K("A"), [&] { EXPECT_EQ(At(3, 31, 22), "[Employee number    4]"); }},
          {K("", {Enter, Enter}), nullptr},
          {K("BAKER", {Enter, F1}), nullptr},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  ASSERT_EQ(EmployeeCount(), 4);
  EXPECT_EQ(Employee(3).Trimmed(f::kName), "ADDED THERE");
  EXPECT_EQ(Employee(4).Trimmed(f::kName), "BAKER");
}

// Hours added to an employee whose hours another terminal zeroed meanwhile
// are not written over the zero from the figure shown before it.
TEST_F(Qx0500TerminalsTest, HoursAdjustedAfterAZeroingElsewhereKeepTheZero) {
  Script({{K("U"), [&] { Other(1, ZeroEmployee); }},
          {K("2", {Enter, Enter, F1}), [&] {
             EXPECT_TRUE(Notice()) << Row(22);
             EXPECT_EQ(At(8, 48, 6), "  0.00");
           }},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(4), "QX0000");
  EXPECT_EQ(Employee(1).Single(f::kRegular1), 0);
}

// The data files kept busy by another terminal past the wait: the update is
// kept as typed, the pop-up says so, and U and F1 later write it.
TEST_F(Qx0500TerminalsTest, AnUpdateRefusedTheLockIsKeptForTheNextUpdate) {
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  std::optional<testkit::LockHeldElsewhere> other(std::in_place, Ctx().DataPath);
  Script({{K("U"), nullptr},
          {K("", {Enter, Enter}), nullptr},
          {K("KEPT NAME", {Enter, F1}), [&] {
             EXPECT_NE(con_->Dump().find("The employee is kept as typed"), std::string::npos);
             EXPECT_EQ(Employee(1).Trimmed(f::kName), "SMITH");
           }},
          {K(" "), [&] {
             EXPECT_EQ(At(6, 20, 9), "KEPT NAME");
             other.reset();
           }},
          {K("U", {F1}), nullptr},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  EXPECT_EQ(Employee(1).Trimmed(f::kName), "KEPT NAME");
}

}  // namespace
}  // namespace qx::qx0500
