// The invoice's running total and its difference to the invoice amount, in
// cents after every addition.
#include "datafiles/money.h"
#include "datafiles/number_text.h"
#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {

int InvoiceLine::Reference() const { return static_cast<int>(Val(reference)); }

// Gives 1 for "TAX" and the digit plus one for "M1" to "M5", so "M3" yields 4. Zero means not
// special, which is what IsSpecial tests; the match is case-sensitive.
int SpecialType(const std::string& stock) {
  if (stock == "TAX") return 1;
  if (stock.size() == 2 && stock[0] == 'M' && stock[1] >= '1' && stock[1] <= '5') return stock[1] - '0' + 1;
  return 0;
}

bool InvoiceLine::IsSpecial() const { return SpecialType(stock) != 0; }

std::string AmountText(double amount) { return ShortestText(RoundCents(amount)); }

void RecomputeExtension(InvoiceLine& line) {
  if (!line.IsItem()) return;
  line.extension = AmountText(static_cast<double>(line.price) * Val(line.quantity));
}

void RecomputeTotals(Invoice& inv) {
  double total = 0;
  // Each extension and each partial sum is rounded to cents, so binary fractions cannot build up
  // over many lines.
  for (const InvoiceLine& l : inv.lines) total = RoundCents(total + RoundCents(Val(l.extension)));
  inv.total = total;
  inv.difference = RoundCents(total - RoundCents(Val(inv.amount)));
}

void Balance(Invoice& inv) {
  RecomputeTotals(inv);
  // The amount is overwritten with the total just computed, so RecomputeTotals has to run first.
  inv.amount = AmountText(inv.total);
  double diff = RoundCents(inv.total - Val(inv.amount));
  if (diff < 0.01) diff = 0;
  inv.difference = diff;
}

}  // namespace qx::qx0403
