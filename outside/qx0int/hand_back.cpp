/*
 * Does no work itself: passes its own name so NextProgram cannot pick it again.
 */
#include "outside/qx0int/hand_back.h"

#include "frame/frame.h"
#include "outside/qx0int/return_program.h"

namespace qx::qx0int {

void Main() { StartProgram(NextProgram("QX0int")); }

}  // namespace qx::qx0int
