/*
 * Builds the comma-separated form of the payroll transfer, one employee at a time. CsvTransferLine
 * puts numbers through their masks and texts through QuotedText. It gives up at the first number
 * that does not fit, leaving its name for CsvTransferNote to turn into a message. No state is kept
 * between calls.
 */
#include "programs/qx0500/transfer_csv.h"

#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "programs/qx0500/employee_fields.h"

namespace qx::qx0500 {
namespace {

using namespace pay_f;

// A text that begins below the blank is sent as blanks; a double quote
// inside would end the quoted text early, so it becomes a blank too.
std::string QuotedText(const Record& r, int field, std::string_view mask) {
  std::string text = r.Text(field);
  if (!text.empty() && static_cast<unsigned char>(text[0]) < ' ') text.assign(text.size(), ' ');
  for (char& c : text)
    if (c == '"') c = ' ';
  return "\"" + FormatUsing(mask, {text}) + "\",";
}

}  // namespace

double PayrollStoreNumber(const std::string& first_line, double store_value) {
  // Zero doubles as "no number given", so an explicit 0 in the file also falls back to
  // store_value.
  const double v = Val(first_line);
  return v == 0 ? store_value : v;
}

std::optional<std::string> CsvTransferLine(const Record& e, int j, double store_value,
                                           double payroll_store, std::string& too_wide) {
  struct Value {
    const char* name;
    std::string_view mask;
    UsingValue value;  // singles keep their own shortest form
  };
  const Value values[] = {
      {"Record number", "###,", static_cast<double>(j)},
      {"Store number", "###,", store_value},
      {"Payroll store number", "######.##,", payroll_store},
      {"Time clock number", "######.##,", Val(e.Text(kTimeClock))},
      {"Payroll number", "######.##,", Val(e.Text(kPayrollNumber))},
  };
  // Over hours 3 closes the line, so its mask alone has no trailing comma.
  const Value figures[] = {
      {"Pay rate 1", "####.##,", e.Single(kRate1)},         {"Pay rate 2", "####.##,", e.Single(kRate2)},
      {"Pay rate 3", "####.##,", e.Single(kRate3)},         {"Reg. hours 1", "####.##,", e.Single(kRegular1)},
      {"Reg. hours 2", "####.##,", e.Single(kRegular2)},    {"Reg. hours 3", "####.##,", e.Single(kRegular3)},
      {"Over hours 1", "####.##,", e.Single(kOvertime1)},   {"Over hours 2", "####.##,", e.Single(kOvertime2)},
      {"Over hours 3", "####.##", e.Single(kOvertime3)},
  };
  // A pay rate 1 of 10000 has five digits before the point and does not fit "####.##,": too_wide
  // becomes "Pay rate 1" and the part of the line built so far is dropped.
  auto put = [&too_wide](std::string& line, const Value& v) {
    if (!MaskShows(v.mask, v.value)) {
      too_wide = v.name;
      return false;
    }
    line += FormatUsing(v.mask, {v.value});
    return true;
  };
  std::string line;
  for (const Value& v : values)
    if (!put(line, v)) return std::nullopt;
  line += QuotedText(e, kSocialSecurity, "\\         \\");
  line += QuotedText(e, kName, "\\                \\");
  // The "!" mask takes just the first character, so the pay type goes out as one character in
  // quotes.
  line += QuotedText(e, kPayType, "!");
  for (const Value& v : figures)
    if (!put(line, v)) return std::nullopt;
  return line + "\r\n";
}

std::string CsvTransferNote(const std::string& too_wide, int j, const Record& employee) {
  // As the fixed format's notes: the record number with a blank on each side.
  return too_wide + " too large for :  " + std::to_string(j) + " " + employee.Text(kName);
}

}  // namespace qx::qx0500
