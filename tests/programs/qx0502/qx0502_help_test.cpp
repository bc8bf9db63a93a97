// The help key on the posting screen gives the posting's own text (not the
// template editor's), over a cell half typed, and the screen comes back.
#include "qx0502_fixture.h"
#include "support/help_steps.h"

namespace qx::qx0502 {
namespace {

using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

TEST_F(Qx0502Test, ThePostingScreenShowsItsOwnHelpAndComesBack) {
  MakeInventory(2);
  MakePostingTemplate();
  Ctx().TemplateName = "INVPST2";
  Ctx().PostingInterval() = "P";
  testkit::InstallSuiteHelp();
  testkit::ScriptKeys(*con_, Steps({
                                 Do({'1'}),
                                 HelpSteps("Inventory posting: the counts", "END COUNT"),
                                 Do({'2', keys::Enter, keys::F1}),
                             }));
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_FLOAT_EQ(Item(1).Single(inventory_f::kEndingPost), 12);
}

}  // namespace
}  // namespace qx::qx0502
