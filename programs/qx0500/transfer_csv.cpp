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
  const double v = Val(first_line);
  return v == 0 ? store_value : v;
}

std::string CsvTransferLine(const Record& e, int j, double store_value, double payroll_store) {
  std::string line = FormatUsing("###,", {j}) + FormatUsing("###,", {store_value}) +
                     FormatUsing("######.##,", {payroll_store}) +
                     FormatUsing("######.##,", {Val(e.Text(kTimeClock))}) +
                     FormatUsing("######.##,", {Val(e.Text(kPayrollNumber))});
  line += QuotedText(e, kSocialSecurity, "\\         \\");
  line += QuotedText(e, kName, "\\                \\");
  line += QuotedText(e, kPayType, "!");
  for (int f : {kRate1, kRate2, kRate3, kRegular1, kRegular2, kRegular3, kOvertime1, kOvertime2})
    line += FormatUsing("####.##,", {e.Single(f)});
  line += FormatUsing("####.##", {e.Single(kOvertime3)});
  return line + "\r\n";
}

}  // namespace qx::qx0500
