/*
 * Runs the QX0102A hand-back inside the common program frame.
 */
#include "common/frame.h"
#include "outside/qx0102a/hand_back.h"

int main() { return qx::RunProgram("QX0102A", qx::qx0102a::Main); }
