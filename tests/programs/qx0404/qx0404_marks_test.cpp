// The check-mark rules and the posting interval over a real calendar.
#include "qx0404_fixture.h"

namespace qx::qx0404 {
namespace {

// A readable grid: "V" for a check mark.
std::string Readable(const std::string& row) {
  // Works on a copy and swaps only the check marks, so blanks keep their columns and a failed
  // comparison prints as plain text.
  std::string out = row;
  for (char& ch : out)
    if (ch == CHECK_MARK) ch = 'V';
  return out;
}

TEST_F(Qx0404Test, CheckMarksAndIntervalOfEachKindOfDate) {
  struct Case {
    const char* what;
    char orientation;
    // Calendar record numbers, counted from 1. Weeks end at multiples of 7 and periods at
    // multiples of 28, so 40 lies in week 6 (36-42) and period 2 (29-56), while 28 ends both week
    // 4 and period 1 and yields "P" rather than "W".
    int current, today, date;
    Marks marks;  // rows 0-5, "V" marks
    const char* interval;
  } cases[] = {
      {"orientation A, today = current day mid-week", 'A', 40, 40, 40,
       {"VVV V ", "      ", "VVV V ", "VVV V ", "VVV V ", "VVV V "}, "D"},
      {"last day of the previous week and period", 'D', 31, 31, 28,
       {"   V V", "  V V ", "   V V", "   V V", "   V V", "   V V"}, "P"},
      {"previous week, not its last day, current period", 'D', 40, 40, 31,
       {"   VV ", "      ", "      ", "   VV ", "   VV ", "   VV "}, "D"},
      {"weekly store, last day of the week", 'W', 40, 42, 42,
       {"  V V ", "      ", "  V   ", "  V V ", "  V V ", "  V V "}, "W"},
      {"daily store, today = current day", 'D', 40, 40, 40,
       {" VV V ", "      ", " VV V ", " VV V ", " VV V ", " VV V "}, "D"},
      {"weekly store, today = current day = last day of the week", 'W', 42, 42, 42,
       {"  V V ", "      ", "  V   ", "  V V ", "  V V ", "  V V "}, "W"},
      {"orientation A, today a day after the current day", 'A', 40, 41, 41,
       {"V V V ", "      ", "V V V ", "V V V ", "V V V ", "V V V "}, "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeCalendar(c.current, c.today, c.orientation);
    CalendarContext cal;
    PostdateOptions o;
    o.today_then_ranges = true;
    const CivilDate t = DateOf(c.today), d = DateOf(c.date);
    cal.CHECK_DAY = t.day, cal.CHECK_MONTH = t.month, cal.CHECK_YEAR = t.year;
    // One CalendarContext goes through both calls, today first and the posting date second.
    // CheckMarks and IntervalOf therefore read the day number of the posting date, next to what
    // the first call left in cal.
    POSTDATE("001", cal, o);
    cal.DATE_STATUS = "ONLY";
    cal.CHECK_DAY = d.day, cal.CHECK_MONTH = d.month, cal.CHECK_YEAR = d.year;
    POSTDATE("001", cal, o);
    const Marks m = CheckMarks(cal, OrientationOf(cal), cal.CHECK_DAYNUM, cal.DATE_STATUS);
    for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(Readable(m[r]), c.marks[r]) << "row " << r;
    EXPECT_EQ(IntervalOf(cal, cal.CHECK_DAYNUM), c.interval);
    // Every date in the table marks at least one figure, even 28, which lies in the week and
    // period before the current ones.
    EXPECT_TRUE(MarksAnyFigure(m));
  }
}

TEST_F(Qx0404Test, DateTextsAndDayNumberText) {
  EXPECT_EQ(DayNumberText(726483), " 726483");
  EXPECT_EQ(DateText(DAYNUM(2026, 3, 7)), "03-07-26");
  // 1 January 1980 is shown as "off" instead of as a date.
  EXPECT_EQ(DateText(DAYNUM(1980, 1, 1)), "   off ");
  Ctx().OptionsText = "    I";
  EXPECT_EQ(DateText(DAYNUM(2026, 3, 7)), "07-03-26");
}

}  // namespace
}  // namespace qx::qx0404
