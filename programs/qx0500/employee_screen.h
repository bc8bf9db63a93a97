// The employee screen shared by maintenance and hours adjust: the title bar,
// the record-screen table, the record shown with its number and the command
// line, and paging through the file.
#pragma once
#include <string>
#include <string_view>

#include "screen/record_screen.h"

namespace qx::qx0500 {

// A title on row 1 in the highlight colours: centred as CentreText, with a
// trailing run of about 40 - LEN/2 blanks, so the bar spans columns 1-79.
void ShowTitleBar(std::string_view title);
// Clears the screen and shows the title bar.
void ShowTitleBarScreen(std::string_view title);

// The screen of the buffer of Employees().
RecordScreen& TheEmployeeScreen();

// "[Employee number  ###]" and every field of the current record, as stored.
void ShowEmployee();
// Reads the current record again and shows it.
void ShowCurrentEmployee();

// Row 20 a double line, row 21 the command line in the highlight colours.
void ShowCommandLine(std::string_view commands);
// Rows from..to blanked (79 blanks) in the normal colours.
void BlankRows(int from, int to);

// N and P: the next or previous record becomes current and is read; at the
// end of the file the low tone sounds and false comes back (nothing read).
bool NextEmployee();
bool PreviousEmployee();

// The tones of the program.
void ConfirmTone();   // 700 Hz, one tick: an add or delete done
void EndOfFileTone(); // 100 Hz, three ticks

}  // namespace qx::qx0500
