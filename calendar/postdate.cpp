#include "calendar/postdate.h"

#include "calendar/calendar.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx {

namespace {

constexpr int kSearchLimit = 450;  // records the bisection may name

// The calendar file of one call; closed on every return (its destructor).
class CallFile {
 public:
  explicit CallFile(std::unique_ptr<CalendarReader> reader)
      : reader_(std::move(reader)), count_(reader_ ? reader_->Count() : 0) {}

  int count() const { return count_; }

  // A record past the end of the file is a day after the year end: its code
  // sorts above every code the file holds, and it carries no date, period or
  // week. So a file shorter than the search bound still bisects correctly.
  CalendarDay Read(int record) {
    if (record < 1) record = 1;
    if (record > count_) return CalendarDay{{}, {}, 0, 0, std::string(1, '\xFF')};
    return reader_->Read(record);
  }

 private:
  std::unique_ptr<CalendarReader> reader_;
  int count_;
};

// The calendar file through its layout.
class FileCalendar : public CalendarReader {
 public:
  explicit FileCalendar(RecordFile file) : file_(std::move(file)) {}
  int Count() override { return file_.RecordCount(); }
  CalendarDay Read(int record) override {
    const Record r = file_.Read(record);
    using namespace calendar_f;
    return {r.Text(kMisc5), r.Text(kDate), r.Int(kPeriod), r.Int(kWeek), r.Text(kStatus)};
  }

