/*
 * Names a terminal's context file after its process number and removes the files whose process is
 * gone. The clean-up reads the number back out of the file name, so TerminalContextPath and
 * PidOfName must agree on the prefix.
 */
#include "site/terminal_context.h"

#include <signal.h>

#include <cerrno>
#include <filesystem>

#include "platform/text.h"

namespace qx {

namespace {

constexpr std::string_view kPrefix = ".qxcontext.";

// The process number a context file's name carries, or -1.
long PidOfName(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix) return -1;
  name.remove_prefix(kPrefix.size());
  if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") name.remove_suffix(4);
  // Nine digits at most keep the sum below within a 32-bit long.
  if (name.size() > 9 || !IsDigits(name)) return -1;
  long pid = 0;
  for (char c : name) pid = pid * 10 + (c - '0');
  return pid > 0 ? pid : -1;
}

// Signal 0 delivers nothing and only tests for the process; one owned by another user gives EPERM
// and so counts as running.
bool ProcessEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string TerminalContextPath(const std::string& site_dir, long pid) {
  return (std::filesystem::path(site_dir) / (std::string(kPrefix) + std::to_string(pid))).string();
}

int RemoveContextsOfEndedTerminals(const std::string& site_dir) {
  int removed = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(site_dir, ec)) {
    const long pid = PidOfName(e.path().filename().string());
    if (pid < 0 || !ProcessEnded(pid)) continue;
    std::error_code rm;
    if (std::filesystem::remove(e.path(), rm)) ++removed;
  }
  return removed;
}

}  // namespace qx
