/*
 * Asks the yes/no question with queued keys and checks the answer, the beeps and the screen left
 * behind.
 */
#include <gtest/gtest.h>

#include "screen/confirm.h"
#include "support/screens_fixture.h"

namespace qx::testing {
namespace {

using ConfirmTest = ScreensTest;

// Only Y destroys: Enter (the default), N, F1 and Esc keep; a stray key
// beeps and the question stays; the screen is as it was afterwards.
TEST_F(ConfirmTest, OnlyYGoesOnAndEveryOtherAnswerIsNo) {
  // Keys are read in order: the blank and 1 each beep before Y is taken, and Down beeps once
  // before Enter answers no.
  struct {
    std::vector<Key> keys;
    bool yes;
    int beeps;
  } cases[] = {
      {{'Y'}, true, 0},          {{'y'}, true, 0},         {{keys::Enter}, false, 0},
      {{'N'}, false, 0},         {{'n'}, false, 0},        {{keys::F1}, false, 0},
      {{keys::Esc}, false, 0},   {{' ', '1', 'Y'}, true, 2}, {{keys::Down, keys::Enter}, false, 1},
  };
  FillPattern();
  const auto before = TheScreen().Cells();
  for (const auto& c : cases) {
    // The console's beep count runs on from case to case, so the difference is what counts.
    const int beeps = con_->beeps();
    for (Key k : c.keys) con_->PushKey(k);
    EXPECT_EQ(AskBeforeDestroying("Abort this posting session? The figures typed will be cleared"), c.yes)
        << c.keys.front();
    EXPECT_EQ(con_->beeps() - beeps, c.beeps) << c.keys.front();
    EXPECT_TRUE(TheScreen().Cells() == before);
    EXPECT_EQ(WindowLevel(), 0);
  }
}

TEST_F(ConfirmTest, TheQuestionAndTheAnswersShowInAWindow) {
  // With no key queued the wait for an answer throws while the window is still up, so the dump
  // catches the question on the screen.
  EXPECT_THROW(AskBeforeDestroying("Abort this posting session? The figures typed will be cleared"),
               KeysExhausted);
  const std::string screen = con_->Dump();
  EXPECT_NE(screen.find("║ Abort this posting session? The figures typed will be cleared ║"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("[Y] Yes    [N] No"), std::string::npos) << screen;
}

}  // namespace
}  // namespace qx::testing