 private:
  RecordFile file_;
};

// A missing calendar: no records.
class NoCalendar : public CalendarReader {
 public:
  int Count() override { return 0; }
  CalendarDay Read(int) override { return {}; }
};

enum class Over { Status, Period };

std::string CompareText(const CalendarDay& day, Over over) {
  return over == Over::Status ? day.status : PeriodText(day.period);
}

// The FINDREC loop over [low, high]; returns the record it ends on.
int Search(CallFile& file, Over over, const std::string& key, int low, int high) {
  std::string compare;
  int record = 0;
  bool found = false;
  while (!found) {
    FINDREC(compare, record, low, high, key, found);
    compare = CompareText(file.Read(record), over);
  }
  return record;
}

// The record after the last one of period n.
int FirstRecordAfterPeriod(CallFile& file, int n, int year_end_record) {
  return Search(file, Over::Period, PeriodText(n) + ".5", 1, year_end_record) + 1;
}

void Tones() {
  TheConsole().Tone(500, 2);
  TheConsole().Tone(3000, 2);
  TheConsole().Tone(1500, 2);
}

// The double-line box of rows 8-15 at column 15, six text lines inside.
void DrawBox(const std::string (&lines)[6]) {
  Screen& s = TheScreen();
  UseNormalColours();
  const std::string bar(54, '\xCD');
  s.PrintAt(8, 15, "\xC9" + bar + "\xBB");
  for (int i = 0; i < 6; ++i) s.PrintAt(9 + i, 15, "\xBA" + lines[i] + "\xBA");
  s.PrintAt(15, 15, "\xC8" + bar + "\xBC");
}

void BuildContext(std::string_view store, CalendarContext& cal, const PostdateOptions& options) {
  CallFile file(options.open(store));
  if (file.count() < 1) {
    ShowCalendarEmptyBox(store);
    EndAfterCalendarFailure();
  }

  cal.TODAY_DAY = DayOf(SystemDate());

  const CalendarDay first = file.Read(1);
  cal.ORIENTATION = first.misc5.size() >= 2 ? first.misc5.substr(1, 1) : " ";
  if (cal.ORIENTATION != "A" && cal.ORIENTATION != "D" && cal.ORIENTATION != "W") {
    ShowOrientationMessage(store);
    EndAfterCalendarFailure();
  }
  cal.FIRST_DAY = DayFromYmd(first.date);

  const int year_end = Search(file, Over::Status, "M", 1, kSearchLimit);
  cal.YEAR_END_DAY = DayFromYmd(file.Read(year_end).date);

  const int current = Search(file, Over::Status, "A", 1, year_end);
  const CalendarDay today = file.Read(current);
  cal.CURRENT_DAY = DayFromYmd(today.date);
  const int p = today.period;
  const int w = today.week;
  cal.CURRENT_PERIOD = p;
  cal.CURRENT_WEEK = w;

  // First day of the current period.
  {
    const int rec = p == 1 ? 1 : FirstRecordAfterPeriod(file, p - 1, year_end);
    const CalendarDay d = file.Read(rec);
    if (cal.PERIOD_START == 0 && d.period == p) cal.PERIOD_START = DayFromYmd(d.date);
  }
  // First day of the previous period; before period 1 the calendar reaches
  // back to 1 January 1980.
  if (p == 1) {
    if (cal.PREV_PERIOD_START == 0) cal.PREV_PERIOD_START = DAYNUM(1980, 1, 1);
  } else {
    const int rec = p == 2 ? 1 : FirstRecordAfterPeriod(file, p - 2, year_end);
    const CalendarDay d = file.Read(rec);
    if (cal.PREV_PERIOD_START == 0 && d.period == p - 1) cal.PREV_PERIOD_START = DayFromYmd(d.date);
  }
  // Last day of the current period.
  {
    const CalendarDay d = file.Read(Search(file, Over::Period, PeriodText(p) + ".5", 1, year_end));
    if (cal.PERIOD_START != 0 && d.period == p) cal.PERIOD_END = DayFromYmd(d.date);
  }
  // First day of the current week: walk back from a week past the current
  // day to the last day of the week; seven records before the first record
  // after it is the week's first day.
  {
    int noted = 1;
    if (w != 1) {
      for (int rec = current + 8; rec >= 1; --rec) {
        if (file.Read(rec).week == w) break;
        noted = rec - 7 < 1 ? 1 : rec - 7;
      }
    }
    cal.WEEK_START = DayFromYmd(file.Read(noted).date);
  }

  const double reference = cal.ORIENTATION == "W" ? cal.WEEK_START : cal.CURRENT_DAY;
  if (cal.TODAY_DAY < reference) {
    ShowIncorrectDateBox(store);
    EndAfterCalendarFailure();
  }

  cal.CLOSE_DUE.clear();
  if (cal.CURRENT_DAY < cal.TODAY_DAY) {
    cal.CLOSE_DUE += "/DAY";
    if (cal.WEEK_START + 6 == cal.CURRENT_DAY) cal.CLOSE_DUE += "/WEEK";
    if (cal.PERIOD_END == cal.CURRENT_DAY) cal.CLOSE_DUE += "/PERIOD";
    if (cal.YEAR_END_DAY == cal.CURRENT_DAY) cal.CLOSE_DUE += "/YEAR";
  }
}

void Classify(CalendarContext& cal, const PostdateOptions& options) {
  cal.CHECK_DAYNUM = 0;
  if (!(cal.CHECK_DAY * cal.CHECK_MONTH * cal.CHECK_YEAR > 0)) return;
  const double x = DAYNUM(cal.CHECK_YEAR, static_cast<int>(cal.CHECK_MONTH), cal.CHECK_DAY);
  cal.CHECK_DAYNUM = x;
  cal.CHECK_RECORD = static_cast<int>(x - cal.FIRST_DAY + 1);
  cal.DATE_STATUS.clear();
  if (x < cal.FIRST_DAY || x > cal.YEAR_END_DAY || x > cal.TODAY_DAY || x < cal.PREV_PERIOD_START) {
    cal.DATE_STATUS = "error";
    return;
  }
  if (options.today_then_ranges) {
    if (x == cal.TODAY_DAY) cal.DATE_STATUS = "today";
  } else if (cal.ORIENTATION == "A" && x == cal.TODAY_DAY) {
    cal.DATE_STATUS = "today";
    return;
  }
  if (x == cal.CURRENT_DAY) cal.DATE_STATUS += "cd/";
  if (cal.WEEK_START <= x && x <= cal.WEEK_START + 6) cal.DATE_STATUS += "cw/";
  if (cal.PERIOD_START <= x && x <= cal.PERIOD_END) cal.DATE_STATUS += "cp/";
  if (cal.WEEK_START - 7 <= x && x <= cal.WEEK_START - 1) cal.DATE_STATUS += "pw/";
  if (cal.PREV_PERIOD_START <= x && x <= cal.PERIOD_START - 1) cal.DATE_STATUS += "pp/";
}

}  // namespace

