#include "programs/qx0500/employee_search.h"

#include "browse/browse_list.h"
#include "frame/colours.h"
#include "screen/inkey.h"
#include "datafiles/layouts.h"
#include "datafiles/number_text.h"
#include "platform/console.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_screen.h"

namespace qx::qx0500 {
namespace {

constexpr int kListHeight = 10;

std::string ThreeDigits(int n) {
  // Adding 1000 keeps the leading zeros: 7 becomes 1007 and gives "007". A number of 1000 would
  // give "000", hence the limit in SearchEntries.
  const std::string s = std::to_string(n + 1000);
  return s.substr(s.size() - 3);
}

void BuildList() {
  SearchList& list = Employees().search;
  // 1760 = 22 * 80 + 0 is row 22, column 1, on a row the caller has just blanked.
  const InkeyResult r = INKEY("Search by [N]ame, [P]ayroll #, [T]imeclock #... ", 1760, 1);
  // An answer other than T or P searches by name.
  list.key = r.text == "T" ? 4 : r.text == "P" ? 6 : 0;
  Screen& s = TheScreen();
  UseBlinkingColours();
  s.PrintAt(23, 1, "Loading Employees Please Stand by...");
  UseNormalColours();
  TheConsole().Flush();
  list.entries = PadBrowseList(SearchEntries(list.key), kListHeight);
  list.valid = true;
  s.PrintAt(23, 1, std::string(49, ' '));
}

}  // namespace

std::vector<std::string> SearchEntries(int key) {
  std::vector<std::string> out;
  // The list names records by three digits, so it holds at most the file's
  // limit of records; records beyond it (written by other tools) are reached
  // with Next and Previous.
  const int n = std::min(EmployeeCount(), kMaxEmployees);
  out.reserve(static_cast<std::size_t>(n));
  EmployeeFile().ForEachRecord(
      [&](int j, std::string_view bytes) {
        const Record r(EmployeeLayout(), std::string(bytes));
        std::string e = ThreeDigits(j) + " ";
        if (key == 4) e += r.Text(pay_f::kTimeClock) + " ";
        if (key == 6) e += r.Text(pay_f::kPayrollNumber) + " ";
        e += r.Text(pay_f::kName);
        out.push_back(std::move(e));
      },
      1, n);
  return out;
}

void SearchEmployees() {
  EmployeeState& e = Employees();
  BlankRows(21, 22);
  if (!e.search.valid) BuildList();
  SearchList& list = e.search;
  BrowseArgs& args = list.browse;
  args.row = 8;
  // The key also sets the geometry: 0 gives column 25 and width 33, 4 gives 21 and 41, 6 gives 19
  // and 45, so the wider lists keep the same centre.
  args.col = 25 - list.key;
  args.height = kListHeight;
  args.width = 33 + 2 * list.key;
  BROWS4(list.entries, args);
  const int n = EmployeeCount();
  int j = 0;
  if (args.selected > 0) j = static_cast<int>(Val(args.result.substr(0, 3)));
  // Without a selection j is still 0 and the current record stands; a number above the present
  // count is refused too.
  if (j >= 1 && j <= n) e.current = j;
  ReadEmployee(e.current);
  BlankRows(21, 22);
}

}  // namespace qx::qx0500
