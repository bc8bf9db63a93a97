// QX0close, the close-out program, as far as the site needs it to go on day
// after day: the current financial day is closed and the next day becomes
// the current one (after the year end a new financial year is laid out); the
// inventory figures move on (calendar/closings.h).
#pragma once

namespace qx::qx0close {

void Main();

}  // namespace qx::qx0close
