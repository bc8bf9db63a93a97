// The invoice and due dates: three two-character fields in the store's date
// order, two-digit years in the suite's window, the invoice date checked
// against the financial calendar.
#include <cstdio>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "programs/qx0403/qx0403.h"
#include "platform/text.h"

namespace qx::qx0403 {
namespace {

std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// The date's parts in entry order: month, day, year, or day, month, year.
std::string* Part(DateText& d, int k) {
  const bool day_first = TheSession().day_first;
  if (k == 0) return day_first ? &d.day : &d.month;
  if (k == 1) return day_first ? &d.month : &d.day;
  return &d.year;
}

enum class Kind { kMonth, kDay, kYear };
Kind KindOf(int k) {
  if (k == 2) return Kind::kYear;
  return (k == 0) != TheSession().day_first ? Kind::kMonth : Kind::kDay;
}

// The part's message when it is wrong, else empty.
std::string_view PartError(Kind kind, const std::string& v) {
  const int n = IsDigits(v) ? std::stoi(v) : -1;
  switch (kind) {
    case Kind::kMonth: return n >= 1 && n <= 12 ? "" : "Invalid month...";
    case Kind::kDay: return n >= 1 && n <= 31 ? "" : "Invalid day...";
    case Kind::kYear: return n >= 0 ? "" : "Invalid year...";
  }
  return "";
}

int FullYear(const DateText& d) { return YearOfTwoDigits(std::stoi(d.year)); }

// Where the invoice date falls; false when it cannot be posted to.
bool Classify(const DateText& d, Invoice& inv) {
  CalendarContext& cal = Calendar();
  cal.DATE_STATUS = "ONLY";
  cal.CHECK_DAY = std::stoi(d.day);
  cal.CHECK_MONTH = std::stoi(d.month);
  cal.CHECK_YEAR = FullYear(d);
  POSTDATE(Ctx().StoreNumber);
  const std::string status = cal.DATE_STATUS;
  if (status.find("error") != std::string::npos) return false;
  if (cal.ORIENTATION != "A" && cal.CHECK_DAYNUM > cal.CURRENT_DAY) return false;
  // A day between the current day and a period end not yet closed falls in
  // no bucket: posting it would receive nothing and still log the invoice.
  if (status.find("today") == std::string::npos && status.find('/') == std::string::npos)
    return false;
  inv.date_status = status;
  return true;
}

}  // namespace

std::string DateShown(const DateText& d) {
  if (TheSession().day_first) return d.day + "-" + d.month + "-" + d.year;
  return d.month + "/" + d.day + "/" + d.year;
}

DateText TodayText() {
  const CivilDate t = SystemDate();
  return {Two(t.month), Two(t.day), Two(t.year)};
}

bool EnterDate(DateText& date, int pos, DateCheck check, Invoice& inv, bool at_year) {
  const int positions[3] = {pos, pos + 3, pos + 6};
  auto show = [&](int k) { ShowAt(positions[k], *Part(date, k)); };
  for (int k = 0; k < 3; ++k) show(k);
  int k = at_year ? 2 : 0;
  while (k < 3) {
    show(k);
    InkeyResult r = INKEY("", positions[k], 2);
    if (IsExitKey(r.exit_key)) {
      CancelMenu();
      continue;
    }
    if (r.back) {
      show(k);
      if (k == 0) return false;
      --k;
      continue;
    }
    std::string v = r.text.empty() ? *Part(date, k) : r.text;
    if (v.size() == 1) v = "0" + v;
    if (std::string_view e = PartError(KindOf(k), v); !e.empty()) {
      ERRBEEP(r.text.empty() ? v : r.text, e);
      continue;
    }
    *Part(date, k) = v;
    show(k);
    if (k < 2) {
      ++k;
      continue;
    }
    // The whole date: a day past its month's length, then the calendar.
    if (!IsValidDate(FullYear(date), std::stoi(date.month), std::stoi(date.day))) {
      ERRBEEP(DateShown(date), "Invalid day...");
      k = KindOf(0) == Kind::kDay ? 0 : 1;
      continue;
    }
    if (check == DateCheck::kInvoice && !Classify(date, inv)) {
      ERRBEEP(DateShown(date), "Invoice date out of system range...");
      continue;
    }
    ++k;
  }
  return true;
}

}  // namespace qx::qx0403
