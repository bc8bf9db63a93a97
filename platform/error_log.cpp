/*
 * Formats local time for log lines and appends lines to the log, opening and closing it on each
 * call.
 */
#include "platform/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "platform/write_all.h"

namespace qx {

LogStamp LogStampNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[16], time[16];
  std::strftime(date, sizeof date, "%m-%d-%Y", &tm);
  std::strftime(time, sizeof time, "%H:%M:%S", &tm);
  return {date, time};
}

void AppendErrorLog(std::string_view line) {
  // O_APPEND puts each write at the file's current end, so programs sharing the log do not
  // overwrite each other.
  const int fd = ::open(kErrorLogName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string text(line);
  text += "\r\n";
  WriteAll(fd, text);
  ::close(fd);
}

}  // namespace qx
