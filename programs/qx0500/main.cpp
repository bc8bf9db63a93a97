#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0500/qx0500.h"

int main() { return qx::RunProgram("QX0500", qx::qx0500::Main); }
