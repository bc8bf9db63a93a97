// The posting date, typed part by part in the date window: month, day and
// two-digit year (day first in international order), each checked as it is
// typed; the whole date is checked against its month's length at the end.
#include "calendar/calendar.h"
#include "calendar/date_entry.h"
#include "calendar/date_text.h"
#include "frame/colours.h"
#include "screen/inkey.h"
#include "platform/console.h"
#include "programs/qx0404/qx0404.h"

namespace qx::qx0404 {

bool EnterDate(const CivilDate& def, TypedDate& out) {
  const bool intl = SiteDayFirst();
  DateParts date{TwoDigitText(def.month), TwoDigitText(def.day), TwoDigitText(def.year % 100)};
  const std::string& first = intl ? date.day : date.month;
  const std::string& second = intl ? date.month : date.day;
  UseNormalColours();
  TheScreen().PrintAt(13, 22, "Enter posting date desired  " + first + "/" + second + "/" + date.year);
  const int p = PositionCode(13, 50);
  DateEntry how;
  how.positions = {p, p + 3, p + 6};
  how.day_first = intl;
  how.empty_keeps_every_part = false;  // Enter keeps the month only
  how.back_from_first_leaves = false;
  if (!EnterDateParts(date, how, &out.last_text)) return false;
  out.month = std::stoi(date.month);
  out.day = std::stoi(date.day);
  out.year = date.FullYear();
  return true;
}

}  // namespace qx::qx0404
