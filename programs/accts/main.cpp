/*
 * Hands the accounts screen's body to the common program runner.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/accts/accts.h"

int main() { return qx::RunProgram("ACCTS", qx::accts::Main); }
