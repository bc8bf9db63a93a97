/*
 * Turns typed text into a number, or into an ERRBEEP pop-up and no result. EnteredNumber checks
 * the form of the text first, then leaves the converted value to ShownOrRefused.
 */
#include "screen/number_entry.h"

#include <cmath>

#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "screen/errbeep.h"

namespace qx {

std::optional<double> EnteredNumber(std::string_view typed, std::string_view mask,
                                    std::string_view message) {
  if (!IsNumberText(typed)) {
    ERRBEEP(typed, message);
    return std::nullopt;
  }
  const double value = Val(typed);
  if (!ShownOrRefused(value, mask, typed, message)) return std::nullopt;
  return value;
}

bool ShownOrRefused(double value, std::string_view mask, std::string_view typed,
                    std::string_view message) {
  // Without a mask a finite value is enough; with one, MaskShows decides.
  if (mask.empty() ? std::isfinite(value) : MaskShows(mask, value)) return true;
  ERRBEEP(typed, message);
  return false;
}

}  // namespace qx
