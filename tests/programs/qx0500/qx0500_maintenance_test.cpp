/*
 * Drives employee maintenance with scripted keys, mostly in caller mode 1, which opens it
 * directly, and once through the menu of mode 0. Each test builds an employee file, runs the
 * program until it hands over or the keys run out, and checks the screen between keys and often
 * the records afterwards. F1 works in two stages: in a field it ends the entry and keeps the
 * fields already finished, and at the command line it leaves maintenance. Several tests plant KEEP
 * at byte 200, outside the fields they edit, to see whether a record is changed in place or built
 * anew.
 */
#include <string>

#include "qx0500_fixture.h"

namespace qx::qx0500 {
namespace {

using keys::Down;
using keys::Enter;
using keys::Esc;
using keys::F1;

// The two bytes of a 16-bit whole number as the record holds them, low byte first: 13 gives 0D 00.
// The braces build the string from a character list, so a zero byte is kept and the length is 2
// for every value.
std::string Int16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

TEST_F(Qx0500Test, AnEmptyFileGetsTheTemplateRecordAndModeOneLeavesForTheMenu) {
  RecordFile::Open(PayPath(), EmployeeLayout());  // exists, no records
  Script({{K("", {F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  // The screen as F1 left it.
  EXPECT_EQ(Row(1).substr(0, 56), std::string(23, ' ') + " Employee file update store : 001");
  // The bar is 79 wide for a title of odd length too.
  EXPECT_EQ(Attr(1, 79), HighlightAttr());
  // Column 80 stays outside the bar, so a bar drawn one column too wide fails here.
  EXPECT_NE(Attr(1, 80), HighlightAttr());
  EXPECT_EQ(At(3, 31, 22), "[Employee number    1]");
  EXPECT_EQ(At(6, 2, 30), "Name............. NEW EMPLOYEE");
  EXPECT_EQ(At(6, 51, 29), "[1]           [2]         [3]");
  EXPECT_EQ(At(8, 36, 18), "Reg.hours..   0.00");
  ASSERT_EQ(EmployeeCount(), 1);
  const Record r = Employee(1);
  EXPECT_EQ(r.Trimmed(f::kName), "NEW EMPLOYEE");
  EXPECT_EQ(r.bytes().substr(26, 28), std::string(28, ' '));        // fields 2-5
  // Numbers start as zero bytes and texts as spaces; 44 bytes are eleven fields of four bytes
  // each.
  EXPECT_EQ(r.bytes().substr(54, 44), std::string(44, '\0'));       // fields 6-16
  EXPECT_EQ(r.bytes().substr(130, 24), std::string(24, '\0'));      // fields 24-29, 24 whole
  EXPECT_EQ(r.Text(f::kFlags), std::string(6, ' '));
}

// A wrong letter and a bare Enter both bring up the entry error, which Esc clears, and a small
// letter is taken like a capital. Started from the menu, maintenance returns there on F1 instead
// of handing over to the main menu.
TEST_F(Qx0500Test, MenuAnswersAndReturnFromMaintenanceToTheMenu) {
  MakeNamed("005", 2);
  Ctx().StoreNumber = "005";
  Script({
      {K("L"), [&] {
         EXPECT_EQ(Row(1).substr(0, 79), std::string(79, ' '));
         EXPECT_EQ(Row(4).substr(0, 12), "STORE  : 005");
         EXPECT_EQ(At(5, 25, 30), "[A] DD, DELETE, EDIT ITEM FILE");
         EXPECT_EQ(At(23, 21, 19), "ENTER SELECTION  : ");
         EXPECT_NE(Row(13).find("Data entry error [ L ]"), std::string::npos);
       }},
      {K("", {Esc}), nullptr},
      {K("", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("a"), [&] { EXPECT_EQ(At(6, 20, 5), "NAME1"); }},
      {K("", {F1}), [&] { EXPECT_EQ(Row(4).substr(0, 12), "STORE  : 005"); }},
      {K("D"), nullptr},
  });
  EXPECT_EQ(Run(0), "QX0102A");
}

TEST_F(Qx0500Test, UpdateStoresRightAlignedTextsRoundedMealsAndStopsAtF1) {
  MakeEmployees("001", {[](Record& r) {
    r.SetText(f::kName, "SMITH");
    r.bytes().replace(200, 4, "KEEP");
  }});
  Script({{K("U123", {Enter}), nullptr},
          {K("77", {Enter}), nullptr},
          {K("JONES, ANN", {Enter}), nullptr},
          {K("", {Enter, Enter, Enter, Enter, Enter, Enter, Enter, Enter}), nullptr},  // to the meals
          {K("12.6", {Enter}), nullptr},
          {K("", {F1}), [&] {
             EXPECT_EQ(At(4, 2, 24), "Payroll Sys Emp #    123");
             EXPECT_EQ(At(15, 2, 25), "Meal allowance...      13");
           }},
          {K("", {F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  const Record r = Employee(1);
  EXPECT_EQ(r.Text(f::kPayrollNumber), "   123");
  EXPECT_EQ(r.Text(f::kTimeClock), "        77");
  EXPECT_EQ(r.Trimmed(f::kName), "JONES, ANN");
  // 12.6 is rounded to 13 and stored in two bytes; the other two of the four-byte field are
  // spaces, whereas a new record has zeros in all four.
  EXPECT_EQ(r.bytes().substr(130, 4), Int16(13) + "  ");
  // An update has to start from the record as read; one built from the screen fields alone would
  // lose these bytes.
  EXPECT_EQ(r.bytes().substr(200, 4), "KEEP");
}

// XY is still being typed when F1 comes, so it is dropped and the name stays SMITH, while the two
// numbers ended with Enter are written right-aligned.
TEST_F(Qx0500Test, F1InTheThirdFieldWritesTheFirstTwo) {
  MakeEmployees("001", {[](Record& r) { r.SetText(f::kName, "SMITH"); }});
  Script({{K("U1", {Enter}), nullptr}, {K("2", {Enter}), nullptr}, {K("XY", {F1}), nullptr}, {K("", {F1}), nullptr}});
  Run(1);
  const Record r = Employee(1);
  EXPECT_EQ(r.Text(f::kPayrollNumber), "     1");
  EXPECT_EQ(r.Text(f::kTimeClock), "         2");
  EXPECT_EQ(r.Trimmed(f::kName), "SMITH");
}

TEST_F(Qx0500Test, DeleteBlanksTheRecordInPlaceAndKeepsItsSpareBytes) {
  MakeNamed("001", 10);
  {
    RecordFile file = RecordFile::Open(PayPath(), EmployeeLayout());
    Record r = file.Read(5);
    r.SetSingle(f::kRate1, 12.5);
    r.bytes().replace(200, 4, "KEEP");
    file.Write(5, r);
  }
  Script({{K("NNNND"), nullptr},
          {K("", {Enter}), [&] { EXPECT_EQ(con_->beeps(), 1); }},  // the blank item beeps
          {K("", {Down, Enter}), [&] { EXPECT_EQ(At(6, 20, 12), "NEW EMPLOYEE"); }},
          {K("", {F1}), nullptr}});
  Run(1);
  // The file does not shrink and the later employees do not move up: NAME6 is still record 6, so
  // record numbers stay valid after a delete.
  EXPECT_EQ(EmployeeCount(), 10);
  const Record r = Employee(5);
  EXPECT_EQ(r.Trimmed(f::kName), "NEW EMPLOYEE");
  EXPECT_EQ(r.Single(f::kRate1), 0);
  EXPECT_EQ(r.bytes().substr(200, 4), "KEEP");
  EXPECT_EQ(Employee(6).Trimmed(f::kName), "NAME6");
  EXPECT_TRUE(HasTone(700, 1));
}

// The new record takes the number after the last one, here 2. The two bare Enters pass the payroll
// and time-clock numbers to reach the name.
TEST_F(Qx0500Test, AddAppendsAFreshRecordAndEditsIt) {
  MakeEmployees("001", {[](Record& r) {
    r.SetText(f::kName, "SMITH");
    r.bytes().replace(200, 4, "KEEP");
  }});
  Script({{K("A"), [&] { EXPECT_EQ(At(3, 31, 22), "[Employee number    2]"); }},
          {K("", {Enter, Enter}), nullptr},
          {K("BAKER", {Enter, F1}), [&] { EXPECT_TRUE(HasTone(700, 1)); }},
          {K("", {F1}), nullptr}});
  Run(1);
  ASSERT_EQ(EmployeeCount(), 2);
  const Record r = Employee(2);
  EXPECT_EQ(r.Trimmed(f::kName), "BAKER");
  EXPECT_EQ(r.bytes().substr(200, 4), std::string(4, '\0'));  // not the other employee's bytes
}

// With 999 employees on file, Add must refuse before it touches anything: the current employee
// stays number 1 and no record is written.
TEST_F(Qx0500Test, AddAtTheLimitBeepsAndGoesBackToTheCommandLine) {
  MakeNamed("001", 999);
  Script({{K("A"), [&] {
             EXPECT_EQ(con_->beeps(), 1);
             EXPECT_FALSE(HasTone(700, 1));
             EXPECT_EQ(At(3, 31, 22), "[Employee number    1]");
             EXPECT_EQ(At(21, 2, 5), "[A]dd");  // no field entry started
           }},
          {K("", {F1}), nullptr}});
  Run(1);
  EXPECT_EQ(EmployeeCount(), 999);
  EXPECT_EQ(Employee(1).Trimmed(f::kName), "NAME1");
}

TEST_F(Qx0500Test, NextAndPreviousStopAtTheEndsWithTheLowTone) {
  MakeNamed("001", 2);
  Script({{K("P"), [&] {
             EXPECT_TRUE(HasTone(100, 3));
             EXPECT_EQ(At(6, 20, 5), "NAME1");
           }},
          {K("NN"), [&] {
             // One tone from P at the first record and one from the second N; the first N moves to
             // record 2 without a sound.
             EXPECT_EQ(con_->tones().size(), 2u);
             EXPECT_EQ(At(3, 31, 22), "[Employee number    2]");
           }},
          {K("", {F1}), nullptr}});
  Run(1);
}

TEST_F(Qx0500Test, SearchByPayrollNumberListsRecordNumbersAndPicksOne) {
  std::vector<std::function<void(Record&)>> fills;
  for (int i = 1; i <= 8; ++i)
    fills.push_back([i](Record& r) {
      r.SetText(f::kName, "NAME" + std::to_string(i));
      // Record 7 gets the highest payroll number on purpose. Sorted by that number it would be the
      // eighth entry, yet six Downs from the first one reach it, so the list keeps record order.
      r.SetText(f::kPayrollNumber, i == 7 ? "   123" : "     " + std::to_string(i));
    });
  MakeEmployees("001", fills);
  Script({{K("S"), [&] { EXPECT_EQ(At(22, 1, 48), "Search by [N]ame, [P]ayroll #, [T]imeclock #... "); }},
          {K("P"), [&] {
             // The frame corner at row 8, column 19; the highlight bar shows entry 1.
             EXPECT_EQ(At(13, 20, 45), "001      1 NAME1" + std::string(29, ' '));
           }},
          {K("", {Down, Down, Down, Down, Down, Down}), [&] {
             // The bar stays on row 13 while the list scrolls through it, which is why each check
             // reads the same row.
             EXPECT_EQ(At(13, 20, 45), "007    123 NAME7" + std::string(29, ' '));
           }},
          {K("", {Enter}), [&] { EXPECT_EQ(At(3, 31, 22), "[Employee number    7]"); }},
          // A valid list is reused: no question, the browse opens where it was.
          {K("S"), [&] { EXPECT_EQ(At(13, 20, 16), "007    123 NAME7"); }},
          {K("", {Esc}), [&] { EXPECT_EQ(At(3, 31, 22), "[Employee number    7]"); }},
          // After an update the list is built again and the key asked for again.
          {K("U", {F1}), nullptr},
          {K("S"), [&] { EXPECT_EQ(At(22, 1, 9), "Search by"); }},
          {K("", {Enter}), [&] { EXPECT_EQ(At(13, 26, 9), "007 NAME7"); }},
          {K("", {Esc}), nullptr},
          {K("", {F1}), nullptr}});
  Run(1);
}

}  // namespace
}  // namespace qx::qx0500
