// Zeroing the accumulated hours and period amounts of one store or of every
// store of the store table, all of it in one update unit: either every
// store's employees are zeroed or, after a failure, none.
#include <list>
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/data_files_busy.h"
#include "screen/select.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/update_unit.h"
#include "platform/console.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_screen.h"
#include "programs/qx0500/qx0500.h"
#include "programs/qx0500/screen_lines.h"
#include "programs/qx0500/store_table.h"
#include "programs/qx0500/transfer_marks.h"
#include "programs/qx0500/zero_hours.h"
#include "frame/help_topics.h"

namespace qx::qx0500 {
namespace {

constexpr std::string_view kTitle = "Zero accumulated employee hours";

bool Flagged(const Record& r, std::string_view flag) {
  return r.Text(pay_f::kFlags).find(flag) != std::string::npos;
}

// Zeroes one store's employees inside the unit; the file stays open in
// `files` until the unit is committed. The number of employees zeroed, -1
// for a store without a payroll file.
int ZeroStore(UpdateUnit& unit, std::list<RecordFile>& files, const std::string& store, ScreenLines& notes) {
  Screen& s = TheScreen();
  const std::string path = EmployeeFileName(store);
  if (!FileExists(path) || RecordFile::OpenExistingReadOnly(path, EmployeeLayout()).RecordCount() == 0) {
    notes.Line("");
    notes.Line("Store #" + store + "'s payroll file has not been initialized...");
    TheConsole().Beep();
    return -1;
  }
  RecordFile& file = files.emplace_back(RecordFile::Open(path, EmployeeLayout()));
  s.PrintAt(5, 1, "Zeroing hours for store #" + store + "...Please stand by...");
  for (int j = 1, n = file.RecordCount(); j <= n; ++j) {
    Record r = file.Read(j);
    s.PrintAt(6, 1, FormatUsing("Zeroing employee ###", {j}));
    TheConsole().Flush();
    ZeroEmployee(r);
    unit.Write(file, j, r);
  }
  return file.RecordCount();
}

// What the zeroing of the stores did, from the employees zeroed in each
// (-1: no payroll file): "Hours zeroed: 001 8 employees, 002 7; no payroll
// file: 003".
std::string ZeroedText(const std::vector<std::pair<std::string, int>>& stores) {
  std::string zeroed, missing;
  int total = 0;
  for (const auto& [store, n] : stores) {
    if (n < 0) {
      missing += (missing.empty() ? "" : ", ") + store;
      continue;
    }
    zeroed += (zeroed.empty() ? "" : ", ") + store + " " + std::to_string(n);
    total += n;
  }
  std::string text = zeroed.empty() ? std::string("No hours zeroed")
                                    : "Hours zeroed: store " + zeroed + (total == 1 ? " employee" : " employees");
  if (!missing.empty()) text += "; no payroll file: " + missing;
  return text;
}

}  // namespace

void ZeroEmployee(Record& r) {
  using namespace pay_f;
  for (int f : {kRegular1, kRegular2, kRegular3, kOvertime1, kOvertime2, kOvertime3, kGrossSales, kTips,
                kBonus, kDeduction})
    r.SetSingle(f, 0);
  // The transfer adds its BAR and WAI deductions wherever the flag stands in
  // field 30; a new period clears them on the same rule.
  if (Flagged(r, "BAR")) r.SetSingle(kFixed2, 0);
  if (Flagged(r, "WAI")) r.SetSingle(kMiscTotal1, 0);
  ClearTransferMarks(r);
}

void ZeroHours() {
  // The store treated is a local value: StoreNumber names the logged-on
  // store throughout.
  const std::string own = Ctx().StoreNumber;
  Screen& s = TheScreen();
  auto title = [&] {
    ShowTitleBarScreen(kTitle);
    const ProgramContext& c = Ctx();
    s.Color(static_cast<int>(c.HighlightFg) + 16, static_cast<int>(c.HighlightBg));
    s.PrintAt(3, 1, CentreText("This function will zero all employee hours for the selected store(s)."));
    UseNormalColours();
  };
  title();
  Ctx().HelpTopic = help_topic::kZeroHours;
  const std::string last_two = own.size() >= 2 ? own.substr(own.size() - 2) : own;
  const int choice = SELECT({"    Zero hours for store " + last_two + " only",
                             " Zero hours for all stores in system", "         Exit to Main Menu"},
                            5);
  if (choice != 3) {
    ShowTitleBarScreen(kTitle);
    CloseEmployeeFile();
    // Another terminal's update may keep the data files past the wait:
    // nothing is zeroed, and the user says when to zero again.
    std::vector<std::pair<std::string, int>> done;
    const bool zeroed = UpdateUnlessBusy(
        [&] {
          UpdateUnit unit(Ctx().DataPath);
          std::list<RecordFile> files;
          ScreenLines notes(7);
          done.clear();
          if (choice == 1) {
            done.emplace_back(own, ZeroStore(unit, files, own, notes));
          } else {
            for (const StoreEntry& e : ReadStoreTable()) done.emplace_back(e.store, ZeroStore(unit, files, e.store, notes));
          }
          unit.Commit();
        },
        {"No hours were zeroed: zero them again when the", "other program has finished."});
    if (zeroed) TellWhatHappened(ZeroedText(done));
  }
  OpenEmployeeFile();
}

}  // namespace qx::qx0500
