/*
 * Runs the keyed entry of a date as a loop over three positions, where k counts screen order and
 * Order translates it to the part meant. Each text is checked by PartValue and stored in the
 * caller's date before k moves on; the month-length check and the accept callback run only after
 * the year. Parts already stored stay changed if the entry is then left.
 */
#include "calendar/date_entry.h"

#include <cstdio>

#include "calendar/calendar.h"
#include "frame/colours.h"
#include "frame/frame.h"
#include "platform/console.h"
#include "platform/text.h"
#include "screen/errbeep.h"
#include "screen/inkey.h"

namespace qx {

namespace {

enum class Kind { kMonth, kDay, kYear };

struct Order {
  bool day_first;
  // The year is last in both orders, so only positions 0 and 1 swap: position 0 is the month when
  // day_first is false and the day when it is true.
  Kind KindOf(int k) const {
    if (k == 2) return Kind::kYear;
    return (k == 0) != day_first ? Kind::kMonth : Kind::kDay;
  }
  int IndexOf(Kind kind) const {
    if (kind == Kind::kYear) return 2;
    return (kind == Kind::kMonth) != day_first ? 0 : 1;
  }
  std::string& Part(DateParts& d, int k) const {
    switch (KindOf(k)) {
      case Kind::kMonth: return d.month;
      case Kind::kDay: return d.day;
      case Kind::kYear: break;
    }
    return d.year;
  }
};

// The part's value when it is a number in its range, else -1.
int PartValue(Kind kind, const std::string& v) {
  if (v.size() > 2 || !IsDigits(v)) return -1;
  const int n = std::stoi(v);
  switch (kind) {
    case Kind::kMonth: return n >= 1 && n <= 12 ? n : -1;
    case Kind::kDay: return n >= 1 && n <= 31 ? n : -1;
    case Kind::kYear: break;
  }
  return n;
}

std::string_view ErrorOf(Kind kind, const DateEntry& how) {
  switch (kind) {
    case Kind::kMonth: return how.month_error;
    case Kind::kDay: return how.day_error;
    case Kind::kYear: break;
  }
  return how.year_error;
}

}  // namespace

int DateParts::FullYear() const { return YearOfTwoDigits(std::stoi(year)); }

std::string TwoDigitText(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value % 100);
  return buf;
}

bool EnterDateParts(DateParts& date, const DateEntry& how, std::string* last_typed) {
  const Order order{how.day_first};
  auto show = [&](int k) {
    UseNormalColours();
    const int p = how.positions[static_cast<std::size_t>(k)];
    TheScreen().PrintAt(PositionRow(p), PositionCol(p), order.Part(date, k));
  };
  if (how.show_before_typing)
    for (int k = 0; k < 3; ++k) show(k);
  int k = how.start_at_year ? 2 : 0;
  while (k < 3) {
    if (how.show_before_typing) show(k);
    const InkeyResult r = INKEY("", how.positions[static_cast<std::size_t>(k)], 2);
    if (IsExitKey(r.exit_key) || (!r.text.empty() && r.text == ExitKeyText())) {
      if (!how.on_exit || how.on_exit()) return false;
      continue;
    }
    if (r.back) {
      if (how.show_before_typing) show(k);
      if (k == 0 && how.back_from_first_leaves) return false;
      k = k > 0 ? k - 1 : how.day_first ? 1 : 0;
      show(k);
      continue;
    }
    if (last_typed) *last_typed = r.text;
    const Kind kind = order.KindOf(k);
    std::string v = r.text;
    // The kept part still goes through PartValue, so a shown value that is out of range is refused
    // and appears in the pop-up.
    if (v.empty() && (how.empty_keeps_every_part || kind == Kind::kMonth)) v = order.Part(date, k);
    if (v.size() == 1) v = "0" + v;
    const int n = PartValue(kind, v);
    if (n < 0) {
      ERRBEEP(r.text.empty() ? v : r.text, ErrorOf(kind, how));
      continue;
    }
    order.Part(date, k) = TwoDigitText(n);
    show(k);
    if (k < 2) {
      ++k;
      continue;
    }
    // PartValue accepts day 31 for any month, so 31 April is caught here. With start_at_year the
    // month and day come from the caller and must be numeric, since std::stoi throws otherwise.
    if (!IsValidDate(date.FullYear(), std::stoi(date.month), std::stoi(date.day))) {
      ERRBEEP(how.whole_text ? how.whole_text(date) : date.day, how.month_end_error);
      // The parts after the day are asked again too: the year, and in day-first order the month.
      k = order.IndexOf(Kind::kDay);
      continue;
    }
    if (how.accept && !how.accept(date)) continue;
    ++k;
  }
  return true;
}

}  // namespace qx
