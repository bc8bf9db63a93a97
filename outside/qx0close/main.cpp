/*
 * Passes the closing step to RunProgram, whose result becomes the exit status.
 */
#include "common/frame.h"
#include "outside/qx0close/closing.h"

int main() { return qx::RunProgram("QX0close", qx::qx0close::Main); }
