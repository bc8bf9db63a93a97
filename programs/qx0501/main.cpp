/*
 * Runs qx0501::Main through RunProgram and exits with the status it returns.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0501/qx0501.h"

int main() { return qx::RunProgram("QX0501", qx::qx0501::Main); }
