// The posting date, typed part by part in the date window: month, day and
// two-digit year (day first in international order), each checked as it is
// typed; the whole date is checked against its month's length at the end.
#include <cstdio>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "frame/colours.h"
#include "screen/errbeep.h"
#include "screen/inkey.h"
#include "platform/console.h"
#include "programs/qx0404/qx0404.h"

namespace qx::qx0404 {
namespace {

constexpr std::string_view kInvalidEntry = "Invalid entry...";

enum Part { kMonth, kDay, kYear };

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

// One or two digits; anything else is no number.
int PartValue(const std::string& text) {
  if (text.empty() || text.size() > 2) return -1;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

bool EnterDate(const CivilDate& def, TypedDate& out) {
  const bool intl = SiteDayFirst();
  const Part order[3] = {intl ? kDay : kMonth, intl ? kMonth : kDay, kYear};
  const int p = PositionCode(13, 50);
  int value[3] = {def.month, def.day, def.year % 100};
  int year = def.year;
  Screen& s = TheScreen();
  UseNormalColours();
  s.PrintAt(13, 22, "Enter posting date desired  " + TwoDigits(value[order[0]]) + "/" +
                        TwoDigits(value[order[1]]) + "/" + TwoDigits(value[kYear]));
  int i = 0;
  for (;;) {
    const Part part = order[i];
    const InkeyResult r = INKEY("", p + 3 * i, 2);
    if (r.exit_key == keys::F1 || (!r.text.empty() && r.text == ExitKeyText())) return false;
    if (r.back) {
      // The first part asks again, except the day in international order,
      // which goes on to the month.
      i = i > 0 ? i - 1 : (intl ? 1 : 0);
      s.PrintAt(PositionRow(p), PositionCol(p + 3 * i), TwoDigits(value[order[i]]));
      continue;
    }
    out.last_text = r.text;
    int v = PartValue(r.text);
    if (part == kMonth && r.text.empty()) v = value[kMonth];
    const bool ok = part == kMonth ? v >= 1 && v <= 12 : part == kDay ? v >= 1 && v <= 31 : v >= 0;
    if (!ok) {
      ERRBEEP(r.text, kInvalidEntry);
      continue;
    }
    value[part] = v;
    if (part == kYear) year = YearOfTwoDigits(v);
    UseNormalColours();
    s.PrintAt(PositionRow(p), PositionCol(p + 3 * i), TwoDigits(v));
    if (i < 2) {
      ++i;
      continue;
    }
    // 02/31 and the like: the day is asked again.
    if (!IsValidDate(year, value[kMonth], value[kDay])) {
      ERRBEEP(TwoDigits(value[kDay]), kInvalidEntry);
      i = intl ? 0 : 1;
      continue;
    }
    out.month = value[kMonth];
    out.day = value[kDay];
    out.year = year;
    return true;
  }
}

}  // namespace qx::qx0404
