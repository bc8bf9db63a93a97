// QX0502, batch posting: the record browser over a selection of inventory
// records through a fixed template -- the items due for counting (inventory
// posting), the batch items (batch posting and adjustment) or the items of
// one vendor (order review). Every entry is written into its record at once;
// the program ends by starting ReturnProgram.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/record_file.h"

namespace qx::qx0502 {

// The program body, after the common start-up.
void Main();

// Record numbers of the inventory file (cut by the inventory section), in
// browsing order; each may be empty.

// Items whose three vendor codes, joined with single blanks, hold the code.
std::vector<int> VendorItems(const RecordFile& inventory, std::string_view vendor);
// Items whose description holds "(BAT)".
std::vector<int> BatchItems(const RecordFile& inventory);
// Items due in posting interval `wanted` ("D", "W", "P"), sorted by their
// first three user flags, category and record number as text; when none is
// due, every item in the same order.
std::vector<int> ItemsDue(const RecordFile& inventory, const std::string& wanted);

}  // namespace qx::qx0502
