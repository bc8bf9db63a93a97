#include "datafiles/money.h"

#include <cmath>
#include <string>

#include "datafiles/number_text.h"

namespace qx {

namespace {

// The amount in whole mills, cut toward zero, taken from the amount's
// shortest decimal form; false when it does not fit.
bool MillsOf(double amount, long long& mills) {
  const DecimalText d = ShortestDecimal(amount);
  std::string digits = d.digits.empty() ? "0" : d.digits;
  const int shift = d.exponent + 3;
  if (shift < 0) {
    const auto cut = static_cast<std::size_t>(-shift);
    digits = cut >= digits.size() ? "0" : digits.substr(0, digits.size() - cut);
  } else {
    digits.append(static_cast<std::size_t>(shift), '0');
  }
  if (digits.size() > 17) return false;
  mills = std::stoll(digits);
  return true;
}

}  // namespace

double RoundCents(double amount) {
  if (!std::isfinite(amount)) return amount;
  const double sign = amount > 0 ? 1.0 : (amount < 0 ? -1.0 : 0.0);
  long long mills = 0;
  if (!MillsOf(std::fabs(amount), mills)) {
    // Beyond any amount of money: the arithmetic as it stands.
    return std::trunc((std::trunc(amount * 1000.0) + 5.0 * sign) / 10.0) / 100.0 + 0.0;
  }
  // Worked on the decimal digits the amount shows, so 1.005 (stored as
  // 1.00499999...) rounds up to 1.01 as it does on paper.
  const long long cents = (mills + 5) / 10;
  return sign * static_cast<double>(cents) / 100.0 + 0.0;  // + 0.0: no negative zero
}

}  // namespace qx
