/*
 * Process entry: runs the ACCTS body under RunProgram, whose result becomes the exit status.
 */
#include "common/frame.h"
#include "programs/accts/accts.h"

int main() { return qx::RunProgram("ACCTS", qx::accts::Main); }
