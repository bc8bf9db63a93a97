// Employee maintenance: the file record by record, add, blank (delete),
// update through the record screen, search.
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/select.h"
#include "screen/window.h"
#include "platform/console.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_screen.h"
#include "programs/qx0500/employee_search.h"
#include "programs/qx0500/qx0500.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::qx0500 {
namespace {

constexpr std::string_view kCommands =
    " [A]dd    [D]elete    [S]earch    [N]ext    [P]revious   [U]pdate   [F1] Exit  ";

// The two bytes after the meal allowance's integer hold blanks once it has
// been entered.
constexpr std::size_t kMealsTail = 132;

void DrawScreen() {
  ShowTitleBarScreen(" Employee file update store : " + Ctx().StoreNumber);
  ShowCurrentEmployee();
}

// The update walk over the current record; written when it ends.
void Update() {
  EmployeeState& e = Employees();
  e.search.valid = false;
  RecordScreen& screen = TheEmployeeScreen();
  Ctx().HelpTopic = help_topic::kEmployeeFields;
  bool meals_entered = false;
  screen.check = [&](int i, const std::string&) {
    if (screen.Row(i).field == pay_f::kMeals) meals_entered = true;
    return true;
  };
  screen.write_record = [&] {
    if (meals_entered) e.record.bytes().replace(kMealsTail, 2, "  ");
    WriteCurrentEmployee();
  };
  screen.EnterAll();
  screen.check = nullptr;
  screen.write_record = nullptr;
}

// A new employee after the last: false (a beep, nothing added) when the file
// holds its most.
bool Add() {
  if (!AppendEmployee()) {
    TheConsole().Beep();
    return false;
  }
  Employees().search.valid = false;
  return true;
}

void Delete() {
  EmployeeState& e = Employees();
  for (;;) {
    const int choice = SELECT({" ", " Delete record ", " Retain record "}, 5);
    if (choice == 1) {
      TheConsole().Beep();
      continue;
    }
    if (choice == 2) {
      // Only the employee as shown: one another terminal changed meanwhile
      // is shown as it is now instead, to be deleted again if meant.
      const bool blanked = BlankCurrentEmployee();
      e.search.valid = false;
      ShowEmployee();
      if (!blanked) return;
    }
    ConfirmTone();
    return;
  }
}

}  // namespace

void EmployeeMaintenance() {
  DrawScreen();
  for (;;) {
    ShowCommandLine(kCommands);
    Ctx().HelpTopic = help_topic::kEmployees;
    const Key k = NextKey();
    BlankRows(22, 22);
    if (IsExitKey(k)) return;
    switch (k) {
      case 'S': case 's':
        SearchEmployees();
        ShowEmployee();
        break;
      case 'A': case 'a':
        // A refused add goes back to the command line: no edit, no tone.
        if (!Add()) break;
        ShowEmployee();
        Update();
        ConfirmTone();
        ShowCurrentEmployee();
        break;
      case 'D': case 'd':
        Delete();
        ShowCurrentEmployee();
        break;
      case 'N': case 'n':
        if (NextEmployee()) ShowEmployee();
        break;
      case 'P': case 'p':
        if (PreviousEmployee()) ShowEmployee();
        break;
      case 'U': case 'u':
        ReadCurrentEmployee();
        Update();
        ShowCurrentEmployee();
        break;
      default:
        DrawScreen();
    }
  }
}

}  // namespace qx::qx0500
