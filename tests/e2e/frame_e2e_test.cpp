#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/context_file.h"
#include "frame/frame.h"
#include "frame/run_program.h"
#include "support/pty_run.h"
#include "support/temp_dir.h"
#include "support/vt_screen.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::RunInPty;

std::string Slurp(const fs::path& p) { return testkit::TempDir::Read(p.string()); }

// A site directory to run in and a program directory holding the probe under
// the menu's name, so that hand-overs to QX0000 run the probe again.
class RealPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testkit::FreshDir("qx-e2e-");
    fs::create_directories(root_ / "site");
    fs::create_directories(root_ / "prog");
    fs::create_symlink(QX_PROBE, root_ / "prog" / "QX0000");
    site_ = (root_ / "site").string();
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string WriteContext(const std::string& operation, const std::string& printer = "") {
    ProgramContext ctx;
    ctx.StartedFlag = 2;
    ctx.ProgramPath = (root_ / "prog").string() + "/";
    ctx.Operation = operation;
    ctx.StoreNumber = std::string("\xFB=\\\r\n\x00" "7\x00", 8);
    ctx.TextFg = 7;
    ctx.TextBg = 1;
    ctx.PrinterDest = printer;
    ctx.ExitKey = KeyText(keys::F1);
    std::string path = (root_ / "context").string();
    WriteContextFile(path, ctx, nullptr);
    return path;
  }
  fs::path root_;
  std::string site_;
};

TEST_F(RealPrograms, WithoutAContextTheScreenIsClearedAndNoFileIsMade) {
  std::vector<std::string> programs = {QX_PROBE};
  for (const auto& name : {"QX0501", "QX0403", "QX0402", "QX0500", "QX0404", "QX0502", "QX0405", "QX0406", "ACCTS"})
    if (fs::exists(fs::path(QX_BIN_DIR) / name)) programs.push_back((fs::path(QX_BIN_DIR) / name).string());
  std::ofstream(root_ / "garbled") << "QXCONTEXT 1\nStartedFlag=2\n";  // no End: not a context
  for (const auto& program : programs) {
    for (const std::string& env : {std::string("QX_CONTEXT"), "QX_CONTEXT=" + (root_ / "none").string(),
                                   "QX_CONTEXT=" + (root_ / "garbled").string()}) {
      auto run = RunInPty(program, site_, {env});
      EXPECT_EQ(run.status, 1) << "a script can tell: " << program << " " << env;
      testkit::VtScreen vt;
      vt.Feed("\x1b[Hleft on the screen by the shell\r\n$ ");
      vt.Feed(run.output);
      // The screen is cleared; then one line says how the program is started.
      std::string hint = NoContextHint(program == QX_PROBE ? "QXPROBE" : fs::path(program).filename().string());
      ASSERT_LE(hint.size(), 80u);
      hint.resize(80, ' ');
      EXPECT_EQ(vt.RowText(1), hint) << program;
      for (int row = 2; row <= 25; ++row) EXPECT_EQ(vt.RowText(row), std::string(80, ' ')) << program << row;
      EXPECT_TRUE(fs::is_empty(site_)) << program << " " << env;
      EXPECT_FALSE(fs::exists(root_ / "none"));
    }
  }
}

// Mode 1 names the template in the context: without one QX0501 and QX0502
// were started wrongly. They end at once with status 1 and say why; no file
// is made and no program follows.
TEST_F(RealPrograms, ModeOneWithoutATemplateNameEndsWithTheReason) {
  for (const char* name : {"QX0501", "QX0502"}) {
    SCOPED_TRACE(name);
    ProgramContext ctx;
    ctx.StartedFlag = 2;
    ctx.CallerMode = 1;
    ctx.ProgramPath = (root_ / "prog").string() + "/";
    ctx.DataPath = site_ + "/";
    ctx.StoreNumber = "001";
    const std::string path = (root_ / "context").string();
    WriteContextFile(path, ctx, nullptr);
    auto run = RunInPty((fs::path(QX_BIN_DIR) / name).string(), site_, {"QX_CONTEXT=" + path});
    EXPECT_EQ(run.status, 1);
    testkit::VtScreen vt;
    vt.Feed(run.output);
    const std::string reason = std::string(name) + ": " + NoTemplateNameReason(name);
    ASSERT_LE(reason.size(), 80u);
    EXPECT_EQ(vt.RowText(1).substr(0, reason.size()), reason);
    EXPECT_TRUE(fs::is_empty(site_));
    EXPECT_FALSE(fs::exists(site_ + "/probe.out")) << "the menu did not start";
  }
}

