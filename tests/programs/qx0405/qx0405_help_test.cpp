// The help key at the posting run's menu, Esc there (the abort, as F1), and
// the line that says what the run did: posted and printed, held, aborted.
#include "qx0405_fixture.h"
#include "support/help_steps.h"

namespace qx::qx0405 {
namespace {

using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

TEST_F(Qx0405Test, TheMenuShowsItsHelpAndEscAbortsAsF1AndSaysSo) {
  Record counted = Item("Milk");
  counted.SetSingle(f::kEndingPost, 4);
  WriteInventory({counted});
  MidWeekSession();
  testkit::InstallSuiteHelp();
  testkit::ScriptKeys(*con_, Steps({HelpSteps("Inventory posting run", "Post to Inventory"), Do({keys::Esc, 'Y'})}));
  EXPECT_EQ(testkit::RunUntilHandOver("QX0405", Main), "QX0000");
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), NOT_ENTERED);
  EXPECT_EQ(Ctx().StatusText, "Posting session for 12-22-26 aborted: its figures cleared, nothing posted");
}

TEST_F(Qx0405Test, APostingAndAHeldPostingAreSaid) {
  Record counted = Item("Milk");
  counted.SetSingle(f::kEndingPost, 4);
  WriteInventory({counted});
  MidWeekSession();
  // The spool file and a PDF of each report: the destination fits its row.
  Ctx().PrinterDest = "QXPRINT.TXT;pdf:reports/";
  EXPECT_EQ(Post(false), "QX0int");
  EXPECT_EQ(launcher_->last().context.StatusText,
            "Posted to inventory for 12-22-26: batch and inventory adjustment reports\n"
            "Printed to QXPRINT.TXT and PDF files in reports/");

  Session({Marks("xx    "), Marks("      "), Marks("xx    "), Marks("xx    "), Marks("xx    "), Marks("xx    ")},
          {2026, 12, 24}, {2026, 12, 24});
  Ctx().StatusText.clear();
  Ctx().OrientFlag = "D";
  Ctx().BatchState = "BATCHDONE";
  EXPECT_EQ(RunWith({'x'}), "QX0000");
  EXPECT_EQ(launcher_->last().context.StatusText,
            "The posting for 12-24-26 is held in the items until the day is closed");
}

}  // namespace
}  // namespace qx::qx0405
