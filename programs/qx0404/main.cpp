/*
 * Runs the set-up's body through RunProgram, whose result becomes the exit status.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0404/qx0404.h"

int main() { return qx::RunProgram("QX0404", qx::qx0404::Main); }
