// The tests' throwaway server goes with its test however the test ends: a
// test killed together with all its children (as a time-out kills it)
// leaves no server running and no directory behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "qxsync/pg_server.h"

namespace qx {
namespace {

// The processes descending from `pid`, children before their parents' turn.
std::vector<pid_t> Descendants(pid_t pid) {
  std::vector<std::pair<pid_t, pid_t>> all;  // pid, parent
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2)
      all.emplace_back(std::stoi(name), parent);
  }
  std::vector<pid_t> out;
  for (const auto& [p, parent] : all)
    if (parent == pid) {
      for (pid_t d : Descendants(p)) out.push_back(d);
      out.push_back(p);
    }
  return out;
}

TEST(QxsyncServer, TestKilledWithAllItsChildrenLeavesNoServerBehind) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t test = ::fork();
  if (test == 0) {
    ::close(fds[0]);
    auto* server = new testkit::PgServer;  // never ended: the test dies with it
    const std::string dir = (server->available() ? server->dir() : "") + "\n";
    (void)!::write(fds[1], dir.data(), dir.size());
    ::close(fds[1]);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  std::string dir;
  char buf[512];
  // Up to the line's end: the server's own children hold the pipe open too.
  for (ssize_t n; dir.find('\n') == std::string::npos && (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    dir.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  if (!dir.empty()) dir.pop_back();
  if (dir.empty()) {
    ::kill(test, SIGKILL);
    ::waitpid(test, nullptr, 0);
    GTEST_SKIP() << "no server for the tests";
  }
  ASSERT_TRUE(std::filesystem::exists(dir + "/data/postmaster.pid"));
  for (pid_t p : Descendants(test)) ::kill(p, SIGKILL);
  ::kill(test, SIGKILL);
  ::waitpid(test, nullptr, 0);

  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = !std::filesystem::exists(dir);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(gone) << dir << " is still there";
  if (!gone) {
    // Not left on the machine even so.
    (void)!std::system(("for b in /usr/lib/postgresql/*/bin; do " + (::getuid() == 0 ? "runuser -u nobody -- " : std::string()) +
                        "$b/pg_ctl -D " + dir + "/data -m immediate -w stop >/dev/null 2>&1 && break; done; rm -rf " + dir)
                           .c_str());
  }
}

}  // namespace
}  // namespace qx
