// The quick start of ./qx. The launcher has already changed into the site
// and set its environment; this program decides whether the last good build
// is still current and then starts the program, or hands back to the
// launcher to build first:
//
//   qxlaunch STAMP SOURCES LAUNCHER N LAUNCHER-ARGS(N) PROGRAM PROGRAM-ARGS...
//
// STAMP is renewed by every good build (its time is the build's start);
// SOURCES lists, one a line, every file and folder of the source tree as it
// was then. The build is current when each of them is still there and none
// is newer than the stamp: an edited file is newer, and a file added,
// removed or renamed makes its folder newer. Otherwise the launcher runs
// again with QX_LAUNCHED=1, which makes it build.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <thread>
#include <vector>

namespace {

bool Newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool Current(const char* stamp, const char* sources) {
  struct stat st;
  if (::stat(stamp, &st) != 0) return false;
  const timespec built = st.st_mtim;
  // The list read whole; its lines made into names in place.
  const int fd = ::open(sources, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<char> list;
  for (char buf[1 << 16];;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    list.insert(list.end(), buf, buf + got);
  }
  ::close(fd);
  list.push_back('\n');
  std::vector<const char*> paths;
  for (char *p = list.data(), *end = p + list.size(); p < end;) {
    char* nl = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    *nl = '\0';
    if (*p) paths.push_back(p);
    p = nl + 1;
  }
  if (paths.empty()) return false;
  // The file times asked for by a few threads at once: the answers come
  // from the kernel's caches, and the asking is most of the time.
  std::atomic<bool> newer{false};
  auto check = [&](std::size_t from, std::size_t step) {
    for (std::size_t i = from; i < paths.size() && !newer; i += step) {
      struct stat s;
      if (::lstat(paths[i], &s) != 0 || Newer(s.st_mtim, built)) newer = true;
    }
  };
  constexpr std::size_t kThreads = 4;
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < kThreads; ++t) helpers.emplace_back(check, t, kThreads);
  check(0, kThreads);
  for (std::thread& t : helpers) t.join();
  return !newer;
}

[[noreturn]] void Exec(const char* path, std::vector<char*> argv) {
  argv.push_back(nullptr);
  ::execv(path, argv.data());
  std::fprintf(stderr, "qxlaunch: cannot start %s: %s\n", path, std::strerror(errno));
  std::_Exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: qxlaunch STAMP SOURCES LAUNCHER N LAUNCHER-ARGS... PROGRAM ARGS...\n");
    return 2;
  }
  const int n = std::atoi(argv[4]);
  if (n < 0 || 5 + n >= argc) {
    std::fprintf(stderr, "qxlaunch: no program after the launcher's %d arguments\n", n);
    return 2;
  }
  if (Current(argv[1], argv[2])) Exec(argv[5 + n], std::vector<char*>(argv + 5 + n, argv + argc));
  ::setenv("QX_LAUNCHED", "1", 1);
  std::vector<char*> again = {argv[3]};
  again.insert(again.end(), argv + 5, argv + 5 + n);
  Exec(argv[3], again);
}
