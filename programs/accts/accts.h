// ACCTS, the inventory transfer accounts: the store's table of
// accounts-payable account numbers for the 26 item categories, sales tax and
// the five miscellaneous invoice entries, typed over on one screen and saved
// on F1 (unless CallerMode is 0); then ReturnProgram starts.
#pragma once

namespace qx::accts {

// The program body. ACCTS carries the context but runs none of the common
// start-up checks.
void Main();

}  // namespace qx::accts
