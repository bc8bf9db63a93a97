/*
 * Decodes nothing itself: control goes straight on to the program NextProgram names.
 */
#include "outside/qx0102a/hand_back.h"

#include "frame/frame.h"
#include "outside/qx0int/return_program.h"

namespace qx::qx0102a {

void Main() { StartProgram(NextProgram("QX0102A")); }

}  // namespace qx::qx0102a
