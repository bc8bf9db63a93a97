// Closing the current financial day: which closings are due and how the
// inventory figures move on. The day's figures restart; a week or period
// that ends with the day is first copied into the previous-week or
// previous-period figures and then restarts. Restarting a segment: its
// ending figure becomes its beginning figure and the movements start again
// from 0; the average price stays.
#pragma once
#include <string>

#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"

namespace qx {

struct Closings {
  bool day = false, week = false, period = false, year = false;
  double closed_day = 0;  // the current financial day that closes (when day is set)
};

// What closing the current day of the calendar at `path` closes, given the
// system date; nothing when the current day is not before it.
Closings DueClosings(const std::string& path, double today);

// Moves one inventory record's figures on for the closings.
void RollItem(Record& item, const Closings& c);

// Rolls every record of the open inventory file and hands each to `write`
// (the file's own Write, or an update's); nothing when no day closes.
void RollInventory(const RecordFile& inventory, const Closings& c, const RecordWriter& write);

// The inventory file a closing rolls: a missing one, one that is no plain
// file, without a whole item or with a partial last record is refused
// (ShownError 53, 75 or 62, a message for the error screen).
void CheckInventoryToRoll(const std::string& path);

// Closes the current financial day through `unit`: every record of the
// inventory file at `inventory_path` (checked first, see above: refused
// before anything is written, the calendar included) rolls and the
// calendar at `calendar_path` advances, all in the one unit, so that after
// its commit both have moved on and before it (or after a failure or a kill
// and the unit's recovery) neither has. The caller commits. Returns the new
// current day.
double CloseDay(UpdateUnit& unit, const std::string& calendar_path, const std::string& inventory_path,
                const Closings& c);

}  // namespace qx
