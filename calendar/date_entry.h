// A date typed in three parts of two digits (month, day and year, or day,
// month and year in day-first order), each part checked as it is typed, the
// whole date then checked against its month's length and whatever the
// screen asks of it. Two-digit years are read in the suite's window.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace qx {

// The parts as the entry holds them: two digits each ("05", "31", "27").
struct DateParts {
  std::string month, day, year;
  int FullYear() const;  // the year in the suite's window
};

struct DateEntry {
  // Position codes of the three parts, in entry order.
  std::array<int, 3> positions{};
  bool day_first = false;
  // Start at the year (coming back into the date from the field after it).
  bool start_at_year = false;
  // Each part is shown again before it is typed (the screen shows no value
  // there of its own).
  bool show_before_typing = false;
  // Enter on a part not typed into keeps the part shown: every part, or the
  // month only (an empty day or year is then refused).
  bool empty_keeps_every_part = true;
  // Back on the first part leaves the entry; otherwise it stays on the
  // first part (in day-first order it goes on to the month).
  bool back_from_first_leaves = true;
  // The pop-up's messages: a month, a day or a year out of range, a day past
  // its month's length (then the day is asked again).
  std::string_view month_error = "Invalid entry...";
  std::string_view day_error = "Invalid entry...";
  std::string_view year_error = "Invalid entry...";
  std::string_view month_end_error = "Invalid entry...";
  // The pop-up of a day past its month's length shows the whole date as
  // this text gives it; without it, the day.
  std::function<std::string(const DateParts&)> whole_text;
  // The exit key: true leaves the entry; false asks the part again (after,
  // say, a menu of the screen's own). Without it the key leaves.
  std::function<bool()> on_exit;
  // The whole date beyond its month's length: false refuses it (the check
  // has said why) and the year is asked again.
  std::function<bool(const DateParts&)> accept;
};

// Runs the entry over `date` (the parts shown at the start). False when it
// was left (the exit key, or back from the first part). `last_typed` gets
// the text typed into the last part entered, for a later pop-up.
bool EnterDateParts(DateParts& date, const DateEntry& how, std::string* last_typed = nullptr);

// A part's value as two digits ("5" -> "05").
std::string TwoDigitText(int value);

}  // namespace qx
