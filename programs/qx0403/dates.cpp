// The invoice and due dates: three two-character fields in the store's date
// order, two-digit years in the suite's window, the invoice date checked
// against the financial calendar.
#include "calendar/calendar.h"
#include "calendar/date_entry.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "programs/qx0403/qx0403.h"
#include "platform/text.h"

namespace qx::qx0403 {
namespace {

// Where the invoice date falls; false when it cannot be posted to.
bool Classify(const DateText& d, Invoice& inv) {
  CalendarContext& cal = Calendar();
  cal.DATE_STATUS = "ONLY";
  cal.CHECK_DAY = std::stoi(d.day);
  cal.CHECK_MONTH = std::stoi(d.month);
  cal.CHECK_YEAR = DateParts{d.month, d.day, d.year}.FullYear();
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
  return {TwoDigitText(t.month), TwoDigitText(t.day), TwoDigitText(t.year)};
}

bool EnterDate(DateText& date, int pos, DateCheck check, Invoice& inv, bool at_year) {
  DateEntry how;
  how.positions = {pos, pos + 3, pos + 6};
  how.day_first = TheSession().day_first;
  how.start_at_year = at_year;
  how.show_before_typing = true;
  how.month_error = "Invalid month...";
  how.day_error = how.month_end_error = "Invalid day...";
  how.year_error = "Invalid year...";
  how.whole_text = [](const DateParts& d) { return DateShown({d.month, d.day, d.year}); };
  how.on_exit = [] {
    CancelMenu();
    return false;
  };
  if (check == DateCheck::kInvoice)
    how.accept = [&](const DateParts& d) {
      if (Classify({d.month, d.day, d.year}, inv)) return true;
      ERRBEEP(DateShown({d.month, d.day, d.year}), "Invoice date out of system range...");
      return false;
    };
  DateParts parts{date.month, date.day, date.year};
  const bool entered = EnterDateParts(parts, how);
  date = {parts.month, parts.day, parts.year};
  return entered;
}

}  // namespace qx::qx0403
