/*
 * Gives two of the program's functions empty bodies that return immediately.
 */
#include "programs/qx0500/qx0500.h"
namespace qx::qx0500 {
void ZeroHours() {}
void PayrollTransfer() {}
}  // namespace qx::qx0500
