// The program a stand-in hands back to: ReturnProgram, or the main menu when
// it is empty or names the stand-in itself (which would start it again and
// again).
#pragma once
#include <string>

#include "frame/context.h"
#include "platform/text.h"

namespace qx {

inline std::string NextProgram(const std::string& self) {
  const std::string& next = Ctx().ReturnProgram;
  if (next.empty() || SameIgnoringCase(next, self)) return "QX0000";
  return next;
}

}  // namespace qx
