#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/vt_screen.h"

namespace qx {

using testkit::VtScreen;

namespace {

constexpr char kEnterAlternate[] = "\x1b[?1049h";
constexpr char kLeaveAlternate[] = "\x1b[?1049l";

// A pseudo terminal: the console works on the slave side, the test plays the
// terminal on the master side.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }
  // Everything the console has sent so far (the pty passes it on a moment
  // later, so read until it has been quiet for a while).
  std::string Drain() {
    std::string out;
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, 50) > 0) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  // Waits until typed bytes have reached the console's side.
  void WaitTyped() {
    pollfd p{slave_, POLLIN, 0};
    poll(&p, 1, 5000);
  }
  void Type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  tcflag_t LocalFlags() {
    termios t{};
    tcgetattr(slave_, &t);
    return t.c_lflag;
  }
  int master_ = -1, slave_ = -1;
};

bool Has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

}  // namespace

TEST_F(Pty, TakesTheTerminalAndGivesItBack) {
  {
    TerminalConsole con(slave_, slave_, nullptr);
    EXPECT_EQ(LocalFlags() & (ECHO | ICANON), 0u);
    EXPECT_NE(LocalFlags() & ISIG, 0u);  // ^C still ends the program
    con.screen().Color(15, 1);
    con.screen().PrintAt(2, 3, "\xda\xc4\xbf Box");
    con.Flush();
    std::string out = Drain();
    EXPECT_TRUE(Has(out, kEnterAlternate));
    VtScreen vt;
    vt.Feed(out);
    EXPECT_EQ(vt.RowText(2).substr(0, 15), "  ┌─┐ Box");
    EXPECT_EQ(vt.At(2, 3).fg, 15);
    EXPECT_EQ(vt.At(2, 3).bg, 1);
  }
  EXPECT_NE(LocalFlags() & (ECHO | ICANON), 0u);
  EXPECT_TRUE(Has(Drain(), kLeaveAlternate));
}

TEST_F(Pty, BackspaceIsTheTerminalsEraseKey) {
  for (unsigned char erase : {127, 8}) {
    termios t{};
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    t.c_cc[VERASE] = erase;
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &t), 0);
    {
      TerminalConsole con(slave_, slave_, nullptr);
      Type(erase == 127 ? "\x7f\x08" : "\x08\x7f");
      EXPECT_EQ(con.ReadKey(true), keys::Backspace) << int(erase);
      EXPECT_EQ(con.ReadKey(true), 127) << int(erase);  // Ctrl+Backspace
    }
    Drain();
  }
}

TEST_F(Pty, KeysArriveDecodedAndALoneEscIsEsc) {
  TerminalConsole con(slave_, slave_, nullptr);
  EXPECT_EQ(con.ReadKey(false), keys::None);
  Type("\x1bOPa\x7f\r\xc3\xa9");
  EXPECT_EQ(con.ReadKey(true), keys::F1);
  EXPECT_EQ(con.ReadKey(true), 'a');
  EXPECT_EQ(con.ReadKey(true), keys::Backspace);
  EXPECT_EQ(con.ReadKey(true), keys::Enter);
  EXPECT_EQ(con.ReadKey(true), 0x82);  // é
  Type("\x1b");
  EXPECT_EQ(con.ReadKey(true), keys::Esc);
  Type("\x1b[6~");
  WaitTyped();
  EXPECT_EQ(con.ReadKey(false), keys::PgDn);
  EXPECT_EQ(con.ReadKey(false), keys::None);
}

// A program that hands the terminal over: in a child, which then ends as an
// exec would end it (no destructors, no exit handlers). Returns the modes it
// leaves for the next program in the environment.
std::string HandOverFrom(int fd, Screen* left = nullptr) {
  int p[2];
  if (pipe(p) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(p[0]);
    TerminalConsole first(fd, fd, nullptr);
    first.screen().PrintAt(1, 1, "MENU");
    first.screen().Locate(5, 7);
    first.Flush();
    first.Suspend(true);
    const char* modes = std::getenv(kTerminalModesEnv);
    std::string out = modes ? modes : "";
    ssize_t n = write(p[1], out.data(), out.size());
    _exit(n == ssize_t(out.size()) ? 0 : 1);
  }
  close(p[1]);
  std::string modes;
  char buf[512];
  for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) modes.append(buf, static_cast<std::size_t>(n));
  close(p[0]);
  waitpid(pid, nullptr, 0);
  if (left) {
    left->PrintAt(1, 1, "MENU");
    left->Locate(5, 7);
  }
  return modes;
}

