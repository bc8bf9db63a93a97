// QX0int, the end-of-day or polling step after a posting, as far as the
// suite needs it: it hands back to ReturnProgram (the menu when empty).
#pragma once

namespace qx::qx0int {

void Main();

}  // namespace qx::qx0int
