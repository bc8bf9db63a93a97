/*
 * Runs Main through RunProgram, whose result becomes the exit status.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0403/qx0403.h"

int main() { return qx::RunProgram("QX0403", qx::qx0403::Main); }
