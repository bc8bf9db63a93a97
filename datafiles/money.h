// Money amounts of the purchase log.
#pragma once

namespace qx {

// Rounds to cents, half away from zero: the whole part (toward zero) of
// amount * 1000, plus 5 * the sign of the amount, divided by 10, the whole
// part toward zero again, divided by 100.
double RoundCents(double amount);

}  // namespace qx
