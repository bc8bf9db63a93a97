/*
 * Runs the vendor file program's body under the common runner.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0402/qx0402.h"

int main() { return qx::RunProgram("QX0402", qx::qx0402::Main); }
