// The program a stand-in hands back to: ReturnProgram, or the main menu when
// it is empty or names the stand-in itself (which would start it again and
// again).
#pragma once
#include <cctype>
#include <string>

#include "common/context.h"

namespace qx {

inline std::string NextProgram(const std::string& self) {
  const std::string& next = Ctx().ReturnProgram;
  auto upper = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  };
  if (next.empty() || upper(next) == upper(self)) return "QX0000";
  return next;
}

}  // namespace qx
