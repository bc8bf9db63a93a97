#include "datafiles/money.h"

#include <cmath>

namespace qx {

double RoundCents(double amount) {
  const double sign = amount > 0 ? 1.0 : (amount < 0 ? -1.0 : 0.0);
  double mills = std::trunc(amount * 1000.0);
  // + 0.0 turns a negative zero (from -0.004) into 0
  return std::trunc((mills + 5.0 * sign) / 10.0) / 100.0 + 0.0;
}

}  // namespace qx
