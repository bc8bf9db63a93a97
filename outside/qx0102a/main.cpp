/*
 * Runs the hand-back inside RunProgram, whose value becomes the exit status.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "outside/qx0102a/hand_back.h"

int main() { return qx::RunProgram("QX0102A", qx::qx0102a::Main); }
