/*
 * Checks how a failure becomes an error number, a log line and a screen line, and what the frame
 * does with it. The Trap tests throw from a body run by RunInFrame and follow the failure to
 * QXDELOG, the error screen, the wait for Enter and the start of QX0000. Console, launcher and
 * context are shared state to be set up before that call; on_empty supplies keys when the program
 * waits with none left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <system_error>

#include "frame/errortrap.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "frame/run_program.h"
#include "platform/headless.h"
#include "platform/qxerror.h"
#include "support/in_fresh_dir.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(ErrorLogLine, SeventyTwoColumnsThroughTheMask) {
  std::string line = ErrorLogLine("QX0501", 53, 120, "12-22-2026", "10:20:30");
  EXPECT_EQ(line, "PROG QX0501    ERROR   53  LINE    120  DATE  12-22-2026  TIME  10:20:30");
  ASSERT_EQ(line.size(), 72u);
  auto cols = [&](int from, int to) { return line.substr(from - 1, to - from + 1); };
  EXPECT_EQ(cols(6, 13), "QX0501  ");
  EXPECT_EQ(cols(23, 25), " 53");
  EXPECT_EQ(cols(34, 38), "  120");
  EXPECT_EQ(cols(47, 56), "12-22-2026");
  EXPECT_EQ(cols(65, 72), "10:20:30");
  // Long names are cut to 8; numbers fill their fields right-aligned.
  EXPECT_EQ(ErrorLogLine("ABCDEFGHIJ", 255, 99999, "01-02-2026", "23:59:59").substr(5, 33),
            "ABCDEFGH  ERROR  255  LINE  99999");
}

TEST(ErrorScreenLine, ConsoleNumberStyle) {
  EXPECT_EQ(ErrorScreenLine("QX0501", 53, 120, "12-22-2026", "10:20:30"),
            "PROG. QX0501 ERROR # 53  LINE# 120  TIME 10:20:30 DATE 12-22-2026");
  // The first place holds a minus sign or a blank and one blank follows, so 53 prints as " 53 "
  // and leaves two blanks before LINE# above.
  EXPECT_EQ(ConsoleNumber(-5), "-5 ");
  EXPECT_EQ(ConsoleNumber(0), " 0 ");
}

TEST(ErrorNumbers, ExceptionsAndSystemErrorsMapOntoTheSuitesNumbers) {
  struct Case {
    std::exception_ptr e;
    int number;
    int location;
  } cases[] = {
      {std::make_exception_ptr(QxError(27, 410)), 27, 410},
      {std::make_exception_ptr(std::bad_alloc()), 7, 0},
      {std::make_exception_ptr(std::out_of_range("x")), 9, 0},
      {std::make_exception_ptr(std::overflow_error("x")), 6, 0},
      {std::make_exception_ptr(std::invalid_argument("x")), 5, 0},
      {std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category())), 61, 0},
      {std::make_exception_ptr(std::runtime_error("x")), 51, 0},
      {std::make_exception_ptr(42), 51, 0},
  };
  // overflow_error and system_error derive from runtime_error, so ErrorOf must tell them apart
  // before it falls back to 51. That fallback also takes the thrown int 42, which is no
  // std::exception. Of these cases only QxError brings a location; the others give 0.
  for (const auto& c : cases) {
    TrappedError t = ErrorOf(c.e);
    EXPECT_EQ(t.number, c.number);
    EXPECT_EQ(t.location, c.location);
  }
  struct Errno {
    int e, number;
  } table[] = {{ENOENT, 53}, {ENOTDIR, 76}, {ENOSPC, 61}, {EACCES, 70}, {EROFS, 70},
               {EEXIST, 58}, {EMFILE, 67},  {ENOMEM, 7},  {EIO, 57}};
  for (const auto& t : table) EXPECT_EQ(ErrorFromErrno(t.e), t.number) << t.e;
}

// Runs in a fresh directory, as a program does in its site directory.
class Trap : public testkit::InFreshDir {
 protected:
  std::string Log() { return testkit::TempDir::Read((dir_ / "QXDELOG").string()); }
};

TEST_F(Trap, LogsShowsAndAfterEnterStartsTheMenu) {
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  Ctx().StartedFlag = 2;
  con.PushKeys({'x', keys::F1, keys::Esc});
  // Enter comes only after the other keys have been passed over.
  con.on_empty = [&](HeadlessConsole& c) {
    EXPECT_EQ(c.Text(1).substr(0, 38), "PROG. QX0501 ERROR # 53  LINE# 1234  T");
    EXPECT_EQ(c.Text(3).substr(0, 28), "PRESS <ENTER> TO CONTINUE...");
    EXPECT_TRUE(launcher.launches().empty());
    c.PushKey(keys::Enter);
    c.on_empty = nullptr;
  };
  EXPECT_THROW(RunInFrame("QX0501", [] { throw QxError(err::FileNotFound, 1234); }), HandOver);
  EXPECT_EQ(launcher.last().program, "QX0000");
  const std::regex line(
      "PROG QX0501    ERROR   53  LINE   1234  DATE  \\d\\d-\\d\\d-\\d{4}  TIME  \\d\\d:\\d\\d:\\d\\d\r\n");
  std::string log = Log();
  // regex_match has to cover the whole file, so a second entry or a missing CR LF fails here.
  EXPECT_TRUE(std::regex_match(log, line)) << log;
  EXPECT_EQ(con.Dump().substr(0, 1), "\n") << "the screen is cleared before the menu starts";
  EXPECT_EQ(con.beeps(), 0);
}

TEST_F(Trap, FailuresAppendAndNeverRewrite) {
  std::ofstream(dir_ / "QXDELOG", std::ios::binary) << "earlier line\r\n";
  for (const char* program : {"QX0403", "QX0500"}) {
    HeadlessConsole& con = InstallHeadless();
    TestLauncher launcher;
    Ctx().StartedFlag = 2;
    con.PushKey(keys::Enter);
    EXPECT_THROW(RunInFrame(program, [] { throw std::bad_alloc(); }), HandOver);
  }
  std::string log = Log();
  // The earlier line is 14 bytes with its CR LF; each entry is 72 columns plus CR LF, 74 bytes.
  // The second entry therefore starts at byte 88.
  ASSERT_EQ(log.size(), 14u + 2 * 74u);
  EXPECT_EQ(log.substr(0, 14), "earlier line\r\n");
  EXPECT_EQ(log.substr(14, 24), "PROG QX0403    ERROR    ");
  EXPECT_EQ(log.substr(14 + 74, 25), "PROG QX0500    ERROR    7");
}

TEST_F(Trap, AnUnwritableLogStillShowsAndGoesToTheMenu) {
  fs::create_directories(dir_ / "QXDELOG");  // cannot be opened as a file
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  Ctx().StartedFlag = 2;
  con.PushKey(keys::Enter);
  // The failed log write must not replace the error being handled: the screen still waits for the
  // Enter above and the menu still starts.
  EXPECT_THROW(RunInFrame("QX0402", [] { throw QxError(err::DiskFull, 7); }), HandOver);
  EXPECT_EQ(launcher.last().program, "QX0000");
}

TEST_F(Trap, AMenuThatCannotStartEndsTheProgramWithoutTrappingAgain) {
  HeadlessConsole& con = InstallHeadless();
  // Without a TestLauncher the start looks for a real file, and the test has to empty the context
  // itself.
  Ctx() = ProgramContext{};
  Ctx().StartedFlag = 2;
  Ctx().ProgramPath = dir_.string() + "/";  // no QX0000 here
  con.PushKey(keys::Enter);
  std::string said;
  con.on_empty = [&](HeadlessConsole& c) {
    said = c.Text(1);  // said plainly instead of a blank screen
    c.PushKey(keys::Esc);
    c.on_empty = nullptr;
  };
  // Enter leaves the error screen, then the failed start shows its message and waits until
  // on_empty sends Esc. No HandOver is thrown, so RunInFrame returns false.
  EXPECT_FALSE(RunInFrame("QX0406", [] { throw QxError(err::BadRecordNumber, 3); }));
  EXPECT_EQ(said.substr(0, 50), "The main menu QX0000 cannot be started (error 53).");
  std::string log = Log();
  // Trapping the failed menu start as well would add a second line.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  EXPECT_EQ(con.PendingKeys(), 0u);
}

}  // namespace
}  // namespace qx
