// The runner of a program: the whole life of a program process (context,
// console, start-up, the body inside the error trap, the exec of the next
// program). It sits above the frame and the error trap, which it joins.
#pragma once
#include <functional>
#include <string_view>
#include <string>

#include "frame/programs.h"

namespace qx {

// Start-up, then body inside the error trap. HandOver passes through.
// Returns when the program ends without starting another: false when an
// error ended it (the menu could not be started).
bool RunInFrame(const ProgramTraits& spec, const std::function<void()>& body);
bool RunInFrame(std::string_view name, const std::function<void()>& body);

// Set (to anything) in the environment, a program without a terminal runs on
// a headless console without keys (benchmarks of the start-up do); without
// it such a program says on standard error that it needs a terminal and
// ends with status 1.
inline constexpr const char* kHeadlessEnv = "QX_HEADLESS";

// The whole life of a program process; main returns its value: 0, or 1
// when the program was started wrongly (without the suite's context, without
// a terminal, or ended by EndStartedWrongly) or an error ended it.
int RunProgram(std::string_view name, const std::function<void()>& body);
int RunProgram(const ProgramTraits& spec, const std::function<void()>& body);

// The line a program started without the suite's context prints on standard
// error when it ends: how to start it.
std::string NoContextHint(std::string_view program);

}  // namespace qx
