// Program start: find a program file by its plain name and replace the
// running process with it. The context travels separately (frame/frame.h).
#pragma once
#include <string>
#include <string_view>

namespace qx {

// A plain program name: not empty, no path separator, no "..", no control
// characters. Names come from context fields that a file can hold, so nothing
// else may reach the file system.
bool IsPlainProgramName(std::string_view name);

// The executable `program_path` + name, the name matched without regard to
// letter case ("qx0000" finds QX0000; an exact match wins). program_path is a
// directory prefix with its final separator; empty means the current
// directory. Throws QxError(53) for a name that is not plain or names no
// executable file.
std::string ResolveProgram(std::string_view program_path, std::string_view name);
// Whether ResolveProgram finds the program.
bool IsProgramInstalled(std::string_view program_path, std::string_view name);

// Replaces the process with the program at path (execv, never a shell); the
// environment passes unchanged. Returns only by throwing QxError when the
// exec fails.
[[noreturn]] void ExecProgram(const std::string& path);

}  // namespace qx
