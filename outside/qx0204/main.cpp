/*
 * Runs the vendor-code prompt inside RunProgram; an error ending it gives status 1.
 */
#include "frame/frame.h"
#include "frame/run_program.h"
#include "outside/qx0204/order_review.h"

int main() { return qx::RunProgram("QX0204", qx::qx0204::Main); }
