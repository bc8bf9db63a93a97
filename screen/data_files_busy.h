// An update of the data files that another program (on another terminal)
// may hold up: the update runs, and when the data directory stays locked
// past the wait (UpdateRefused, update_lock.h) a pop-up says so together
// with what the program has kept of the user's work, instead of the error
// screen, which would throw that work away.
//
//   if (!UpdateUnlessBusy([&] { UpdateUnit unit(Ctx().DataPath); ... unit.Commit(); },
//                         {"The invoice is kept: press F4 to post it", "when the other program has finished."}))
//     return;  // back to the screen, nothing changed
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qx {

// True when `update` ran to its end; false when it was refused the lock
// (the pop-up shown and closed again after a key). Other errors go on to
// the caller (the error trap).
bool UpdateUnlessBusy(const std::function<void()>& update, const std::vector<std::string>& kept);

}  // namespace qx
