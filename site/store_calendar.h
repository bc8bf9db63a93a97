// The financial calendars of a site's stores, as the site creation and the
// main menu's store set-up write them: the financial year that holds a day,
// with believable daily totals on the days already closed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"

namespace qx {

// Writes QXDFIN.<store> in `data_path`: the year holding `today` with
// `today` its current day, the orientation given.
void WriteStoreCalendar(const std::string& data_path, const std::string& store, char orientation,
                        const CivilDate& today);

// Rewrites the calendars of the given stores of the site in `dir` (all of
// the site's when empty): the financial year holding `today`, the
// orientation given or kept. Returns an empty text, or what is wrong.
std::string RegenerateCalendars(const std::string& dir, const std::vector<std::string>& stores,
                                std::optional<char> orientation, std::optional<CivilDate> today);

}  // namespace qx
