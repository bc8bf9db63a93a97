// The reference of the terminal hand-over benchmark: the least a hand-over
// can cost. Writes its first line, waits for a key, then starts itself
// again (a small static program, exec and nothing else).
#include <unistd.h>

int main(int, char** argv) {
  static const char kLine[] = "first line\r\n";
  if (write(STDOUT_FILENO, kLine, sizeof kLine - 1) < 0) return 1;
  char key;
  if (read(STDIN_FILENO, &key, 1) != 1) return 0;
  execv("/proc/self/exe", argv);
  return 1;
}
