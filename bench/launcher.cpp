// Starting the suite through the launcher when nothing has changed, against
// starting the main menu directly, in the same run: `./qx run` of a program
// that is not installed (the up-to-date check, the site, QX0000 reading the
// settings and linking the programs, its refusal) and QX0000 --run of the
// same name in the same site.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int Run(const std::vector<std::string>& args, const std::string& site = "");

struct Site {
  Site() {
    std::string tmpl = (fs::temp_directory_path() / "qx-bench-site-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    Run({std::string(QX_BUILD_DIR) + "/bin/qxsite", "create", dir + "/site"});
  }
  ~Site() { fs::remove_all(dir); }
  std::string dir;
};

// Runs argv with stdout and stderr to /dev/null and QX_SITE/QX_BUILD set;
// returns the exit status.
int Run(const std::vector<std::string>& args, const std::string& site) {
  std::vector<std::string> env_text = {"QX_BUILD=" + std::string(QX_BUILD_DIR), "PATH=/usr/bin:/bin"};
  if (!site.empty()) env_text.push_back("QX_SITE=" + site);
  std::vector<char*> env, argv;
  for (auto& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  if (!site.empty()) posix_spawn_file_actions_addchdir_np(&fa, site.c_str());
  pid_t pid;
  int st = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), env.data()) == 0) waitpid(pid, &st, 0);
  posix_spawn_file_actions_destroy(&fa);
  return st;
}

void BM_QxRun(benchmark::State& state) {
  Site site;
  // As a user starts it: the script itself, through its first line.
  const std::vector<std::string> args = {std::string(QX_SOURCE_DIR) + "/qx", "run", "NOPROG"};
  Run(args, site.dir + "/site");  // a build, if one is due, happens here
  for (auto _ : state) Run(args, site.dir + "/site");
}
BENCHMARK(BM_QxRun)->Unit(benchmark::kMillisecond);

void BM_MenuDirect(benchmark::State& state) {
  Site site;
  const std::vector<std::string> args = {std::string(QX_BUILD_DIR) + "/bin/QX0000", "--run", "NOPROG"};
  for (auto _ : state) Run(args, site.dir + "/site");
}
BENCHMARK(BM_MenuDirect)->Unit(benchmark::kMillisecond);

}  // namespace
