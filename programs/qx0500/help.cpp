#include "programs/qx0500/help.h"

#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/window.h"
#include "platform/console.h"

namespace qx::qx0500 {

void ShowHelp(HelpTopic topic) {
  Ctx().HelpTopic = static_cast<float>(topic);
  std::vector<std::string> lines;
  if (topic == HelpTopic::kMaintenance) {
    lines = {" A  add an employee after the last one      ",
             " D  blank the employee shown (NEW EMPLOYEE) ",
             " S  find by name, payroll # or timeclock #  ",
             " N  next employee      P  previous employee ",
             " U  change the fields of the employee shown ",
             " F1 leave; in a field: write and stop there "};
  } else {
    lines = {" U  add hours and minutes to the six totals ",
             "    (a minus sign subtracts; Enter = none)  ",
             " Backspace on an empty answer: a step back; ",
             "    back at REG. 1 leaves without writing   ",
             " F1 in a step: write what was added so far  ",
             " S search, N next, P previous, F1 leave     "};
  }
  const int top = 8, left = 17;
  // The corners are inclusive, hence the - 1: six lines from row 8 end at row 13. The width is
  // taken from the first line alone, so every line of a topic has to be padded to that same
  // length.
  WindowOpen(top, left, top + static_cast<int>(lines.size()) - 1,
             left + static_cast<int>(lines[0].size()) - 1, " Help ", " any key ");
  WindowFill(lines);
  TheConsole().ReadKey(true);
  WindowClose();
  UseNormalColours();
}

}  // namespace qx::qx0500
