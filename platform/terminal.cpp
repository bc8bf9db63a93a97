#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/keydecode.h"
#include "platform/qxerror.h"
#include "platform/text.h"

namespace qx {

namespace {

// Enter our screen: the alternate screen, autowrap off (so that column 80 of
// row 25 never scrolls), cleared in the terminal's own colours.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[2J";
// Leave it: plain colours, cursor shown, autowrap on, the shell's screen back.
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
constexpr int kEscWaitMs = 50;  // a lone ESC is the Esc key after this long
constexpr double kTicksPerSecond = 18.2;

// What a signal handler needs to put the terminal back; only plain data, so
// that the handlers stay async-signal-safe.
struct RestoreState {
  volatile sig_atomic_t raw = 0;        // termios must be restored
  volatile sig_atomic_t on_screen = 0;  // the alternate screen must be left
  int in_fd = 0;
  int out_fd = 1;
  termios saved{};
};
RestoreState g_restore;
volatile sig_atomic_t g_resized = 0;
// The file a fatal signal removes; plain bytes for the handler.
char g_remove_on_signal[4096] = {};

void RestoreFromAnywhere() {
  if (g_restore.on_screen) {
    ssize_t ignored = write(g_restore.out_fd, kLeave, sizeof kLeave - 1);
    (void)ignored;
    g_restore.on_screen = 0;
  }
  if (g_restore.raw) {
    tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.saved);
    g_restore.raw = 0;
  }
}

// SIGINT, SIGTERM, SIGHUP and the crashes: restore, then die of the same
// signal so that the caller sees the conventional status.
void OnFatalSignal(int sig) {
  RestoreFromAnywhere();
  if (g_remove_on_signal[0]) unlink(g_remove_on_signal);
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnResize(int) { g_resized = 1; }

void InstallHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    sigaction(sig, &sa, nullptr);
  // No SA_RESTART: a resize interrupts the wait for a key, so the screen is
  // checked and repainted at once.
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, nullptr);
  std::atexit(RestoreFromAnywhere);
}

// The terminal's own modes travel to the next program as "<device>:<bytes>",
// both in hex; the device makes modes from another terminal count for nothing.
dev_t TerminalDevice(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_rdev : 0;
}

std::string EncodeModes(int fd, const termios& t) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (dev_t d = TerminalDevice(fd); d != 0; d >>= 4) out.insert(out.begin(), kHex[d & 15]);
  out += ':';
  const auto* bytes = reinterpret_cast<const unsigned char*>(&t);
  for (std::size_t i = 0; i < sizeof t; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

std::optional<termios> DecodeModes(int fd, std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 16 ||
      text.size() - colon - 1 != 2 * sizeof(termios))
    return std::nullopt;
  dev_t device = 0;
  for (char c : text.substr(0, colon)) {
    if (HexDigit(c) < 0) return std::nullopt;
    device = device << 4 | static_cast<dev_t>(HexDigit(c));
  }
  if (device != TerminalDevice(fd)) return std::nullopt;
  termios t{};
  auto* bytes = reinterpret_cast<unsigned char*>(&t);
  for (std::size_t i = 0; i < sizeof t; ++i) {
    int hi = HexDigit(text[colon + 1 + 2 * i]), lo = HexDigit(text[colon + 2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<unsigned char>(hi << 4 | lo);
  }
  return t;
}

void SleepSeconds(double s) {
  if (s <= 0) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(s);
  ts.tv_nsec = static_cast<long>((s - static_cast<double>(ts.tv_sec)) * 1e9);
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
  }
}

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, const Screen* inherited)
    : in_fd_(in_fd), out_fd_(out_fd), tty_in_(isatty(in_fd) == 1), tty_out_(isatty(out_fd) == 1) {
  if (inherited) {
    screen_ = *inherited;
    painter_.Assume(inherited->Cells());
    on_screen_ = true;
  }
  // The size found at the start is no resize: an inherited picture stays.
  winsize ws{};
  if (tty_out_ && ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols_ = ws.ws_col;
    rows_ = ws.ws_row;
  }
  InstallHandlersOnce();
  Activate();
}

TerminalConsole::~TerminalConsole() {
  if (active_ || on_screen_) Restore(false);
}

void TerminalConsole::Activate() {
  // After a hand-over the terminal is still raw from the previous program;
  // its own modes came along in the environment. They are taken once, and
  // not handed to anything this program starts.
  std::optional<termios> handed;
  if (const char* modes = std::getenv(kTerminalModesEnv)) {
    if (tty_in_) handed = DecodeModes(in_fd_, modes);
    unsetenv(kTerminalModesEnv);
  }
  if (tty_in_) {
    termios saved{};
    bool known = true;
    if (handed) saved = *handed;
    else if (g_restore.raw) saved = g_restore.saved;  // still raw: a hand-over that did not happen
    else known = tcgetattr(in_fd_, &saved) == 0;
    if (known) {
      erase_ = saved.c_cc[VERASE];
      termios raw = saved;
      // Keys arrive one by one, unechoed and untranslated. ISIG stays on so
      // that ^C still ends the program (the handler restores the terminal);
      // ^Z and ^S/^Q are plain Ctrl+letters here.
      raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
      raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      raw.c_cflag |= CS8;
      raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      raw.c_cc[VSUSP] = _POSIX_VDISABLE;
      g_restore.in_fd = in_fd_;
      g_restore.saved = saved;
      g_restore.raw = 1;
      tcsetattr(in_fd_, TCSANOW, &raw);  // TCSANOW: keys typed already stay queued
    }
  }
  g_restore.out_fd = out_fd_;
  active_ = true;
  if (!on_screen_) {
    Send(kEnter);
    painter_.Invalidate();
    on_screen_ = true;
  } else {
    Send("\x1b[?7l");
  }
  g_restore.on_screen = 1;
}

