// The vendor screen: the record screen over QXDVEND's seven fields.
#pragma once
#include "screen/record_screen.h"
#include "programs/qx0402/qx0402.h"

namespace qx::qx0402 {

// Rows of the screen: 1 name, 2 code, 3 A/P code, 4 street, 5 city/state/zip,
// 6 phone, 7 contact.
constexpr int kNameRow = 1, kCodeRow = 2, kApCodeRow = 3;

// A record screen over the session's current record.
RecordScreen VendorScreen(Session& s);

}  // namespace qx::qx0402
