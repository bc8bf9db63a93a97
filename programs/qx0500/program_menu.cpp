// Start-up, the dispatch by CallerMode and the program's own menu.
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "platform/console.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/qx0500.h"
#include "frame/help_topics.h"

namespace qx::qx0500 {
namespace {

constexpr float kLeaveMode = 999;

struct MenuLine {
  const char* mark;
  const char* text;
};

constexpr MenuLine kMenu[] = {
    {"[A]", " DD, DELETE, EDIT ITEM FILE"},
    {"[L]", " ISTINGS"},
    {"[T]", " RANSFER PAYROLL TO DASI SYSTEM"},
    {"[C]", " HANGE SELECTED STORE"},
    {"[H]", " OURS ADJUST"},
    {"[Z]", " ERO EMPLOYEE HOURS"},
    {"[P]", " RINT SCHEDULE FORM"},
    {"[D]", " ECODE PAYROLL HOURS FROM X-FER FILE"},
    {"[F1]", "RETURN TO MAIN MENU"},
};

// What the last function did, under the menu (two rows).
constexpr int kStatusRow = 19;

void DrawMenu() {
  Screen& s = TheScreen();
  UseNormalColours();
  s.Cls();
  UseHighlightColours();
  s.PrintAt(1, 1, std::string(79, ' '));
  UseNormalColours();
  s.PrintAt(4, 1, "STORE  : " + Ctx().StoreNumber);
  int row = 5;
  for (const MenuLine& m : kMenu) s.PrintAt(row++, 25, std::string(m.mark) + m.text);
  ShowWhatHappened(kStatusRow);
}

// The function the user picks (1, 3, 4, 5, 6); D and F1 leave the program.
int ProgramMenu() {
  DrawMenu();
  Ctx().HelpTopic = help_topic::kPayrollMenu;
  for (;;) {
    const InkeyResult r = INKEY("ENTER SELECTION  : ", 1860, 1);
    if (r.text == ExitKeyText()) ExitToMenu();
    if (r.text == "A") return 1;
    if (r.text == "T") return 3;
    if (r.text == "H") return 4;
    if (r.text == "Z") return 5;
    if (r.text == "P") return 6;
    if (r.text == "D") StartProgram("QX0102A");
    ERRBEEP(r.text, "Invalid selection");
  }
}

void RunFunction(int function) {
  switch (function) {
    case 1: case 2: EmployeeMaintenance(); break;
    case 3: PayrollTransfer(); break;
    case 4: HoursAdjust(); break;
    case 5: ZeroHours(); break;
    case 6: ScheduleForm(); break;
    default: RunFunction(ProgramMenu());
  }
}

}  // namespace

void Main() {
  ResetEmployees();
  UseNormalColours();
  TheScreen().Cls();
  OpenEmployeeFile();
  // Every way out (a hand-over, an error) closes the file first.
  struct CloseOnLeaving {
    ~CloseOnLeaving() { CloseEmployeeFile(); }
  } closer;
  for (;;) {
    const float mode = Ctx().CallerMode;
    if (mode == kLeaveMode) ExitToMenu();
    if (mode == 0) {
      RunFunction(ProgramMenu());
      continue;
    }
    // A program started for one function leaves for the main menu after it.
    Ctx().CallerMode = kLeaveMode;
    const int function = mode >= 1 && mode <= 6 && mode == static_cast<int>(mode) ? static_cast<int>(mode) : 0;
    RunFunction(function);
  }
}

}  // namespace qx::qx0500
