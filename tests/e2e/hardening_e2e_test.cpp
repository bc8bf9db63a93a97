// What a user gets from the real programs when they are started wrongly:
// without a terminal, or through ./qx with a site that does not exist.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string err;
};

// Runs argv with standard input from /dev/null and standard output and error
// into pipes (no terminal anywhere), with env entries added.
Ran RunWithoutTerminal(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err_pipe[1], 2);
    close(err_pipe[0]);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(err_pipe[1]);
  Ran r;
  char buf[4096];
  for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<std::size_t>(n));
  close(err_pipe[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
  return r;
}

TEST(StartedWrongly, WithoutATerminalAProgramSaysSoInOneLine) {
  testkit::TempDir dir;
  for (const char* name : {"QX0501", "QX0406", "QX0204"}) {
    const std::string program = std::string(QX_BIN_DIR) + "/" + name;
    Ran r = RunWithoutTerminal({program}, {"QX_CONTEXT=" + (dir / "none")});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, std::string(name) + ": needs a terminal: standard input and output are not a terminal\n");
  }
}

TEST(StartedWrongly, QxWithASiteThatDoesNotExistMakesNone) {
  testkit::TempDir dir;
  const std::string missing = dir / "no-such-site";
  Ran r = RunWithoutTerminal({std::string(QX_SOURCE_DIR) + "/qx"}, {"QX_SITE=" + missing});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("there is no site at " + missing), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("qxsite create"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace qx
