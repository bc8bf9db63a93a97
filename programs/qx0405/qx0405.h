// QX0405, the inventory posting run: the end of a posting session opened by
// the posting set-up. It sends the user back to the posting or batch
// screens, or posts (recipe costs, batches, the posting fields into the day,
// week and period figures, the two adjustment reports), or aborts; a
// same-day posting outside orientation "A" is left in the records as a
// holding area. Every run ends the session: relocated posting fields are put
// back and the session fields emptied.
#pragma once

namespace qx::qx0405 {

// The program body, after the common start-up.
void Main();

}  // namespace qx::qx0405