std::unique_ptr<CalendarReader> OpenCalendarFile(std::string_view store) {
  const std::string path = StoreFileName(CalendarLayout(), std::string(store));
  if (!FileExists(path)) return std::make_unique<NoCalendar>();
  return std::make_unique<FileCalendar>(RecordFile::OpenExistingReadOnly(path, CalendarLayout()));
}

CalendarContext& Calendar() {
  static CalendarContext cal;
  return cal;
}

void FINDREC(std::string& compare, int& record, int& low, int& high, const std::string& key,
             bool& found) {
  if (record == 0) {
    found = false;
    record = (low + high) / 2;
    return;
  }
  if (low <= high) {
    if (key > compare) low = record + 1;
    if (key == compare) {
      found = true;
      return;
    }
    if (key < compare) high = record - 1;
    record = (low + high) / 2;
    if (record == 0) record = 1;
    return;
  }
  found = true;
}

std::string PeriodText(int period) {
  std::string s = std::to_string(period);
  if (s.size() < 2) return std::string(2 - s.size(), ' ') + s;
  return s.substr(0, 2);
}

void POSTDATE(std::string_view store, CalendarContext& cal, const PostdateOptions& options) {
  if (cal.DATE_STATUS.find("ONLY") == std::string::npos) BuildContext(store, cal, options);
  Classify(cal, options);
}

void EndAfterCalendarFailure() {
  Tones();
  Ctx().HelpTopic = help_topic::kCalendarFailure;
  NextKey();
  StartProgram("QX0000");
}

void ShowOrientationMessage(std::string_view store) {
  Screen& s = TheScreen();
  UseNormalColours();
  const std::string stars(41, '*');
  const std::string lines[] = {
      stars,
      "* Posting orientation not defined under *",
      "* DEFINE FINANCIAL PERIODS for store " + std::string(store) + "*",
      stars,
      "",
      "Press any key to return to Main Menu...",
  };
  // Printed line under line: the first at the cursor, the others from column 1.
  // Near the bottom the screen scrolls up, as printing does, so that all six
  // lines stay in sight.
  int row = s.Row();
  const int col = s.Col();
  if (const int over = row + 5 - Screen::kRows; over > 0) {
    s.ScrollUp(over);
    row -= over;
  }
  s.PrintAt(row, col, lines[0]);
  for (int i = 1; i < 6; ++i) s.PrintAt(++row, 1, lines[i]);
}

void ShowCalendarEmptyBox(std::string_view store) {
  DrawBox({
      " Financial Periods Table not correct for store " + std::string(store) + ".   ",
      " Please logon to this store, using the F3 key at the  ",
      " Main Menu. Then proceed to SETUP/STORE SETUP/DEFINE  ",
      " FINANCIAL PERIODS.                                   ",
      std::string(54, ' '),
      "         [Press any key to return to Main Menu]       ",
  });
}

void ShowIncorrectDateBox(std::string_view store) {
  DrawBox({
      "  * * *  INCORRECT DATE ENCOUNTERED STORE [" + std::string(store) + "]* * *  ",
      " Current date must fall on or before todays date.     ",
      " Please check current date in financial periods or    ",
      " todays date.                                         ",
      std::string(54, ' '),
      "          [Press any key to return to main menu]      ",
  });
}

}  // namespace qx
