// QX0500, payroll maintenance: the employee file of a store, hours adjust,
// zeroing of hours, the schedule form and the transfer to the payroll system.
#pragma once

namespace qx::qx0500 {

// The program body, after the common start-up: opens the employee file and
// runs the function CallerMode names (0 the program menu).
void Main();

// The functions; each returns to the dispatch step when it ends.
void EmployeeMaintenance();  // CallerMode 1 or 2, menu key A
void PayrollTransfer();      // 3, T
void HoursAdjust();          // 4, H
void ZeroHours();            // 5, Z
void ScheduleForm();         // 6, P

}  // namespace qx::qx0500
