/*
 * Checks help from the text of the file to the window on the screen. The first tests hand text
 * straight to the section lookup and the line folding, then hold the suite's own texts to the
 * lookup's rules. The window tests write a help file, queue the help key and let the keys run out,
 * which throws with the window still open to be read. Queuing a close key as well shows what the
 * caller gets back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/help_topics.h"
#include "screen/help.h"
#include "screen/help_file.h"
#include "screen/inkey.h"
#include "screen/select.h"
#include "site/help_text.h"
#include "support/screens_fixture.h"
#include "support/temp_dir.h"

namespace qx::testing {
namespace {

// Topic 7 has a general section, two for single programs and a repeated general one that must lose
// to the first. Comments, trailing blanks and blank lines at a section's end must not reach the
// result.
constexpr std::string_view kFile =
    "# comment\r\n"
    "[7] Seven for all\r\n"
    "general text\r\n"
    "\r\n"
    "[7 QX0502] Seven for QX0502\r\n"
    "own text\r\n"
    "# a comment inside a section\r\n"
    "second line   \r\n"
    "\r\n"
    "\r\n"
    "[7 QX0403] Seven for QX0403\r\n"
    "other text\r\n"
    "[7] A second copy\r\n"
    "never shown\r\n"
    "[8]\r\n"
    "caf\xC3\xA9 \xE2\x94\x80\r\n"
    "[x9] not a section\r\n";

// QX0501 has no section of its own and falls back to the general one, while qx0502 finds its own
// whatever the case of the letters. Topic 8 has an empty title but is still found; topic 9 is not,
// since [x9] is no header.
TEST(HelpFile, SectionsByTopicAndProgram) {
  struct Case {
    int topic;
    const char* program;
    bool found;
    std::string title;
    std::vector<std::string> lines;
  } cases[] = {
      {7, "QX0501", true, "Seven for all", {"general text"}},
      {7, "qx0502", true, "Seven for QX0502", {"own text", "second line"}},
      {7, "QX0403", true, "Seven for QX0403", {"other text"}},
      // UTF-8 of the file in code-page form; the line that is no header is text.
      {8, "", true, "", {"caf\x82 \xC4", "[x9] not a section"}},
      {9, "QX0501", false, "", {}},
      {0, "QX0501", false, "", {}},
  };
  for (const Case& c : cases) {
    const auto s = FindHelpSection(kFile, c.topic, c.program);
    ASSERT_EQ(s.has_value(), c.found) << c.topic << " " << c.program;
    if (!s) continue;
    EXPECT_EQ(s->title, c.title) << c.topic << " " << c.program;
    EXPECT_EQ(s->lines, c.lines) << c.topic << " " << c.program;
  }
}

// At width 20 the first row stops at 14 characters because " invoice" would make it 22. Continued
// rows repeat the one-blank indent, so " balances to the cent" is 21 and "cent" moves down. A word
// of 25 with no blank is cut at 20.
TEST(HelpFile, LongLinesFoldAtBlanksKeepingTheIndent) {
  const std::vector<std::string> folded =
      WrapHelpLines({" F4   post the invoice when it balances to the cent", "short", std::string(25, 'x')}, 20);
  const std::vector<std::string> want = {" F4   post the", " invoice when it", " balances to the",
                                         " cent", "short", std::string(20, 'x'), std::string(5, 'x')};
  EXPECT_EQ(folded, want);
}

// Every screen's topic has its text in the suite's help file, and the text
// fits the window unfolded.
TEST(HelpFile, TheSuitesTextsCoverEveryScreen) {
  const std::string_view text = DefaultHelpText();
  for (const help_topic::Use& use : help_topic::kAllUses) {
    // QX9999 stands for a program without a section of its own, so the lookup gives the general
    // text.
    const auto s = FindHelpSection(text, use.topic, use.program.empty() ? "QX9999" : use.program);
    ASSERT_TRUE(s) << "no help for topic " << use.topic << " " << use.program;
    EXPECT_FALSE(s->title.empty()) << use.topic;
    EXPECT_GE(s->lines.size(), 3u) << use.topic;
    if (!use.program.empty()) {
      // A missing program section would not fail the lookup, which falls back to the general one;
      // equal titles give that away.
      EXPECT_NE(s->title, FindHelpSection(text, use.topic, "QX9999")->title)
          << "topic " << use.topic << " has no section of its own for " << use.program;
    }
    for (const std::string& line : s->lines)
      EXPECT_LE(line.size(), 70u) << "topic " << use.topic << ": " << line;
  }
}

// Sets the help key, the colours and topic 7 after the base SetUp, with a temporary directory as
// the program path. A test that needs another topic or no help key changes the context itself.
class HelpWindowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ProgramContext& c = Ctx();
    c.HelpKey = KeyText(keys::F2);
    c.ProgramPath = dir_.path().string() + "/";
    c.WindowFg = 7, c.WindowBg = 0, c.WindowFrameFg = 15, c.WindowFrameBg = 0;
    c.HelpTopic = 7;
    ProgramName() = "QX0501";
  }
  // The pattern, and the colours every run starts with.
  void Fresh() {
    // Snapshots are compared between runs, so both must start from the same cells, colours and
    // cursor.
    FillPattern();
    TheScreen().Color(kTextFg, kTextBg);
    TheScreen().Locate(9, 9);
    TheScreen().ShowCursor(true);
  }
  void WriteHelp(const std::string& text) { testkit::TempDir::Write(HelpFilePath(), text); }
  // The help window's interior row n (1-based), without the frame.
  std::string Interior(int n) const { return Text(2 + n, 5, 72); }

  testkit::TempDir dir_;
};

// What the help has to put back: the cells, the cursor's place and visibility, and the current
// colours. The defaulted comparison takes in a member added later.
struct Snapshot {
  std::array<Cell, Screen::kRows * Screen::kCols> cells;
  int row, col;
  std::uint8_t attr;
  bool cursor;
  static Snapshot Take() {
    const Screen& s = TheScreen();
    return {s.Cells(), s.Row(), s.Col(), s.CurrentAttr(), s.CursorShown()};
  }
  bool operator==(const Snapshot&) const = default;
};

// For each close key a run without help gives the expected state, a second run stops inside the
// help, and a third closes it and must match the first. F2 is among the close keys, so the help
// key also shuts its own window.
TEST_F(HelpWindowTest, TheHelpKeyInAFieldShowsTheTopicAndEveryCloseKeyRestoresTheScreen) {
  WriteHelp("[7] Seven\nThe first line of the help.\n");
  for (Key close : {keys::Esc, keys::Enter, keys::F1, keys::F2}) {
    // The help key comes with the field half typed: its colours, the cursor
    // and the typed text all have to come back.
    Fresh();
    con_->PushKeys({'a', 'b'});
    EXPECT_THROW(INKEY("Code: ", PositionCode(5, 10), 5), KeysExhausted);
    const Snapshot before = Snapshot::Take();
    // The help as the keys run out inside it.
    Fresh();
    con_->PushKeys({'a', 'b', keys::F2});
    EXPECT_THROW(INKEY("Code: ", PositionCode(5, 10), 5), KeysExhausted);
    // The window fits its text: title on row 2, the single line on row 3, the bottom frame on row
    // 4.
    EXPECT_NE(Text(2, 4, 74).find(" Seven "), std::string::npos) << Text(2, 4, 74);
    EXPECT_EQ(Interior(1).substr(0, 29), " The first line of the help. ");
    EXPECT_NE(Text(4, 4, 74).find(" Esc back "), std::string::npos) << Text(4, 4, 74);

    Fresh();
    con_->PushKeys({'a', 'b', keys::F2, close});
    EXPECT_THROW(INKEY("Code: ", PositionCode(5, 10), 5), KeysExhausted);
    EXPECT_TRUE(Snapshot::Take() == before) << "close key " << close;
    // The entry goes on where it was.
    con_->PushKeys({'a', 'b', keys::F2, close, 'c', keys::Enter});
    // A close key must not reach the field: Enter would end the entry at "AB" and F1 would leave
    // it.
    EXPECT_EQ(INKEY("Code: ", PositionCode(5, 10), 5).text, "ABC");
  }
}

TEST_F(HelpWindowTest, ALongTextPagesAndAScreenWithoutHelpSaysSo) {
  std::string text = "[7] Long\n";
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
  WriteHelp(text);
  Fresh();
  con_->PushKeys({keys::F2});
  EXPECT_THROW(NextKey(), KeysExhausted);
  EXPECT_EQ(Interior(1).substr(0, 8), " line 1 ");
  EXPECT_EQ(Interior(19).substr(0, 9), " line 19 ");
  EXPECT_NE(Text(22, 4, 74).find("PgDn/PgUp more"), std::string::npos);

  Fresh();
  con_->PushKeys({keys::F2, keys::PgDn});
  EXPECT_THROW(NextKey(), KeysExhausted);
  EXPECT_EQ(Interior(1).substr(0, 9), " line 12 ");  // the last page ends with the text
  EXPECT_EQ(Interior(19).substr(0, 9), " line 30 ");
  Fresh();
  con_->PushKeys({keys::F2, keys::PgDn, keys::PgUp, keys::Down});
  EXPECT_THROW(NextKey(), KeysExhausted);
  EXPECT_EQ(Interior(1).substr(0, 8), " line 2 ");

  // A topic the file lacks, and no file at all.
  for (bool file : {true, false}) {
    // The first pass has a file without topic 4031, the second no file; both must give the same
    // message.
    if (!file) std::filesystem::remove(HelpFilePath());
    Ctx().HelpTopic = 4031;
    Fresh();
    const Snapshot before = Snapshot::Take();
    con_->PushKeys({keys::F2});
    EXPECT_THROW(NextKey(), KeysExhausted);
    EXPECT_NE(Interior(2).find("No help for this screen (help topic 4031)."), std::string::npos) << Interior(2);
    Fresh();
    con_->PushKeys({keys::F2, keys::Esc, 'x'});
    // After Esc the waiting call reads on and returns the next key, not the one that closed the
    // help.
    EXPECT_EQ(NextKey(), 'x');
    EXPECT_TRUE(Snapshot::Take() == before) << file;
  }
}

// A polling call that opened the help returns no key once it is closed, instead of waiting for
// another.
TEST_F(HelpWindowTest, WithoutAHelpKeyF2IsAKeyAndPollingReturnsAfterTheHelp) {
  WriteHelp("[7] Seven\ntext\n");
  con_->PushKeys({keys::F2, keys::Esc});
  EXPECT_EQ(NextKey(false), keys::None);  // the help came and went
  EXPECT_EQ(NextKey(false), keys::None);
  Ctx().HelpKey.clear();
  con_->PushKeys({keys::F2});
  EXPECT_EQ(NextKey(), keys::F2);
}

// The list has no topic of its own, so the context's topic 7 shows. The second call must return 2:
// Esc closes the help alone, and the bar stays on the item Down had reached.
TEST_F(HelpWindowTest, PickListsShowTheHelpOfTheScreenBeneath) {
  WriteHelp("[7] Seven\ntext\n");
  Fresh();
  con_->PushKeys({keys::Down, keys::F2});
  EXPECT_THROW(SELECT({" one ", " two ", " three "}, 5), KeysExhausted);
  EXPECT_NE(Text(2, 4, 74).find(" Seven "), std::string::npos);
  con_->PushKeys({keys::Down, keys::F2, keys::Esc, keys::Enter});
  EXPECT_EQ(SELECT({" one ", " two ", " three "}, 5), 2);
}

}  // namespace
}  // namespace qx::testing
