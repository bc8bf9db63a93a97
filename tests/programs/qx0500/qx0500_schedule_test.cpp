/*
 * Checks the printed schedule form line by line: the weekday heading, the order and choice of
 * employees, the page breaks and the printer codes around it. The weekday heading comes from the
 * store calendar's digit for the last day of the week. Most tests write employee and calendar
 * files, run the program in mode 6 and inspect the recording printer's output, while the first two
 * call the day functions directly. Positions within the output are exact, so an extra or missing
 * line in the form shifts the checks after it.
 */
#include <string>

#include "calendar/financial_year.h"
#include "programs/qx0500/schedule_form.h"
#include "qx0500_fixture.h"

namespace qx::qx0500 {
namespace {

using keys::Down;
using keys::Enter;

// Splits at each CR LF and keeps blank lines, as the tests count them: "A\r\n\r\nB" gives "A", ""
// and "B". A closing CR LF adds no empty entry, and form feeds stay at the front of their line.
std::vector<std::string> Lines(const std::string& printed) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < printed.size()) {
    const std::size_t end = printed.find("\r\n", at);
    if (end == std::string::npos) {
      out.push_back(printed.substr(at));
      break;
    }
    out.push_back(printed.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The digit names the last day, counted from 1 for Friday, so 2 ends the week on Saturday and
// starts it on Sunday. Digits outside the range and a blank give the same week as 7.
TEST(ScheduleDayLine, TheWeekStartsTheDayAfterTheLastDay) {
  const struct {
    char digit;
    std::string first, last;
  } cases[] = {
      {'7', " FRIDAY       ", " THURSDAY     "},
      {'2', " SUNDAY       ", " SATURDAY     "},
      {'1', " SATURDAY     ", " FRIDAY       "},
      {'0', " FRIDAY       ", " THURSDAY     "},
      {' ', " FRIDAY       ", " THURSDAY     "},
      {'9', " FRIDAY       ", " THURSDAY     "},  // outside 1-7: as 0
  };
  for (const auto& c : cases) {
    const std::string line = DayLine(c.digit);
    // A 31-character name column and seven day columns of 14 make 129 characters; the length is
    // asserted first because substr throws when it starts past the end.
    ASSERT_EQ(line.size(), 31u + 7 * 14) << c.digit;
    EXPECT_EQ(line.substr(0, 31), "NAME" + std::string(27, ' '));
    EXPECT_EQ(line.substr(31, 14), c.first) << c.digit;
    EXPECT_EQ(line.substr(31 + 6 * 14), c.last) << c.digit;
  }
}

// The schedule form and the financial year read one store calendar: a store
// written "1  " is store 001 to both, so both start the week on the same day.
TEST_F(Qx0500Test, TheScheduleFormAndTheFinancialYearAgreeOnAStoreWrittenWithBlanks) {
  MakeStoreCalendar({{"1  ", "5"}});
  EXPECT_EQ(StoreLastDay("001"), '5');
  EXPECT_EQ(LastWeekdayOf(Ctx().DataPath, "001"), 5);
  // For a store not in the calendar the two differ: the form gets no value and can report it,
  // while the financial year falls back to 7.
  EXPECT_EQ(StoreLastDay("002"), std::nullopt);
  EXPECT_EQ(LastWeekdayOf(Ctx().DataPath, "002"), 7);
}

TEST_F(Qx0500Test, TwentyEightEmployeesFillAPageAndTheNextIsFilledWithBlankLines) {
  std::vector<std::function<void(Record&)>> fills;
  // Of the 30 records, numbers 3 and 4 are skipped, which leaves exactly 28. The form renumbers
  // those printed, so EMP105 becomes 3 and EMP130 becomes 28.
  for (int i = 1; i <= 30; ++i)
    fills.push_back([i](Record& r) {
      r.SetText(f::kName, i == 3 ? "!LEFT OUT" : i == 4 ? "" : "EMP" + std::to_string(100 + i));
    });
  MakeEmployees("001", fills);
  MakeStoreCalendar({{"  1", "2"}});
  // The first three characters come out before the first heading and the last three after the
  // final form feed, so both ends can be recognised in the output.
  Ctx().PrinterCodes = "ABCDEF";
  Script({{K("", {Down, Enter}), nullptr}});  // by position number
  EXPECT_EQ(Run(6), "QX0000");
  const std::vector<std::string> lines = Lines(Printed());
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "ABCEmployee Schedule Form      Store : 001");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].substr(31, 14), " SUNDAY       ");
  EXPECT_EQ(lines[3], std::string(126, '-'));
  EXPECT_EQ(lines[5], " 1 EMP101                    .... TO ....  .... TO ....  .... TO ....  .... TO ....  "
                      ".... TO ....  .... TO ....  .... TO ....");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7].substr(0, 29), " 2 EMP102" + std::string(20, ' '));
  EXPECT_EQ(lines[9].substr(0, 29), " 3 EMP105" + std::string(20, ' '));  // "!" and blank names left out
  EXPECT_EQ(lines[5 + 2 * 27].substr(0, 10), "28 EMP130 ");
  // After the 28th a form feed and the heading of page 2, then 28 blank lines.
  EXPECT_EQ(lines[5 + 2 * 27 + 1], "");
  EXPECT_EQ(lines[5 + 2 * 28], "\fEmployee Schedule Form      Store : 001");
  const std::size_t page2 = 5 + 2 * 28 + 5;
  for (std::size_t k = 0; k < 28; ++k)
    EXPECT_EQ(lines[page2 + 2 * k], " 0 " + std::string(25, '.') + " ") << k;
  EXPECT_EQ(lines[page2 + 56], "\fDEF");
  EXPECT_EQ(lines.size(), page2 + 57);
}

// Capitals have lower codes than small letters, so Zane (Z is 90) comes before baker (b is 98); an
// order that ignored case would swap them. Enter without Down takes the alphabetical choice.
TEST_F(Qx0500Test, AlphabeticalOrderComparesCharacterCodes) {
  MakeEmployees("001", {[](Record& r) { r.SetText(f::kName, "baker"); },
                        [](Record& r) { r.SetText(f::kName, "Zane"); },
                        [](Record& r) { r.SetText(f::kName, "ADAMS"); }});
  MakeStoreCalendar({{"001", "7"}});
  Script({{K("", {Enter}), nullptr}});
  Run(6);
  const std::vector<std::string> lines = Lines(Printed());
  EXPECT_EQ(lines[2].substr(31, 14), " FRIDAY       ");
  EXPECT_EQ(lines[5].substr(0, 8), " 1 ADAMS");
  EXPECT_EQ(lines[7].substr(0, 7), " 2 Zane");
  EXPECT_EQ(lines[9].substr(0, 8), " 3 baker");
}

// The store is looked up after the title is printed, so the output holds the title, the message
// and a form feed, but no employees. The opening ABC is sent and the closing DEF is not.
TEST_F(Qx0500Test, AStoreMissingFromTheStoreCalendarEndsTheFormWithoutResetCodes) {
  MakeNamed("001", 2);
  MakeStoreCalendar({{"002", "7"}});
  Ctx().PrinterCodes = "ABCDEF";
  Script({{K("", {Enter}), nullptr}});
  EXPECT_EQ(Run(0 + 6), "QX0000");
  EXPECT_EQ(Printed(), "ABCEmployee Schedule Form      Store : 001\r\n\r\nSTORE #001 NOT IN PCT...\r\n\f");
}

}  // namespace
}  // namespace qx::qx0500
