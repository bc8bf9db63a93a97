// QX0204, the order program as far as the suite needs it: it asks for a
// vendor, has QX0502 review that vendor's items, and takes the review back.
#pragma once

namespace qx::qx0204 {

void Main();

}  // namespace qx::qx0204
