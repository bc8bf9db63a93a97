#include "frame/frame.h"
#include "frame/run_program.h"
#include "programs/qx0406/qx0406.h"

int main() { return qx::RunProgram("QX0406", qx::qx0406::Main); }