TEST_F(Pty, HandOverKeepsThePictureAndTheKeyboardRawForTheNextProgram) {
  termios own{};
  tcgetattr(slave_, &own);
  Screen left;
  std::string modes = HandOverFrom(slave_, &left);
  // Keys typed now wait unechoed for the next program.
  EXPECT_EQ(LocalFlags() & (ECHO | ICANON), 0u);
  ASSERT_FALSE(modes.empty());
  std::string out = Drain();
  EXPECT_TRUE(Has(out, "MENU"));
  EXPECT_FALSE(Has(out, kLeaveAlternate));
  Type("k");
  Resize(120, 40);  // a larger terminal is no reason to draw again
  setenv(kTerminalModesEnv, modes.c_str(), 1);  // as the exec passes it on
  TerminalConsole next(slave_, slave_, &left);
  EXPECT_EQ(std::getenv(kTerminalModesEnv), nullptr) << "handed on to what this program starts";
  EXPECT_EQ(next.screen().RowText(1).substr(0, 4), "MENU");
  EXPECT_EQ(next.screen().Row(), 5);
  next.Flush();
  out = Drain();
  EXPECT_FALSE(Has(out, kEnterAlternate));
  EXPECT_FALSE(Has(out, "\x1b[2J"));
  EXPECT_FALSE(Has(out, "MENU"));
  EXPECT_FALSE(Has(out, "k"));
  EXPECT_EQ(next.ReadKey(true), 'k');
  next.Suspend(false);
  EXPECT_TRUE(Has(Drain(), kLeaveAlternate));
  EXPECT_EQ(LocalFlags(), own.c_lflag);
}

// Modes in the environment that do not belong to this terminal (a hand-over
// on another one, a garbled value) are not taken: the terminal keeps its own.
TEST_F(Pty, ModesOfAnotherTerminalAreNotTaken) {
  int other_master = -1, other_slave = -1;
  ASSERT_EQ(openpty(&other_master, &other_slave, nullptr, nullptr, nullptr), 0);
  termios foreign{};
  tcgetattr(other_slave, &foreign);
  foreign.c_lflag ^= TOSTOP | ECHOE;
  tcsetattr(other_slave, TCSANOW, &foreign);
  std::string other = HandOverFrom(other_slave);
  close(other_master);
  close(other_slave);
  ASSERT_FALSE(other.empty());
  tcflag_t own = LocalFlags();
  for (const std::string& modes : {other, std::string("12:34"), std::string(":")}) {
    setenv(kTerminalModesEnv, modes.c_str(), 1);
    {
      TerminalConsole con(slave_, slave_, nullptr);
      EXPECT_EQ(std::getenv(kTerminalModesEnv), nullptr);
    }
    EXPECT_EQ(LocalFlags(), own) << modes;
    Drain();
  }
}

TEST_F(Pty, SmallTerminalGetsAMessageAndTheScreenComesBackWhenLarger) {
  Resize(60, 20);
  TerminalConsole con(slave_, slave_, nullptr);
  con.screen().PrintAt(25, 1, "BOTTOM LINE");
  con.Flush();
  std::string out = Drain();
  EXPECT_FALSE(Has(out, "BOTTOM"));
  {
    // The message is broken between words to the terminal's width.
    VtScreen small(60, 20);
    small.Feed(out);
    EXPECT_EQ(small.RowText(1).substr(0, 60), "The suite needs a terminal of at least 80 columns and 25    ");
    EXPECT_EQ(small.RowText(2).substr(0, 60), "rows; this one has 60 x 20. Please enlarge the window.      ");
  }
  Resize(100, 30);
  con.Flush();
  out = Drain();
  VtScreen vt(100, 30);
  vt.Feed(out);
  EXPECT_EQ(vt.RowText(25).substr(0, 11), "BOTTOM LINE");
  EXPECT_EQ(vt.RowText(1).substr(0, 10), "          ");  // the message is gone
}

TEST_F(Pty, ToneRingsOnceForARunAndBeepRings) {
  TerminalConsole con(slave_, slave_, nullptr);
  con.Flush();
  Drain();
  for (int hz : {500, 700, 900}) con.Tone(hz, 0.0);
  VtScreen vt;
  vt.Feed(Drain());
  EXPECT_EQ(vt.Bells(), 1);
  con.Beep();
  vt.Feed(Drain());
  EXPECT_EQ(vt.Bells(), 2);
}

// Signals and crashes: in a child the console takes the pty and dies; the
// terminal must be back in its own mode and off the alternate screen, and the
// child must die of the same signal.
TEST_F(Pty, SignalsAndCrashesRestoreTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
    Drain();
    pid_t pid = fork();
    if (pid == 0) {
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      TerminalConsole con(slave_, slave_, nullptr);
      con.screen().PrintAt(1, 1, "RUNNING");
      con.Flush();
      if (sig == SIGSEGV) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
      }
      raise(sig);
      _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_NE(LocalFlags() & (ECHO | ICANON), 0u) << "signal " << sig;
    std::string out = Drain();
    EXPECT_TRUE(Has(out, "RUNNING"));
    EXPECT_TRUE(Has(out, kLeaveAlternate)) << "signal " << sig;
  }
}

}  // namespace qx
