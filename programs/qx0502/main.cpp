/*
 * Runs qx0502::Main through RunProgram and exits with the status it returns.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0502/qx0502.h"

int main() { return qx::RunProgram("QX0502", qx::qx0502::Main); }
