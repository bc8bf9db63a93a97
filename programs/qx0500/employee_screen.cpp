#include "programs/qx0500/employee_screen.h"

#include <memory>
#include <utility>

#include "screen/blank_rows.h"
#include "screen/changed_elsewhere.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/masks.h"
#include "platform/console.h"
#include "programs/qx0500/employee_file.h"

namespace qx::qx0500 {
namespace {

// The maintenance screen: field, row, column (the label starts one column
// further), label, type, length, decimals, mask. Rows 17-25 stand in three
// columns under the heading printed after every number.
constexpr ScreenTableRow kTable[] = {
    {3, 4, 1, "Payroll Sys Emp # ", "R", 6, 0, ""},
    {2, 5, 1, "Timeclock Emp #.. ", "R", 10, 0, "##########"},
    {1, 6, 1, "Name............. ", "C", 26, 0, ""},
    {4, 7, 1, "SS#.............. ", "C", 11, 0, ""},
    {5, 8, 1, "Pay type (H,S,C). ", "C", 1, 0, ""},
    {20, 9, 1, "Fed W/H  (C,A,O). ", "C", 1, 0, ""},
    {21, 10, 1, "Fed W/H amount... ", "S", 6, 2, "####.##"},
    {17, 11, 1, "Misc deduction... ", "C", 11, 0, ""},
    {19, 12, 1, "Amount........... ", "S", 6, 2, "####.##"},
    {18, 13, 1, "Account number...  ", "S", 6, 0, "######"},
    {23, 14, 1, "Bonus............ ", "S", 6, 2, "####.##"},
    {24, 15, 1, "Meal allowance...    ", "I", 4, 0, "####"},
    {15, 16, 1, "Fixed deduction1. ", "S", 6, 2, "####.##"},
    {16, 17, 1, "Fixed deduction2. ", "S", 6, 2, "####.##"},
    {22, 18, 1, "Tips............. ", "S", 6, 2, "####.##"},
    {25, 19, 1, "Gross sales...... ", "S", 6, 2, "####.##"},
    {6, 7, 35, "Pay Rate.. ", "S", 7, 0, "####.##"},
    {7, 7, 60, "", "S", 7, 0, "####.##"},
    {8, 7, 72, "", "S", 7, 0, "####.##"},
    {9, 8, 35, "Reg.hours.. ", "S", 5, 2, "###.##"},
    {10, 8, 61, "", "S", 5, 2, "###.##"},
    {11, 8, 73, "", "S", 5, 2, "###.##"},
    {12, 9, 35, "Over hours. ", "S", 5, 2, "###.##"},
    {13, 9, 61, "", "S", 5, 2, "###.##"},
    {14, 9, 73, "", "S", 5, 2, "###.##"},
    {kEndOfTable, 0, 0, "", "", 0, 0, ""},
};

// A position is row * 80 + column - 1: 530 = 6 * 80 + 50.
constexpr int kHeadingPos = 530;  // row 6, column 51
constexpr std::size_t kTitleBarWidth = 79;

}  // namespace

void ShowTitleBar(std::string_view title) {
  // CentreText's leading run and the title, then the trailing run of about
  // 40 - LEN/2 blanks: as many as end the bar at column 79, whichever way the
  // half of an odd length was rounded in front.
  std::string bar = CentreText(title);
  // The half is rounded down, so an odd blank stays in front: of 57 blanks around a title, 28 are
  // cut and 29 remain.
  bar.resize(bar.size() - (bar.size() - title.size()) / 2);  // CentreText's own trailing run
  // Only lengthens the bar; one that is already longer goes to PrintClipped as it is.
  if (bar.size() < kTitleBarWidth) bar.resize(kTitleBarWidth, ' ');
  UseHighlightColours();
  TheScreen().PrintClipped(1, 1, bar);
  UseNormalColours();
}

void ShowTitleBarScreen(std::string_view title) {
  UseNormalColours();
  TheScreen().Cls();
  ShowTitleBar(title);
}

RecordScreen& TheEmployeeScreen() {
  // The same object serves the whole run, so a check or write_record set by one caller stays in
  // force for the next until it is cleared, as Update in the maintenance does when its walk ends.
  static std::unique_ptr<RecordScreen> screen;
  if (!screen) {
    screen = std::make_unique<RecordScreen>(ReadScreenTable(kTable), Employees().record);
    screen->after_number = [](const ScreenField&) {
      GoToPosition(kHeadingPos);
      // The blanks place [2] at 530 + 14 = 544 and [3] at 544 + 12 = 556. Hours adjust highlights
      // the headings at these same positions, so both have to change together.
      TheScreen().Print("[1]           [2]         [3]");
    };
  }
  // Handed over on every call, because each ReadEmployee and ResetEmployees assigns the buffer
  // anew.
  screen->SetRecord(Employees().record);
  return *screen;
}

void ShowEmployee() {
  Screen& s = TheScreen();
  UseHighlightColours();
  s.PrintAt(3, 31, FormatUsing("[Employee number  ###]", {Employees().current}));
  UseNormalColours();
  TheEmployeeScreen().ShowRecord();
}

void ShowCurrentEmployee() {
  ReadCurrentEmployee();
  ShowEmployee();
}

void ShowCommandLine(std::string_view commands) {
  Screen& s = TheScreen();
  UseNormalColours();
  s.PrintAt(20, 1, std::string(79, static_cast<char>(205)));
  UseHighlightColours();
  s.PrintAt(21, 1, commands);
  UseNormalColours();
  if (std::exchange(Employees().changed_elsewhere, false)) ShowChangedElsewhere(22);
}

// The qx:: prefix is needed: inside this namespace the plain name finds this two-argument
// function, which hides the common one.
void BlankRows(int from, int to) { qx::BlankRows(from, to, 79); }

bool NextEmployee() {
  EmployeeState& e = Employees();
  const int n = EmployeeCount();
  if (e.current + 1 > n) {
    // With 12 records, a step from 12 asks for 13 and stops here. Setting the count also brings a
    // number beyond the end back into the file, and the buffer keeps what it held.
    e.current = n;
    EndOfFileTone();
    return false;
  }
  ReadEmployee(++e.current);
  return true;
}

bool PreviousEmployee() {
  EmployeeState& e = Employees();
  // Records count from 1, so the step from record 1 to 0 is refused.
  if (e.current - 1 < 1) {
    e.current = 1;
    EndOfFileTone();
    return false;
  }
  ReadEmployee(--e.current);
  return true;
}

void ConfirmTone() { TheConsole().Tone(700, 1); }
void EndOfFileTone() { TheConsole().Tone(100, 3); }

}  // namespace qx::qx0500
