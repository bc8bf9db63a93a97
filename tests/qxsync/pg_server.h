// A throwaway PostgreSQL cluster for a test: made with initdb in a fresh
// temporary directory, listening on a Unix socket in that directory only
// (no network), run by an unprivileged user (the server refuses root: a
// test run as root runs it as "nobody"), stopped and removed at the end.
// The binaries are those of the system's server package
// (/usr/lib/postgresql/<version>/bin); without them available() is false
// and why() says so, for GTEST_SKIP.
#pragma once
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace qx::testkit {

class PgServer {
 public:
  static constexpr const char* kAdmin = "qxadmin";

  PgServer() {
    bin_ = FindBinaries();
    if (bin_.empty()) {
      why_ = "no PostgreSQL server binaries (/usr/lib/postgresql/*/bin/initdb): install the postgresql package";
      return;
    }
    dir_ = FreshDir("qxpg-").string();
    if (::getuid() == 0) {
      const passwd* pw = ::getpwnam("nobody");
      if (!pw) {
        why_ = "running as root and there is no user nobody to run the server";
        return;
      }
      owner_ = "nobody";
      if (::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        why_ = "cannot hand the server's directory to nobody";
        return;
      }
    }
    ::chmod(dir_.c_str(), 0755);
    if (Run({bin_ + "/initdb", "-D", dir_ + "/data", "-U", kAdmin, "--auth=trust", "-E", "UTF8",
             "--no-locale", "--no-sync"}) != 0) {
      why_ = "initdb failed (see " + dir_ + "/server.log)";
      return;
    }
    StartWatchdog();
    if (!Start()) {
      why_ = "the server did not start (see " + dir_ + "/server.log)";
      return;
    }
    ok_ = true;
  }
  ~PgServer() {
    if (running_) Stop("immediate");
    std::error_code ec;
    if (!dir_.empty() && ok_) std::filesystem::remove_all(dir_, ec);
    if (watch_fd_ >= 0) ::close(watch_fd_);
  }
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  bool available() const { return ok_; }
  const std::string& why() const { return why_; }
  const std::string& dir() const { return dir_; }
  const std::string& bin() const { return bin_; }  // the server package's programs

  // A libpq connection string for a role of the cluster.
  std::string Conninfo(const std::string& user = kAdmin) const {
    return "host=" + dir_ + " dbname=postgres user=" + user;
  }

  // mode: smart, fast or immediate (pg_ctl's).
  bool Stop(const char* mode = "fast") {
    running_ = false;
    return Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", mode, "-w", "stop"}) == 0;
  }
  bool Start() {
    running_ = Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-l", dir_ + "/server.log", "-w", "-t", "30", "-o",
                    "-c listen_addresses= -c unix_socket_directories=" + dir_ +
                        " -c fsync=off -c full_page_writes=off -c max_connections=100",
                    "start"}) == 0;
    return running_;
  }

 private:
  static std::string FindBinaries() {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
      if (std::filesystem::exists(e.path() / "bin" / "initdb")) found.push_back((e.path() / "bin").string());
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found.empty() ? "" : found.back();
  }

  // A test that dies (a crash, a time-out's kill) must not leave a server
  // behind on the machine: a watchdog waits for the test's end of a pipe to
  // close and then stops the server dead and removes its directory. The
  // watchdog is no child of the test but an orphan in a session of its own
  // (a child forks it and ends), for a time-out kills the test with all its
  // children, and an interrupt at the terminal its whole process group.
  void StartWatchdog() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[1]);
      ::setsid();
      if (::fork() != 0) ::_exit(0);
      char c;
      while (::read(fds[0], &c, 1) != 0) {
      }
      if (std::filesystem::exists(dir_ + "/data/postmaster.pid"))
        Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"});
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
      ::_exit(0);
    }
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    watch_fd_ = child > 0 ? fds[1] : -1;
    if (child <= 0) ::close(fds[1]);
  }

  // Runs a server program as the server's user, its output into the log.
  int Run(std::vector<std::string> argv) {
    if (!owner_.empty()) argv.insert(argv.begin(), {"runuser", "-u", owner_, "--"});
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int log = ::open((dir_ + "/tool.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
      if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
      }
      const int null = ::open("/dev/null", O_RDONLY);
      if (null >= 0) ::dup2(null, 0);
      ::chdir(dir_.c_str());
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string bin_, dir_, owner_, why_;
  bool ok_ = false, running_ = false;
  int watch_fd_ = -1;
};

}  // namespace qx::testkit
