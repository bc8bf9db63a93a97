// The main menu's help key (over the menu and over a job's list of ways in),
// Esc in that list, and the lines under the menu that say what the job that
// came back did.
#include <gtest/gtest.h>

#include "demo_site.h"
#include "frame/context.h"
#include "outside/qx0000/menu.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "support/help_steps.h"
#include "support/key_script.h"
#include "support/test_launcher.h"

namespace qx {
namespace {

using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

class MenuHelpTest : public ::testing::Test {
 protected:
  // The menu over the script; the context it was left with.
  void RunMenu(std::vector<testkit::KeyStep> steps, const std::string& status = {}) {
    HeadlessConsole& con = InstallHeadless();
    testkit::ScriptKeys(con, std::move(steps));
    TestLauncher launcher;
    std::string error;
    ASSERT_TRUE(FillContext(site_.settings(), Ctx(), &error)) << error;
    Ctx().StatusText = status;
    try {
      menu::RunMenu(site_.settings());
    } catch (const KeysExhausted&) {
    }
    testkit::FinishScript();
  }
  static std::string Line(int row) { return std::string(TrimRight(TheScreen().RowText(row))); }

  DemoSite site_;
};

TEST_F(MenuHelpTest, TheMenuAndItsListsShowTheHelpAndEscLeavesAList) {
  ASSERT_EQ(site_.error(), "");
  RunMenu(Steps({
      HelpSteps("Main menu", "F3      log on to another store"),
      Do({'1'}),  // the purchase log's ways in
      HelpSteps("Main menu"),
      Do({keys::Esc}, [] {
        EXPECT_NE(Line(5).find("Purchase log"), std::string::npos);
        EXPECT_EQ(Line(8).find("Delete invoices"), std::string::npos) << "the list is gone";
      }),
  }));
}

TEST_F(MenuHelpTest, WhatTheLastJobDidIsSaidOnceUnderTheMenu) {
  RunMenu({{{}, [] {
              EXPECT_EQ(std::string(Trim(Line(22))), "Invoice 77 of SYS: posted and logged");
              EXPECT_EQ(std::string(Trim(Line(23))), "The purchase log was printed to QXPRINT.TXT");
              EXPECT_EQ(Ctx().StatusText, "");
            }},
           {{keys::Down}, [] {
              EXPECT_EQ(Line(22), "");
              EXPECT_EQ(Line(23), "");
            }}},
          "Invoice 77 of SYS: posted and logged\nThe purchase log was printed to QXPRINT.TXT");
}

TEST_F(MenuHelpTest, TheLogOnPromptTakesBothLinesOfWhatTheLastJobDid) {
  RunMenu({{{keys::F3}, [] {
             EXPECT_EQ(Line(22), "Log on to store number ([?] the list):");
             EXPECT_EQ(Line(23), "");
           }}},
          "Invoice 77 of SYS: posted and logged\nThe purchase log was printed to QXPRINT.TXT");
}

}  // namespace
}  // namespace qx
