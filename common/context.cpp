/*
 * Keeps the process's single context, built on first use and shared by reference.
 */
#include "common/context.h"

namespace qx {

ProgramContext& Ctx() {
  static ProgramContext ctx;
  return ctx;
}

}  // namespace qx