TEST_F(RealPrograms, ExitToMenuHandsTheContextAndTheScreenToTheNextProgram) {
  std::string ctx = WriteContext("EXIT");
  auto run = RunInPty(QX_PROBE, site_, {"QX_CONTEXT=" + ctx});
  EXPECT_EQ(run.status, 0);
  std::string out = Slurp(root_ / "site" / "probe.out");
  EXPECT_EQ(out, "StoreNumber=\\xFB=\\\\\\x0D\\x0A\\x007\\x00\nTextFg=7\n");
  // The menu started with the cells the program left: the box on row 25.
  HandOverState handed = ReadContextFile(ctx);
  ASSERT_TRUE(handed.screen);
  EXPECT_EQ(handed.screen->RowText(25).substr(0, 10), "\xB3\x11-WAIT-\x10\xB3");
  EXPECT_EQ(handed.screen->AttrAt(25, 1), AttrOf(15, 1));
  EXPECT_EQ(handed.screen->AttrAt(25, 2), AttrOf(31, 1));
  EXPECT_NE(run.output.find("◄-WAIT-►"), std::string::npos);
}

// A disk with no room for the context file (a file size limit below its
// size stands in for it): after the error screen the menu still starts, with
// the context, instead of the suite ending on a blank screen.
TEST_F(RealPrograms, ADiskWithNoRoomForTheContextStillReachesTheMenu) {
  std::string ctx = WriteContext("ERROR");
  // 2 KiB in 512-byte blocks (4 KiB where the shell counts in KiB): room for
  // the error log and probe.out, not for a context file with its screen.
  const std::string limited = "trap '' XFSZ; ulimit -f 4; exec " + std::string(QX_PROBE);
  auto run = RunInPty("/bin/sh", site_, {"QX_CONTEXT=" + ctx}, {{"PRESS <ENTER> TO CONTINUE", "\r"}},
                      {"-c", limited});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(Slurp(root_ / "site" / "QXDELOG").find("ERROR   53"), std::string::npos);
  // The menu (the probe again) ran with the context as the program left it.
  EXPECT_EQ(Slurp(root_ / "site" / "probe.out"), "StoreNumber=\\xFB=\\\\\\x0D\\x0A\\x007\\x00\nTextFg=7\n");
}

// The picture in a context file is taken over only from the program that
// handed over to this one; a file left by a killed session, or a program
// started by hand, must not make the console believe the terminal shows it.
TEST_F(RealPrograms, APictureLeftInAnOldContextFileIsNotTakenOver) {
  std::string ctx = WriteContext("BENCH");
  HandOverState old = ReadContextFile(ctx);
  // The very picture the probe draws: a console that believed the terminal
  // already showed it would send none of it.
  Screen stale;
  stale.Color(7, 1);
  stale.Cls();
  stale.Color(15, 1);
  stale.PrintAt(1, 1, CentreText("Probe"));
  WriteContextFile(ctx, old.context, &stale);
  auto run = RunInPty(QX_PROBE, site_, {"QX_CONTEXT=" + ctx});
  EXPECT_EQ(run.status, 0);
  testkit::VtScreen vt;
  vt.Feed("\x1b[Hleft on the screen by the shell\r\n$ ");
  vt.Feed(run.output.substr(0, run.output.rfind("\x1b[?1049l")));  // before the terminal is left
  EXPECT_EQ(vt.RowText(1).substr(0, 79), CentreText("Probe"));
  EXPECT_EQ(vt.RowText(2), std::string(80, ' '));
}

