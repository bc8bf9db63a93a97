#include "platform/printer.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/qxerror.h"
#include "support/temp_dir.h"

namespace qx {

using testkit::TempDir;

namespace {

int ErrorOf(Printer& p, std::string_view text) {
  try {
    p.Write(text);
  } catch (const QxError& e) {
    return e.number();
  }
  return 0;
}

// A printer whose sending fails on demand, to watch the line buffer.
class FlakyPrinter : public Printer {
 public:
  ~FlakyPrinter() override { CloseQuietly(); }
  bool failing = false;
  std::string paper;

 protected:
  void Open() override {}
  void Send(std::string_view bytes) override {
    if (failing) throw QxError(err::OutOfPaper, __LINE__);
    paper.append(bytes);
  }
  void Finish() override {}
};

}  // namespace

TEST(Printer, SpoolFileIsAppendedInUtf8WithControlCodesAsGiven) {
  TempDir dir;
  std::string spool = dir / "QXPRINT.TXT";
  TempDir::Write(spool, "old\n");
  auto p = OpenPrinter("", spool);
  p->Write("\x1b" "E");            // printer codes, no line end: held back
  p->Write("CAF\x90 \xc9\xcd\xbb");  // CAFÉ ╔═╗
  EXPECT_EQ(TempDir::Read(spool), "old\n");
  p->Write("\r\n");
  EXPECT_EQ(TempDir::Read(spool), "old\n\x1b" "ECAFÉ ╔═╗\r\n");
  p->Write("\f");
  p->Write("tail");
  p->Close();
  EXPECT_EQ(TempDir::Read(spool), "old\n\x1b" "ECAFÉ ╔═╗\r\n\ftail");
  // Writing after Close opens the file again and appends.
  p->Write("more\n");
  p->Close();
  EXPECT_EQ(TempDir::Read(spool), "old\n\x1b" "ECAFÉ ╔═╗\r\n\ftailmore\n");
}

TEST(Printer, CommandGetsTheTextThroughAPipeWithoutAShell) {
  TempDir dir;
  std::string out = dir / "out.txt";
  auto p = OpenPrinter("  |dd   of=" + out + " status=none ");
  p->Write("LINE 1\r\n");
  p->Write("\xfb done\f");
  p->Close();
  EXPECT_EQ(TempDir::Read(out), "LINE 1\r\n√ done\f");

  // Shell syntax is no syntax here: the words go to dd, which refuses them.
  std::string marker = dir / "marker";
  auto q = OpenPrinter("|dd of=" + out + " status=none ; touch " + marker);
  try {
    q->Write("x\n");  // dd may have refused its words already: a broken pipe
    q->Close();
    ADD_FAILURE() << "a failed command must be reported";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), err::DeviceFault);
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(Printer, FailuresRaiseThePrinterErrors) {
  struct Case {
    int errno_value, number;
  };
  const Case cases[] = {{EAGAIN, 24}, {ETIMEDOUT, 24}, {ENOSPC, 27}, {EDQUOT, 27},
                        {EPIPE, 25},  {EIO, 25},       {ENOENT, 25}, {EACCES, 25}};
  for (auto c : cases) EXPECT_EQ(PrinterErrorFromErrno(c.errno_value), c.number) << c.errno_value;

  TempDir dir;
  auto missing_dir = OpenPrinter(dir / "no/such/dir/spool.txt");
  EXPECT_EQ(ErrorOf(*missing_dir, "x"), err::DeviceFault);
  auto full = OpenPrinter("/dev/full");
  EXPECT_EQ(ErrorOf(*full, "line\r\n"), err::OutOfPaper);
  auto no_command = OpenPrinter("|qx-no-such-print-command");
  EXPECT_EQ(ErrorOf(*no_command, "x"), err::DeviceFault);
  auto empty_command = OpenPrinter("|  ");
  EXPECT_EQ(ErrorOf(*empty_command, "x"), err::DeviceFault);

  // A command that goes away: the next lines fail with 25, the program lives on.
  auto gone = OpenPrinter("|true");
  int error = 0;
  for (int i = 0; i < 2000 && error == 0; ++i) {
    error = ErrorOf(*gone, "a line\n");
    usleep(1000);
  }
  EXPECT_EQ(error, err::DeviceFault);
}

// The printer-not-ready screen shows the error's text: it names the
// destination and says what is wrong.
TEST(Printer, AFailureNamesTheDestination) {
  TempDir dir;
  const std::string missing = dir / "no/such/dir/spool.txt";
  struct Case {
    std::string destination, text;
  };
  const Case cases[] = {
      {missing, "file " + missing + ": No such file or directory"},
      {"/dev/full", "file /dev/full: No space left on device"},
      {"|qx-no-such-print-command -d x", "command qx-no-such-print-command -d x: cannot start qx-no-such-print-command"},
  };
  for (const Case& c : cases) {
    auto p = OpenPrinter(c.destination);
    try {
      p->Write("line\r\n");
      ADD_FAILURE() << c.destination << " printed";
    } catch (const QxError& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
}

TEST(Printer, AFailedWritePrintsNothingOfItsLine) {
  FlakyPrinter p;
  p.Write("AB");
  p.failing = true;
  EXPECT_THROW(p.Write("C\r\nD"), QxError);
  EXPECT_THROW(p.Write("C\r\nD"), QxError);
  p.failing = false;
  p.Write("C\r\nD");  // the statement run again after the not-ready screen
  p.Write("\r\n");
  // Nothing held back before it: the failed line keeps nothing either.
  p.failing = true;
  EXPECT_THROW(p.Write("E\r\nF"), QxError);
  p.failing = false;
  p.Write("E\r\nF");
  p.Write("\r\n");
  p.Close();
  EXPECT_EQ(p.paper, "ABC\r\nD\r\nE\r\nF\r\n");
}

TEST(Printer, SpoolFileKeepsNoPartOfAFailedLine) {
  TempDir dir;
  std::string spool = dir / "spool.txt";
  TempDir::Write(spool, "0123456789\n");
  // In a child: the file may grow by 4 bytes only, so the line is cut short
  // by the system; the printer must take the part back.
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{15, 15};
    setrlimit(RLIMIT_FSIZE, &lim);
    auto p = OpenPrinter(spool);
    int error = ErrorOf(*p, "a long line\r\n");
    _exit(error == err::DeviceFault ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDir::Read(spool), "0123456789\n");
}

}  // namespace qx
