// QX0406, the manual close-out: shows which closings of the store's
// financial calendar are due (the day, and the week, period or year that the
// day ends), asks for confirmation and starts the close-out program QX0close
// with the main menu as its return program. It changes no file itself.
#pragma once

namespace qx::qx0406 {

// The program body, after the common start-up.
void Main();

}  // namespace qx::qx0406
