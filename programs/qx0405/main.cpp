/*
 * Runs the posting body through RunProgram and returns its result as exit status.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0405/qx0405.h"

int main() { return qx::RunProgram("QX0405", qx::qx0405::Main); }
