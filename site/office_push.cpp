#include "site/office_push.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace qx {

OfficePush PushToOffice(const std::string& program_path, const std::string& store, int wait_ms) {
  OfficePush result;
  const std::string program = program_path + kOfficePushProgram;
  if (::access(program.c_str(), X_OK) != 0) return result;
  // What the tool says goes to a file without a name, so that a push left
  // going in the background writes on without a reader.
  char name[] = "/tmp/qx-office-push-XXXXXX";
  const int out = ::mkstemp(name);
  if (out < 0) {
    result.outcome = OfficePush::kFailed;
    result.said = "the push could not be started";
    return result;
  }
  ::unlink(name);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setsid();  // a Ctrl+C at the terminal leaves it alone
    ::execl(program.c_str(), program.c_str(), "push", "--store", store.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  bool ended = false;
  if (pid > 0) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    while (!(ended = ::waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::pread(out, buf, sizeof buf, static_cast<off_t>(text.size()))) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  ::close(out);
  // The tool's line about this store (the last one that names it).
  const std::string prefix = "qxsync: store " + store + ": ";
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0)
      result.said = line.substr(prefix.size());
    else if (result.said.empty() && line.rfind("qxsync: ", 0) == 0)
      result.said = line.substr(8);
    at = end + 1;
  }
  if (pid < 0)
    result.outcome = OfficePush::kFailed;
  else if (!ended)
    result.outcome = OfficePush::kStillGoing;
  else if (WIFEXITED(status) && WEXITSTATUS(status) == kNoOfficeStatus)
    result.outcome = OfficePush::kNotAttached;
  else
    result.outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? OfficePush::kSent : OfficePush::kFailed;
  return result;
}

std::string OfficePushText(const OfficePush& p) {
  switch (p.outcome) {
    case OfficePush::kSent: return "The store's figures are at the head office.";
    case OfficePush::kFailed: return "The head office was not reached; the next push catches up.";
    case OfficePush::kStillGoing: return "The figures go on to the head office in the background.";
    default: return "No synchronizer is attached to this site.";
  }
}

}  // namespace qx
