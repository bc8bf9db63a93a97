/*
 * Checks what the frame does around a program's body at start and on leaving for the menu.
 * RunInFrame notes the program name and decides from the context whether the body runs: without
 * StartedFlag it clears the screen and stops; with the flag at 2 it sets the revision, clears the
 * screen and runs the body. ACCTS goes to its body without these steps. The last tests read screen
 * cells and attributes to check the wait notices.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frame/frame.h"
#include "support/test_launcher.h"
#include "frame/run_program.h"
#include "platform/headless.h"
#include "support/in_fresh_dir.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(CentreText, RunsOfBlanksEachSide) {
  struct Case {
    std::string text;
    std::size_t blanks;
  } cases[] = {
      {"Please stand by...", 30},  // even length: 39 - 9
      {"ABCDEFGHIJKLMNOPQ", 31},   // 17 characters: 30.5 rounds up
      {"", 39},
      {"X", 39},                   // 38.5 rounds up
      {std::string(78, 'x'), 0},
      {std::string(79, 'x'), 0},   // -0.5 rounds to 0
      {std::string(90, 'x'), 0},   // below zero: no blanks
  };
  for (const auto& c : cases) {
    std::string blanks(c.blanks, ' ');
    // Both sides get 39 - LEN/2 blanks, halves rounded up, so text that fits comes out 78 wide for
    // an even length but 79 for 17 characters (31 + 17 + 31). Longer text is not cut.
    EXPECT_EQ(CentreText(c.text), blanks + c.text + blanks) << c.text.size();
  }
  // The title of even length starts at column 40 - LEN/2.
  EXPECT_EQ(CentreText("Please stand by...").find('P') + 1, 31u);
}

class StartUpTest : public testkit::InFreshDir {};

TEST_F(StartUpTest, WithoutContextClearsTheScreenAndTouchesNoFile) {
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  con.screen().PrintAt(5, 5, "left over");
  bool ran = false;
  RunInFrame("QX0404", [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(con.Dump(), std::string(25, '\n'));
  EXPECT_TRUE(launcher.launches().empty());
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_EQ(ProgramName(), "QX0404");
}

TEST_F(StartUpTest, SetsIdentityAndTheEditorsExtras) {
  struct Case {
    const char* name;
    const char* revision;
    float help_topic;
    float frame_fg;
  } cases[] = {
      {"QX0501", "6.0:008", 11, 0},
      {"QX0502", "4.1:003", 11, 4},
      {"QX0500", "4.0:013 DIF2(256)", 5, 4},
  };
  for (const auto& c : cases) {
    HeadlessConsole& con = InstallHeadless();
    TestLauncher launcher;
    Ctx().StartedFlag = 2;
    // Start values that differ from what the programs set: QX0501 changes both topic and frame
    // colour, QX0502 the topic only, QX0500 neither.
    Ctx().HelpTopic = 5;
    Ctx().WindowFrameFg = 4;
    Ctx().WindowFrameBg = 1;
    con.screen().PrintAt(1, 1, "old");
    bool ran = false;
    RunInFrame(c.name, [&] { ran = true; });
    EXPECT_TRUE(ran) << c.name;
    EXPECT_EQ(ProgramName(), c.name);
    EXPECT_EQ(Ctx().Revision, c.revision);
    EXPECT_EQ(Ctx().HelpTopic, c.help_topic) << c.name;
    EXPECT_EQ(Ctx().WindowFrameFg, c.frame_fg) << c.name;
    EXPECT_EQ(con.TextAt(1, 1, 3), "   ");
  }
}

TEST_F(StartUpTest, AcctsRunsWithoutTheChecks) {
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  // StartedFlag is left unset here, which stops QX0404 in the test above but not ACCTS.
  Ctx().Revision = "kept";
  con.screen().PrintAt(1, 1, "old");
  bool ran = false;
  RunInFrame("ACCTS", [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(Ctx().Revision, "kept");
  EXPECT_EQ(con.TextAt(1, 1, 3), "old");
}

TEST(ExitToMenu, LeavesTheWaitBoxOnRow25AndStartsTheMenu) {
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  Ctx().TextFg = 7;
  Ctx().TextBg = 1;
  EXPECT_THROW(ExitToMenu(), HandOver);
  ASSERT_EQ(launcher.launches().size(), 1u);
  EXPECT_EQ(launcher.last().program, "QX0000");
  EXPECT_EQ(con.TextAt(25, 1, 11), "│◄-WAIT-►│ ");
  const std::uint8_t box = AttrOf(15, 1), text = AttrOf(31, 1);
  EXPECT_EQ(con.screen().AttrAt(25, 1), box);
  EXPECT_EQ(con.screen().AttrAt(25, 10), box);
  // Columns 1 and 10 are the sides of the box, 2 to 9 the arrows and the word between them; both
  // attributes keep the context's background 1.
  for (int col = 2; col <= 9; ++col) EXPECT_EQ(con.screen().AttrAt(25, col), text) << col;
  EXPECT_EQ(con.screen().CurrentAttr(), AttrOf(7, 1));
}

TEST(WaitStatus, BlinksAtRow24AndRestoresTheColours) {
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  Ctx().TextFg = 14;
  Ctx().TextBg = 2;
  ShowWaitStatus();
  EXPECT_EQ(con.TextAt(24, 1, 6), "*WAIT*");
  EXPECT_EQ(con.screen().AttrAt(24, 1), AttrOf(31, 2));
  // Text printed next must come out in 14 on 2 again, not in the notice's 31.
  EXPECT_EQ(con.screen().CurrentAttr(), AttrOf(14, 2));
}

}  // namespace
}  // namespace qx