void TerminalConsole::Restore(bool handing_over) {
  if (on_screen_) {
    if (handing_over) {
      Send("\x1b[?7h");
    } else {
      Send(kLeave);
      // A program that cleared the screen and ended leaves the terminal
      // cleared too, not showing what was there before it started.
      const auto& cells = screen_.Cells();
      if (std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.ch == ' ' || c.ch == 0; }))
        Send("\x1b[H\x1b[2J");
      on_screen_ = false;
    }
  }
  if (handing_over) {
    // The keyboard stays raw across the exec, so that keys typed while the
    // next program loads wait in the queue for it instead of being echoed
    // onto the picture; the next program restores these modes at its end
    // (and a signal before the exec restores them here).
    if (tty_in_ && g_restore.raw) setenv(kTerminalModesEnv, EncodeModes(in_fd_, g_restore.saved).c_str(), 1);
  } else {
    if (tty_in_ && g_restore.raw) tcsetattr(in_fd_, TCSANOW, &g_restore.saved);
    g_restore.raw = 0;
    unsetenv(kTerminalModesEnv);
  }
  // After a hand-over the picture stays for the next program; if this one
  // exits instead (the start failed), the exit handler leaves it.
  g_restore.on_screen = on_screen_ ? 1 : 0;
  active_ = false;
}

void TerminalConsole::Suspend(bool handing_over) { Restore(handing_over); }

void TerminalConsole::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(out_fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{out_fd_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      break;  // the terminal is gone; nothing sensible is left to do
    }
  }
  bytes_written_ += done;
}

void TerminalConsole::CheckSize(std::string& out) {
  if (!tty_out_) return;
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
  int cols = ws.ws_col, rows = ws.ws_row;
  bool changed = cols != cols_ || rows != rows_;
  cols_ = cols;
  rows_ = rows;
  bool small = cols < Screen::kCols || rows < Screen::kRows;
  if (small) {
    if (!too_small_ || changed) {
      // Autowrap on for the message, so that it wraps on a narrow terminal.
      out += "\x1b[0m\x1b[2J\x1b[H\x1b[?7h" + SmallTerminalMessage(cols, rows) + "\x1b[?7l";
      painter_.Invalidate();
    }
    too_small_ = true;
    return;
  }
  if (too_small_ || changed) {
    // A resize may leave anything on the terminal: draw everything again.
    out += "\x1b[0m\x1b[2J";
    painter_.Invalidate();
  }
  too_small_ = false;
}

void TerminalConsole::Flush() {
  if (!active_) Activate();
  g_resized = 0;
  std::string out;
  CheckSize(out);
  if (!too_small_) out += painter_.Paint(screen_);
  if (out.empty()) return;
  in_tones_ = false;
  Send(out);  // one write for the whole change
}

Key TerminalConsole::ReadKey(bool wait) {
  Flush();
  in_tones_ = false;
  for (;;) {
    if (g_resized) Flush();
    if (!input_.empty()) {
      DecodedKey d = DecodeKey(input_, true, erase_);
      if (d.used == 0) {
        // The start of a sequence: the rest follows at once, or it was a
        // key of its own (the Esc key).
        pollfd p{in_fd_, POLLIN, 0};
        int r = poll(&p, 1, kEscWaitMs);
        if (r > 0) {
          char buf[64];
          ssize_t n = read(in_fd_, buf, sizeof buf);
          if (n > 0) {
            input_.append(buf, static_cast<std::size_t>(n));
            continue;
          }
        } else if (r < 0 && errno == EINTR) {
          continue;
        }
        d = DecodeKey(input_, false, erase_);
      }
      input_.erase(0, d.used);
      // While the size message shows, keys would act unseen: drop them.
      if (d.key != keys::None && !too_small_) return d.key;
      continue;
    }
    pollfd p{in_fd_, POLLIN, 0};
    int r = poll(&p, 1, 0);
    if (r == 0 && wait) {
      // Nothing typed yet: time to spare before the wait.
      PrepareExceptions();
      r = poll(&p, 1, -1);
    }
    if (r == 0) return keys::None;
    if (r < 0) {
      if (errno == EINTR) continue;
      std::exit(128 + SIGHUP);
    }
    char buf[256];
    ssize_t n = read(in_fd_, buf, sizeof buf);
    if (n > 0) {
      input_.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    } else {
      // The terminal hung up: end as on SIGHUP, the terminal put back.
      std::exit(128 + SIGHUP);
    }
  }
}

void TerminalConsole::Beep() {
  Flush();
  Send("\a");
  in_tones_ = false;
}

void TerminalConsole::Tone(int hz, double ticks) {
  Flush();
  // The terminal has one sound, the bell: it rings once for a run of tones;
  // each tone still takes its time so that what follows keeps its rhythm.
  bool audible = hz >= 37 && hz <= 32767;
  if (audible && !in_tones_) Send("\a");
  in_tones_ = true;
  SleepSeconds(ticks / kTicksPerSecond);
}

std::unique_ptr<Console> OpenTerminalConsole(const Screen* inherited) {
  return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, inherited);
}

bool StdioIsTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

void RemoveFileOnSignal(const std::string& path) {
  // The first byte goes in last, so a signal meanwhile sees no path or the
  // whole one; too long a path is not cut to another file's name.
  g_remove_on_signal[0] = '\0';
  if (path.empty() || path.size() >= sizeof g_remove_on_signal) return;
  path.copy(g_remove_on_signal + 1, path.size() - 1, 1);
  g_remove_on_signal[path.size()] = '\0';
  g_remove_on_signal[0] = path[0];
}

}  // namespace qx
