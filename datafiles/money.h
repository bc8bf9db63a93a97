// Money amounts of the purchase log.
#pragma once

namespace qx {

// Rounds to cents, half away from zero, as a cashier does: the whole part
// (toward zero) of amount * 1000, plus 5 * the sign of the amount, divided by
// 10, the whole part toward zero again, divided by 100 -- worked on the
// amount's shortest decimal digits, so 1.005 and 0.285 round up although
// their binary values lie just below.
double RoundCents(double amount);

}  // namespace qx
