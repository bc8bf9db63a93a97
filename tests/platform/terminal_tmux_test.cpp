// The terminal console in a real terminal (tmux): this test program, started
// with QX_TERMINAL_DEMO=1, becomes a small console program before the tests
// run: a framed box, and the code of each key read shown on row 5; F10 ends it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/terminal.h"
#include "support/tmux.h"

namespace qx {

namespace {

void RunDemo() {
  InstallConsole(OpenTerminalConsole(nullptr));
  Screen& s = TheScreen();
  s.Color(15, 1);
  s.Cls();
  s.PrintAt(2, 10, "\xda" + std::string(20, '\xc4') + "\xbf");
  s.PrintAt(3, 10, "\xb3  QX TERMINAL DEMO  \xb3");
  s.PrintAt(4, 10, "\xc0" + std::string(20, '\xc4') + "\xd9");
  s.Color(14, 4);
  s.PrintAt(25, 1, "\x10 F10 ends \x11");
  for (;;) {
    Key k = TheConsole().ReadKey(true);
    if (k == keys::F10) break;
    s.Color(15, 1);
    s.PrintAt(5, 10, "KEY " + std::to_string(k) + ".     ");
  }
  InstallConsole(nullptr);  // the terminal goes back as it was
  std::exit(0);
}

// Runs before the tests when this program is the demo.
const bool kDemo = [] {
  if (std::getenv("QX_TERMINAL_DEMO")) RunDemo();
  return false;
}();

std::string SelfPath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

TEST(TerminalInTmux, DrawsDecodesKeysResizesAndRestores) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  testkit::Tmux tmux({SelfPath()}, {"QX_TERMINAL_DEMO=1"});
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("QX TERMINAL DEMO")) << tmux.Capture();
  std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("┌────────────────────┐"), std::string::npos) << screen;
  EXPECT_NE(screen.find("► F10 ends ◄"), std::string::npos) << screen;

  struct Step {
    std::vector<std::string> keys;
    std::string literal;
    Key expected;
  };
  const Step steps[] = {
      {{"F1"}, "", keys::F1},    {{"F5"}, "", keys::F5},       {{"Up"}, "", keys::Up},
      {{"NPage"}, "", keys::PgDn}, {{"End"}, "", keys::End},   {{"BTab"}, "", keys::ShiftTab},
      {{"BSpace"}, "", keys::Backspace}, {{"Enter"}, "", keys::Enter}, {{"C-d"}, "", 4},
      {{"Escape"}, "", keys::Esc}, {{}, "é", 0x82},
  };
  for (const auto& step : steps) {
    if (!step.keys.empty()) tmux.SendKeys(step.keys);
    else tmux.Type(step.literal);
    std::string want = "KEY " + std::to_string(step.expected) + ".";
    EXPECT_TRUE(tmux.WaitFor(want)) << want << "\n" << tmux.Capture();
  }

  tmux.Resize(60, 20);
  EXPECT_TRUE(tmux.WaitFor("at least 80 columns")) << tmux.Capture();
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitFor("QX TERMINAL DEMO")) << tmux.Capture();

  tmux.SendKeys({"F10"});
  EXPECT_EQ(tmux.WaitExit(), 0);
  EXPECT_EQ(tmux.Capture().find("QX TERMINAL DEMO"), std::string::npos) << tmux.Capture();
}

}  // namespace qx