// Between two programs the keyboard stays raw, so keys typed while the next
// one loads are not echoed onto the picture; the terminal gets its own modes
// back when the last program ends, and also when the next one cannot start.
TEST_F(RealPrograms, TheKeyboardStaysRawAcrossAHandOverAndIsRestoredAtTheEnd) {
  struct Case {
    bool menu_runs;
    std::vector<std::string> lines;  // modes noted: start/end, echo or not
  } cases[] = {
      {true, {"start echo", "start noecho", "end echo"}},
      {false, {"start echo", "end echo"}},
  };
  for (const auto& c : cases) {
    if (!c.menu_runs) {
      // A file that looks like a program but cannot be executed.
      fs::remove(root_ / "prog" / "QX0000");
      std::ofstream(root_ / "prog" / "QX0000") << "not a program\n";
      fs::permissions(root_ / "prog" / "QX0000", fs::perms::owner_all);
    }
    fs::path notes = root_ / "tty.txt";
    fs::remove(notes);
    std::string ctx = WriteContext("EXIT");
    auto run = RunInPty(QX_PROBE, site_, {"QX_CONTEXT=" + ctx, "QX_PROBE_TTY=" + notes.string()});
    EXPECT_EQ(run.status, c.menu_runs ? 0 : 1);
    std::vector<std::string> lines, modes;
    std::istringstream in(Slurp(notes));
    for (std::string line; std::getline(in, line);) {
      auto blank = line.find(' ', line.find(' ') + 1);
      lines.push_back(line.substr(0, blank));
      modes.push_back(line.substr(blank + 1));
    }
    EXPECT_EQ(lines, c.lines);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back(), modes.front()) << "the terminal's own modes are not back";
  }
}

TEST_F(RealPrograms, ARunTimeErrorIsLoggedShownAndTheMenuStarts) {
  std::string ctx = WriteContext("ERROR");
  std::ofstream(root_ / "site" / "QXDELOG", std::ios::binary) << "earlier\r\n";
  auto run = RunInPty(QX_PROBE, site_, {"QX_CONTEXT=" + ctx}, {{"CONTINUE...", "x\r"}});
  EXPECT_EQ(run.status, 0);
  std::string log = Slurp(root_ / "site" / "QXDELOG");
  ASSERT_EQ(log.size(), 9u + 74u) << log;
  EXPECT_EQ(log.substr(9, 38), "PROG QXPROBE   ERROR   53  LINE   4321");
  EXPECT_EQ(log.substr(81), "\r\n");
  EXPECT_TRUE(fs::exists(root_ / "site" / "probe.out")) << "the menu did not start";
}

TEST_F(RealPrograms, APrinterThatComesBackPrintsTheHeldLineOnce) {
  // The spool file's directory is missing until the user "loads the paper".
  fs::path spool = root_ / "paper" / "spool.txt";
  std::string ctx = WriteContext("PRINT", spool.string());
  bool loaded = false;
  auto run = RunInPty(QX_PROBE, site_, {"QX_CONTEXT=" + ctx},
                      {{"WHEN READY", [&] {
                          fs::create_directories(root_ / "paper");
                          loaded = true;
                          return std::string("\r");
                        }}});
  EXPECT_TRUE(loaded) << "no printer-not-ready screen";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Slurp(spool), "line one\r\nline two\r\nline three\r\n");
  EXPECT_FALSE(fs::exists(root_ / "site" / "QXDELOG"));
  EXPECT_NE(run.output.find("\a"), std::string::npos) << "no beep while waiting";
}

TEST_F(RealPrograms, F1OnThePrinterScreenStartsTheMenu) {
  std::string ctx = WriteContext("PRINT", (root_ / "no-such-dir" / "spool.txt").string());
  auto run = RunInPty(QX_PROBE, site_, {"QX_CONTEXT=" + ctx}, {{"WHEN READY", [] { return std::string("\x1bOP"); }}});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(fs::exists(root_ / "site" / "probe.out")) << "the menu did not start";
  EXPECT_FALSE(fs::exists(root_ / "site" / "QXDELOG"));
}

}  // namespace
}  // namespace qx
