/*
 * Runs the hand-back as a process; RunProgram's result is the exit status.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "outside/qx0int/hand_back.h"

int main() { return qx::RunProgram("QX0int", qx::qx0int::Main); }
