// QX0102A, the payroll-hours decoder, as far as the suite needs it: it hands
// back to ReturnProgram (the menu when empty).
#pragma once

namespace qx::qx0102a {

void Main();

}  // namespace qx::qx0102a
