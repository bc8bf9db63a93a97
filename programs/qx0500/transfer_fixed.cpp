#include "programs/qx0500/transfer_fixed.h"

#include <cmath>

#include "datafiles/layouts.h"
#include "datafiles/number_text.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/transfer_marks.h"

namespace qx::qx0500 {
namespace {

using namespace pay_f;
namespace out = paytransfer_f;

constexpr double kLimit = 1e9;  // nine digits

std::string ZeroPadded(long long n) {
  std::string s = std::to_string(n);
  return std::string(9 - s.size(), '0') + s;
}

std::optional<std::string> Truncated(double x) {
  const double n = std::trunc(x);
  if (!(n >= 0) || n >= kLimit) return std::nullopt;
  return ZeroPadded(static_cast<long long>(n));
}

// The whole part of the number field 30 begins with; 0 when it begins with
// anything else.
int LeadingNumber(const std::string& flags) {
  const double v = Val(flags);
  return std::isfinite(v) && std::fabs(v) < 1e6 ? static_cast<int>(std::trunc(v)) : 0;
}

bool Flagged(const Record& r, std::string_view flag) {
  return r.Text(kFlags).find(flag) != std::string::npos;
}

// The pay type as sent: S and C as they stand, anything else H.
char PayTypeOf(const Record& r) {
  const char t = r.Text(kPayType)[0];
  return t == 'S' || t == 'C' ? t : 'H';
}

}  // namespace

std::optional<std::string> HundredthsForm(double v) { return Truncated(v * 100 + 0.9); }

std::optional<std::string> WholeForm(double v) { return Truncated(v + 0.9); }

std::optional<std::string> SignedHundredthsForm(double v) {
  const double n = std::floor(v * 100 + 0.5);
  if (!(n > -1e8) || n >= 1e8) return std::nullopt;  // the sign and eight digits
  const long long k = static_cast<long long>(n);
  const std::string s = (k < 0 ? "-" : " ") + std::to_string(k < 0 ? -k : k);
  return std::string(9 - s.size(), ' ') + s;
}

FixedTransfer TransferEmployee(Record& employee) {
  FixedTransfer t{FixedTransfer::Outcome::kRecord, {}, employee.Text(kName)};
  Record w = employee;  // the values sent; the pay-type step changes only these
  char type = PayTypeOf(w);
  if (type == 'S') {
    w.SetSingle(kOvertime1, 0);
  } else if (type == 'C') {
    // Pay rate 1 is the pay of the period; hours above 80 earn half the
    // hourly rate it works out at on top. (hours > 80 also keeps the
    // division clear of zero.)
    const double hours = w.Single(kRegular1) + w.Single(kOvertime1);
    const double rate = w.Single(kRate1);
    const double premium = hours > 80 ? (hours - 80) * rate / hours * 0.5 : 0;
    w.SetSingle(kOvertime1, 0);
    w.SetSingle(kRate1, rate + premium);
    w.SetSingle(kRegular1, hours);
    type = 'S';
  }

  double total_hours = 0;
  for (int f = kRegular1; f <= kOvertime3; ++f) total_hours += w.Single(f);
  const double meals = employee.Int(kMeals) * total_hours / 100;

  TransferMarks marks = ReadTransferMarks(employee);
  // Adds a deduction to its field. What an earlier transfer of the period
  // added is taken back first, unless the field has changed since that
  // transfer: then the clerk's correction is the amount the deduction goes on.
  const auto fold = [&](int field, double amount, double& added, double& left) {
    double base = employee.Single(field);
    if (marks.set && std::fabs(base - left) < 0.005) base -= added;
    employee.SetSingle(field, base + amount);
    added = amount;
    left = employee.Single(field);
  };
  if (Flagged(employee, "BAR")) {
    // A leading 1-3 names the pay rate whose hours carry the deduction;
    // anything else the hours of rate 3.
    int d = LeadingNumber(employee.Text(kFlags));
    if (d < 1 || d > 3) d = 3;
    const double amount =
        -((w.Single(kRegular1 + d - 1) + 1.5 * w.Single(kOvertime1 + d - 1)) * employee.Single(kMiscTotal4));
    fold(kFixed2, amount, marks.bar, marks.bar_left);
  }
  if (Flagged(employee, "WAI")) {
    double amount = 0;
    if (employee.Single(kMiscTotal1) > 0)
      amount += employee.Single(kMiscTotal1) * employee.Single(kMiscTotal2) / 100;
    if (employee.Single(kTips) > 0) amount += employee.Single(kTips) * employee.Single(kMiscTotal3) / 100;
    fold(kDeduction, amount, marks.wai, marks.wai_left);
  }
  if (Flagged(employee, "BAR") || Flagged(employee, "WAI")) WriteTransferMarks(employee, marks);
  w.SetSingle(kFixed2, employee.Single(kFixed2));
  w.SetSingle(kDeduction, employee.Single(kDeduction));

  char fed = w.Text(kFedCode)[0];
  if ((fed != 'O' && fed != 'A' && fed != 'C') || w.Single(kFedAmount) == 0) fed = 'C';

  const double pay_sum = type == 'S'
                             ? w.Single(kRate1) + w.Single(kBonus) + w.Single(kFixed1) + w.Single(kFixed2)
                             : w.Single(kRegular1) + w.Single(kRegular2) + w.Single(kRegular3) +
                                   w.Single(kOvertime1) + w.Single(kOvertime2) + w.Single(kBonus) +
                                   w.Single(kFixed1);
  if (pay_sum < 0.5) {
    t.outcome = FixedTransfer::Outcome::kSkipped;
    return t;
  }
  // A payroll number the six digits cannot hold counts as none.
  const double payroll = std::trunc(Val(w.Text(kPayrollNumber)));
  if (!(payroll >= 1 && payroll < 1e6)) {
    t.outcome = FixedTransfer::Outcome::kNoPayrollNumber;
    return t;
  }

  Record r(PayTransferLayout(), std::string(256, ' '));
  const std::string digits = std::to_string(static_cast<long long>(payroll) + 1000000);
  r.SetText(out::kPayrollNumber, digits.substr(digits.size() - 6));
  r.SetText(out::kName, w.Text(kName).substr(0, 15));
  r.SetText(out::kPayType, std::string(1, type));
  r.SetText(out::kMiscDesc, w.Text(kMiscDescription));
  r.SetText(out::kFedCode, std::string(1, fed));

  struct Number {
    int out_field;
    double value;
    std::optional<std::string> (*form)(double);
  };
  const Number numbers[] = {
      {out::kDeduction, w.Single(kDeduction), HundredthsForm},
      {out::kAccount, w.Single(kAccount), WholeForm},
      {out::kRate1, w.Single(kRate1), HundredthsForm},
      {out::kRate2, w.Single(kRate2), HundredthsForm},
      {out::kRate3, w.Single(kRate3), HundredthsForm},
      {out::kRegular1, w.Single(kRegular1), HundredthsForm},
      {out::kRegular2, w.Single(kRegular2), HundredthsForm},
      {out::kRegular3, w.Single(kRegular3), HundredthsForm},
      {out::kOvertime1, w.Single(kOvertime1), HundredthsForm},
      {out::kOvertime2, w.Single(kOvertime2), HundredthsForm},
      {out::kOvertime3, w.Single(kOvertime3), HundredthsForm},
      {out::kBonus, w.Single(kBonus), HundredthsForm},
      {out::kMeals, meals, HundredthsForm},
      {out::kFixed1, w.Single(kFixed1), HundredthsForm},
      {out::kFixed2, w.Single(kFixed2), SignedHundredthsForm},
      {out::kTips, w.Single(kTips), HundredthsForm},
      {out::kGrossSales, w.Single(kGrossSales), HundredthsForm},
      {out::kFedAmount, w.Single(kFedAmount), HundredthsForm},
  };
  for (const Number& n : numbers) {
    const std::optional<std::string> s = n.form(n.value);
    if (!s) {
      // A negative amount would wrap into a huge one in the unsigned forms.
      t.outcome = n.value < 0 ? FixedTransfer::Outcome::kNegative : FixedTransfer::Outcome::kTooLarge;
      return t;
    }
    r.SetText(n.out_field, " " + *s);
  }
  t.record = r.bytes();
  return t;
}

std::string FixedTransferNote(const FixedTransfer& t, int j) {
  // A number printed as the printer statement prints it: a blank for the
  // sign before it and one after.
  const std::string who = " " + std::to_string(j) + " " + t.name;
  switch (t.outcome) {
    case FixedTransfer::Outcome::kNoPayrollNumber: return "No payroll # for : " + who;
    case FixedTransfer::Outcome::kNegative: return "Negative amount for : " + who;
    case FixedTransfer::Outcome::kTooLarge: return "Amount too large for : " + who;
    default: return {};
  }
}

}  // namespace qx::qx0500
