/*
 * Runs the close-out as a process; RunProgram's result is the exit status.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "outside/qx0close/closing.h"

int main() { return qx::RunProgram("QX0close", qx::qx0close::Main); }
