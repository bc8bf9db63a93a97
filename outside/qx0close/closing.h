// QX0close, the close-out program, as far as the site needs it to go on day
// after day: the current financial day is closed and the next day becomes
// the current one (after the year end a new financial year is laid out); the
// inventory figures of the closed day, and of a week or period that ends
// with it, move on: the segment's ending figure becomes its beginning
// figure and the movements start again from 0; a closed week or period is
// first copied into the previous-week or previous-period figures.
#pragma once
#include <string>
#include <vector>

namespace qx::qx0close {

struct Closings {
  bool day = false, week = false, period = false, year = false;
  double closed_day = 0;  // the current financial day that closes (when day is set)
};

// What closing the current day of the calendar at `path` closes, given the
// system date; nothing when the current day is not before it.
Closings DueClosings(const std::string& path, double today);

// Moves the inventory figures of the store's file at `path` on.
void RollInventory(const std::string& path, const Closings& c);

void Main();

}  // namespace qx::qx0close
