// Hours adjust: hours and minutes added to (or taken off) the regular and
// overtime hours of the three pay rates of one employee.
#include <array>
#include <optional>
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "screen/number_entry.h"
#include "datafiles/masks.h"
#include "platform/console.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_screen.h"
#include "programs/qx0500/employee_search.h"
#include "programs/qx0500/qx0500.h"
#include "frame/help_topics.h"
#include "screen/help.h"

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
// Hours and minutes entered, and the hours fields, are shown with it.
constexpr std::string_view kHoursMask = "###.##";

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

// Hours or minutes of a step at `pos`: asked until the entry is a number
// the prompt's place shows, or empty (value kept), back or F1. The value is
// then shown at `shown_pos`.
InkeyResult AskAmount(const std::string& prompt, int pos, int shown_pos, double& value) {
  for (;;) {
    InkeyResult r = INKEY(prompt, pos, 6);
    if (r.back || r.text == ExitKeyText()) return r;
    if (!r.text.empty()) {
      const std::optional<double> v = EnteredNumber(r.text, kHoursMask);
      if (!v) {
        // The refused text goes, so that it is not taken for the value.
        TheScreen().PrintAt(PositionRow(pos), PositionCol(pos) + static_cast<int>(prompt.size()), "      ");
        continue;
      }
      value = *v;
    }
    GoToPosition(shown_pos);
    TheScreen().Print(FormatUsing(kHoursMask, {value}));
    return r;
  }
}

// One step. The amount entered replaces what an earlier pass through the
// same step added: field := its value before the adjustment + amount. An
// empty entry keeps what the step had (0 the first time).
StepEnd RunStep(const Step& st, double before, Entered& entered) {
  Record& rec = Employees().record;
  const std::string exit_text = ExitKeyText();
  const std::string label(st.label);
  ShowRowLabel(st, true);
  Entered now = entered;
  for (;;) {
    const InkeyResult h = AskAmount(label + " HOURS   : ", kHoursPos, 312, now.hours);
    if (h.back) {
      Restore(st);
      return StepEnd::kBack;
    }
    if (h.text == exit_text) {
      Restore(st);
      return StepEnd::kExit;
    }
    const InkeyResult m = AskAmount(label + " MINUTES : ", kMinutesPos, 392, now.minutes);
    if (m.back) continue;
    if (m.text == exit_text) {
      Restore(st);
      return StepEnd::kExit;
    }
    // The new hours must show in their place too (more than the field holds
    // among them); an amount that changes nothing is taken whatever the
    // field holds.
    const float hours = static_cast<float>(before + now.Amount());
    if (now.Amount() != 0 && !ShownOrRefused(hours, kHoursMask, m.text.empty() ? h.text : m.text)) {
      now = entered;
      continue;
    }
    rec.SetSingle(st.field, before + now.Amount());
    entered = now;
    GoToPosition(st.value_pos);
    TheScreen().Print(FormatUsing(kHoursMask, {rec.Single(st.field)}));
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
  ReadEmployee(Employees().current);
  ShowTitleBarScreen("Hours adjust   " + Ctx().StoreNumber);
  TheEmployeeScreen().ShowLabels();
  for (bool show = true;;) {
    if (show) ShowCurrentEmployee();
    show = true;
    ShowCommandLine(kCommands);
    Ctx().HelpTopic = help_topic::kHoursAdjust;
    const Key k = NextKey();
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
