// POSTDATE: where the store stands in its financial year, and whether a date
// may be posted to.
//
// The financial calendar QXDFIN.<store> holds one 430-byte record per day, in
// date order from the first day of the financial year. The day-status code
// (field 96) rises along the file: below "A" before the current financial
// day, "A" on it, between "A" and "M" for the rest of the year, "M" on the
// year end, above "M" after it. Every boundary is found by bisection over
// those codes or over the period numbers, so a call reads about ten records
// per boundary and never scans the file.
//
// A program calls POSTDATE once at start-up with DATE_STATUS not holding
// "ONLY" (the context is built; a missing calendar, an unknown orientation or
// a system date before the current day ends the program with a message and
// the main menu), then with "ONLY" for every date the user types.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qx {

// The calendar context; it lives for the whole run of a program.
struct CalendarContext {
  double TODAY_DAY = 0;
  std::string ORIENTATION;
  double FIRST_DAY = 0;
  double YEAR_END_DAY = 0;
  double CURRENT_DAY = 0;
  double CURRENT_PERIOD = 0;
  double CURRENT_WEEK = 0;
  double PERIOD_START = 0;
  double PERIOD_END = 0;
  double PREV_PERIOD_START = 0;
  double WEEK_START = 0;
  std::string CLOSE_DUE;
  std::string DATE_STATUS;  // request mode on entry, classification on return
  double CHECK_DAY = 0;     // the date to classify, set by the caller
  double CHECK_MONTH = 0;
  double CHECK_YEAR = 0;    // four digits
  double CHECK_DAYNUM = 0;
  int CHECK_RECORD = 0;
};

// The calendar context of the running program (tests reset it with
// Calendar() = {}).
CalendarContext& Calendar();

// What POSTDATE reads of one calendar record.
struct CalendarDay {
  std::string misc5;   // field 90; character 2 of record 1 is the orientation
  std::string date;    // field 91, YYYYMMDD
  int period = 0;      // field 92
  int week = 0;        // field 93
  std::string status;  // field 96, the day-status code
};

// An open calendar file, records numbered from 1.
class CalendarReader {
 public:
  virtual ~CalendarReader() = default;
  virtual int Count() = 0;
  virtual CalendarDay Read(int record) = 0;
};

// Opens DataPath + "QXDFIN." + store through the calendar layout; a missing
// file reads as one without records (it is not created).
std::unique_ptr<CalendarReader> OpenCalendarFile(std::string_view store);

struct PostdateOptions {
  // The posting set-up and close-out programs: the system date is classified
  // "today" under every orientation, followed by the codes of its ranges.
  bool today_then_ranges = false;
  // Where the calendar comes from; tests and benchmarks give their own.
  std::function<std::unique_ptr<CalendarReader>(std::string_view store)> open = OpenCalendarFile;
};

// Builds the context (unless DATE_STATUS holds "ONLY") and classifies the
// CHECK_ date into DATE_STATUS: "error", "today", or codes "cd/" "cw/" "cp/"
// "pw/" "pp/" (possibly none). Ends the program (StartProgram "QX0000") on a
// calendar failure, after the message, the tones and a key.
void POSTDATE(std::string_view store, CalendarContext& cal, const PostdateOptions& options = {});
inline void POSTDATE(std::string_view store) { POSTDATE(store, Calendar()); }

// One bisection step (see POSTDATE): all arguments by reference, as the loop
// keeps them. The caller sets record to 0, the bounds and the key, clears
// found, and repeats: FINDREC, read the record it names, set compare.
void FINDREC(std::string& compare, int& record, int& low, int& high, const std::string& key,
             bool& found);

// The two-character text of a period number (3 -> " 3", 12 -> "12").
std::string PeriodText(int period);

// The end of every calendar failure, once its screen is drawn: the three
// tones, a key, the main menu.
[[noreturn]] void EndAfterCalendarFailure();

// The failure screens, drawn at once (exposed for the tests).
void ShowOrientationMessage(std::string_view store);
void ShowCalendarEmptyBox(std::string_view store);
void ShowIncorrectDateBox(std::string_view store);

}  // namespace qx
