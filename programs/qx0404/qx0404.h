// QX0404, inventory posting set-up: the six segments a posting can touch,
// the posting date checked against the store's financial calendar, the
// check-mark grid of what the session will change, the session handed on in
// the program context, and the relocation of a held posting into the
// pre-post save file.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "frame/context.h"
#include "calendar/calendar.h"
#include "calendar/postdate.h"
#include "frame/chain_lock.h"

namespace qx::qx0404 {

// The program body, after the common start-up.
void Main();


// Text r (area 0-5) holds at character k-1 the mark of segment k (1-6).
using Marks = std::array<std::string, 6>;

struct Orientation {
  bool weekly = false;  // "W"
  bool daily = false;   // "D"
};
Orientation OrientationOf(const CalendarContext& cal);

// The six rules (today, current day, current and previous week, current and
// previous period) for posting date d classified as status.
Marks CheckMarks(const CalendarContext& cal, Orientation o, double d, const std::string& status);
// Whether the session would change any figure of segments 2-6 (the grid's
// areas 1-5; the date row only shows where the date lies).
bool MarksAnyFigure(const Marks& m);
// "P" on the last day of the current or previous period, else "W" on the
// last day of the current or previous week, else "D".
std::string IntervalOf(const CalendarContext& cal, double d);

// A day number as the screen shows it: MM-DD-YY (DD-MM-YY when character 5
// of OptionsText is "I"); a day of 1980 as "   off ".
std::string DateText(double day);
// A day number as the session slots hold it: a blank for the sign, the digits.
std::string DayNumberText(double day);

// Whether the held-posting indication of the store is set (POSTED_FLAG "P" in
// record 1 of QXDMISC).
bool PostingHeld();

// The cleared screen with the title and the grid lines.
void DrawGrid();
// The column dates and states, the closing banners and the held-posting marker.
void DrawSegmentStates(const CalendarContext& cal, Orientation o, bool held);
// Draws the 36 cells of the grid in the bright colour.
void DrawMarks(const Marks& m);

// A date typed by the user, four-digit year.
struct TypedDate {
  int month = 0, day = 0, year = 0;
  std::string last_text;  // the last part typed, for the error pop-up
};
// The date window's entry, part by part, from the default date; false when
// left with F1.
bool EnterDate(const CivilDate& default_date, TypedDate& out);

// Whether a relocation may put back what the pre-post save file holds: it
// may when the file is empty or this store's, or another store's whose
// session is over; `owner` then holds that store's session lock until the
// relocation is done. False (after telling the user) when that store's
// session is not over: its figures stay aside for it.
bool ClaimPrePostSave(std::optional<FileLock>& owner);

// Moves every pending posting field of the store's inventory into the
// pre-post save file (restoring a save file left by an earlier session first),
// all in one update unit, with the store's session file saying that the
// session is open. The session must already say "restore".
void RelocatePostingFields();

}  // namespace qx::qx0404
