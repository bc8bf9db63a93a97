/*
 * Prints the weekly schedule form for the current store, numbered in file order or alphabetically.
 * ScheduleForm collects the names, asks for the order, looks up the store's last weekday and
 * passes the names to PrintScheduleForm. The page heading is a callback that reads the weekday
 * through a reference, so the report and the lookup share that one variable.
 */
#include "programs/qx0500/schedule_form.h"

#include "calendar/financial_year.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "screen/select.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_screen.h"
#include "programs/qx0500/qx0500.h"
#include "report/printer_codes.h"
#include "report/report.h"
#include "report/sink.h"
#include "frame/help_topics.h"
#include "report/destination.h"

namespace qx::qx0500 {
namespace {

constexpr std::string_view kLineMask = "## \\                       \\ ";
constexpr std::string_view kTimeLine =
    ".... TO ....  .... TO ....  .... TO ....  .... TO ....  .... TO ....  .... TO ....  .... TO ....";
// The heading prints five lines and each employee takes two, so 28 employees bring the count to 5
// + 56 = 61 and end the page. A change to the lines of PrintHeading must be matched here.
constexpr int kPageLines = 60, kHeadingLines = 5;

// Index 0 is digit 1. Each name fills 14 characters, the step from one "TO" pair to the next in
// kTimeLine, which keeps the days over their columns.
constexpr const char* kDayNames[7] = {" FRIDAY       ", " SATURDAY     ", " SUNDAY       ",
                                      " MONDAY       ", " TUESDAY      ", " WEDNESDAY    ",
                                      " THURSDAY     "};

void ShowBlinking(std::string_view text) {
  UseBlinkingColours();
  TheScreen().PrintAt(15, 1, text);
  UseNormalColours();
  TheConsole().Flush();
}

// The page heading with the store's last day of the week (looked up once
// for the form); a store missing from the store calendar ends the program.
void PrintHeading(report::Report& r, std::optional<char> last_day) {
  const std::string& store = Ctx().StoreNumber;
  r.Plain("Employee Schedule Form      Store : " + store);
  r.Plain("");
  if (!last_day) {
    r.Plain("STORE #" + store + " NOT IN PCT...");
    r.FormFeed();
    r.End();
    ExitToMenu();
  }
  // Reading last_day here relies on ExitToMenu not coming back, since the value is empty in that
  // branch.
  r.Plain(DayLine(*last_day));
  r.Plain(std::string(126, '-'));
  r.Plain("");
}

// Two lines an employee; after the two that take the count past 60, a form
// feed and the heading (which counts 5).
report::Paging FormPaging() {
  report::Paging p;
  p.capacity = kPageLines;
  p.heading_count = kHeadingLines;
  p.check = report::Paging::Check::After;
  return p;
}

}  // namespace

std::vector<std::string> ScheduleNames() {
  std::vector<std::string> names;
  EmployeeFile().ForEachRecord([&](int, std::string_view bytes) {
    const std::string name = Record(EmployeeLayout(), std::string(bytes)).Text(pay_f::kName);
    // An empty name counts as a blank and is left out. The unsigned type keeps characters above
    // 127 from comparing as negative and being dropped with the control characters.
    const unsigned char first = name.empty() ? ' ' : static_cast<unsigned char>(name[0]);
    if (first != '!' && first > ' ') names.push_back(name);
  });
  return names;
}

void SortNames(std::vector<std::string>& names) {
  const std::size_t k = names.size();
  // Pass i moves the largest remaining name to its final place, so the next pass can stop one pair
  // earlier.
  for (std::size_t i = 1; i <= k; ++i)
    for (std::size_t j = 1; j + i <= k; ++j)
      if (names[j] < names[j - 1]) std::swap(names[j], names[j - 1]);
}

std::string DayLine(char last_day_digit) {
  int first = 1;
  // The remainder wraps digit 7 (Thursday) round to 1 (Friday). Digit 2 (Saturday) gives 3, so the
  // line starts with kDayNames[2], Sunday.
  if (last_day_digit >= '1' && last_day_digit <= '7') first = (last_day_digit - '0') % 7 + 1;
  std::string line = "NAME" + std::string(27, ' ');
  for (int d = 0; d < 7; ++d) line += kDayNames[(first - 1 + d) % 7];
  return line;
}

std::optional<char> StoreLastDay(std::string_view store) {
  return StoreLastWeekdayDigit(Ctx().DataPath, store);
}

void PrintScheduleForm(report::Report& r, const std::vector<std::string>& names) {
  r.Heading();
  int j = 0;
  for (const std::string& name : names) r.Block({FormatUsing(kLineMask, {++j, name}) + std::string(kTimeLine), ""});
  // The rest of the last page: numbered blank lines.
  while (r.count() <= kPageLines) {
    // The number column gets 0 here; it does not run on from j. Two lines a turn end the loop at
    // 61, as on a page full of names.
    r.Plain(FormatUsing(kLineMask, {0, ".........................."}));
    r.Plain("");
  }
  r.FormFeed();
}

void ScheduleForm() {
  const std::string& codes = Ctx().PrinterCodes;
  std::optional<char> last_day;
  report::Report r(report::RunPrinter(), report::JobOf("schedule-form", 132), FormPaging(),
                   [&last_day](report::Report& rep) { PrintHeading(rep, last_day); });
  r.Codes(report::SetupCodes(codes));
  std::vector<std::string> names = ScheduleNames();
  ShowTitleBarScreen(" Print schedule forms ");
  Ctx().HelpTopic = help_topic::kScheduleForm;
  const int choice = SELECT({"Print in alphabetical order", " Print by position number",
                             "   Exit to Main Menu"}, 5);
  if (choice == 3) {
    r.End();
    UseNormalColours();
    return;
  }
  if (choice == 1) {
    ShowBlinking("Alphabetizing employee names.  Please stand by...");
    SortNames(names);
  }
  ShowBlinking("Printing Employee schedule form.  Please stand by...");
  // Must be stored before PrintScheduleForm asks for the first heading: with last_day still empty,
  // PrintHeading would report the store as missing and leave the program.
  last_day = StoreLastDay(Ctx().StoreNumber);
  PrintScheduleForm(r, names);
  r.Codes(report::ResetCodes(codes));
  r.End();
  ClosePrinter();
  // The destination on a line of its own: "QXPRINT.TXT and PDF files in
  // reports/" leaves no room on one row for the rest.
  TellWhatHappened("Schedule form printed: " + std::to_string(names.size()) +
                   (names.size() == 1 ? " employee, " : " employees, ") +
                   (choice == 1 ? "in alphabetical order" : "by position number") + "\nPrinted to " +
                   report::DestinationText(Ctx().PrinterDest));
}

}  // namespace qx::qx0500
