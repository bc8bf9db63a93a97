// The error log QXDELOG: text lines of 72 characters, appended in the
// current directory by the error trap and by the recovery of an update unit.
#pragma once
#include <string>
#include <string_view>

namespace qx {

// Name of the error log, in the current directory.
inline constexpr const char* kErrorLogName = "QXDELOG";

// The time of a log line: date "mm-dd-yyyy", time "hh:mm:ss", local time.
struct LogStamp {
  std::string date;
  std::string time;
};
LogStamp LogStampNow();

// Appends one line and its CR LF to the error log. A log that cannot be
// written is passed over: a failing log never stops a program.
void AppendErrorLog(std::string_view line);

}  // namespace qx
