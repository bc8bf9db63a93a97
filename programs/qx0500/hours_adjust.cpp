// Hours adjust: hours and minutes added to (or taken off) the regular and
// overtime hours of the three pay rates of one employee.
#include <array>
#include <cmath>
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "platform/console.h"
#include "platform/qxerror.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_screen.h"
#include "programs/qx0500/employee_search.h"
#include "programs/qx0500/help.h"
#include "programs/qx0500/qx0500.h"

namespace qx::qx0500 {
namespace {

constexpr std::string_view kCommands =
    "      [S]earch        [N]ext       [P]revious        [U]pdate       [F1] Exit  ";

struct Step {
  const char* label;
  const char* heading;
  int value_pos;
  int field;
  int heading_pos;
};

constexpr std::array<Step, 6> kSteps = {{
    {"REG. 1", "[1]", 687, pay_f::kRegular1, 530},
    {"OVER 1", "[1]", 767, pay_f::kOvertime1, 530},
    {"REG. 2", "[2]", 701, pay_f::kRegular2, 544},
    {"OVER 2", "[2]", 781, pay_f::kOvertime2, 544},
    {"REG. 3", "[3]", 713, pay_f::kRegular3, 556},
    {"OVER 3", "[3]", 793, pay_f::kOvertime3, 556},
}};

constexpr int kRegularLabelPos = 675, kOvertimeLabelPos = 755;
constexpr int kHoursPos = 295, kMinutesPos = 375;

enum class StepEnd { kNext, kBack, kExit };

void ShowRowLabel(const Step& st, bool highlighted) {
  Screen& s = TheScreen();
  const bool over = st.label[0] == 'O';
  if (highlighted) UseHighlightColours();
  GoToPosition(over ? kOvertimeLabelPos : kRegularLabelPos);
  s.Print(over ? "Over hours. " : "Reg.hours.. ");
  GoToPosition(st.heading_pos);
  s.Print(st.heading);
  UseNormalColours();
}

void Restore(const Step& st) {
  Screen& s = TheScreen();
  ShowRowLabel(st, false);
  GoToPosition(kMinutesPos);
  s.Print(std::string(23, ' '));
  GoToPosition(kHoursPos);
  s.Print(std::string(23, ' '));
}

// What a step has had entered in this adjustment.
struct Entered {
  double hours = 0, minutes = 0;
  double Amount() const { return minutes / 60 + hours; }
};

// One step. The amount entered replaces what an earlier pass through the
// same step added: field := its value before the adjustment + amount. An
// empty entry keeps what the step had (0 the first time).
StepEnd RunStep(const Step& st, double before, Entered& entered) {
  Screen& s = TheScreen();
  Record& rec = Employees().record;
  const std::string exit_text = ExitKeyText();
  ShowRowLabel(st, true);
  Entered now = entered;
  for (;;) {
    const InkeyResult h = INKEY(std::string(st.label) + " HOURS   : ", kHoursPos, 6);
    if (h.back) {
      Restore(st);
      return StepEnd::kBack;
    }
    if (h.text == exit_text) {
      Restore(st);
      return StepEnd::kExit;
    }
    if (!h.text.empty()) now.hours = Val(h.text);
    GoToPosition(312);
    s.Print(FormatUsing("###.##", {now.hours}));
    const InkeyResult m = INKEY(std::string(st.label) + " MINUTES : ", kMinutesPos, 6);
    if (m.back) continue;
    if (m.text == exit_text) {
      Restore(st);
      return StepEnd::kExit;
    }
    if (!m.text.empty()) now.minutes = Val(m.text);
    GoToPosition(392);
    s.Print(FormatUsing("###.##", {now.minutes}));
    try {
      rec.SetSingle(st.field, before + now.Amount());
    } catch (const QxError& e) {
      // More hours than the field can hold: a data-entry error, and the step
      // asks again with the field as it was.
      if (e.number() != err::Overflow) throw;
      ERRBEEP(std::fabs(now.hours) >= std::fabs(now.minutes / 60) ? h.text : m.text);
      now = entered;
      continue;
    }
    entered = now;
    GoToPosition(st.value_pos);
    s.Print(FormatUsing("###.##", {rec.Single(st.field)}));
    Restore(st);
    return StepEnd::kNext;
  }
}

// The six steps on the current record; written at the end or on F1, not
// written when the user goes back from the first step.
void Adjust() {
  Record& rec = Employees().record;
  std::array<double, 6> before{};
  std::array<Entered, 6> entered{};
  for (std::size_t i = 0; i < kSteps.size(); ++i) before[i] = rec.Single(kSteps[i].field);
  std::size_t i = 0;
  for (;;) {
    switch (RunStep(kSteps[i], before[i], entered[i])) {
      case StepEnd::kBack:
        if (i == 0) return;
        --i;
        break;
      case StepEnd::kExit:
        WriteCurrentEmployee();
        return;
      case StepEnd::kNext:
        if (++i == kSteps.size()) {
          WriteCurrentEmployee();
          return;
        }
    }
  }
}

}  // namespace

void HoursAdjust() {
  Console& con = TheConsole();
  ReadEmployee(Employees().current);
  ShowTitleBarScreen("Hours adjust   " + Ctx().StoreNumber);
  TheEmployeeScreen().ShowLabels();
  for (bool show = true;;) {
    if (show) ShowCurrentEmployee();
    show = true;
    ShowCommandLine(kCommands);
    const Key k = con.ReadKey(true);
    if (IsHelpKey(k)) {
      ShowHelp(HelpTopic::kAdjust);
      show = false;
      continue;
    }
    BlankRows(22, 22);
    if (IsExitKey(k)) return;
    switch (k) {
      case 'S': case 's': SearchEmployees(); break;
      case 'N': case 'n': show = NextEmployee(); break;
      case 'P': case 'p': show = PreviousEmployee(); break;
      case 'U': case 'u': Adjust(); break;
      default: break;
    }
  }
}

}  // namespace qx::qx0500
