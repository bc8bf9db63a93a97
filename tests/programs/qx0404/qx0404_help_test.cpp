// The help key at the posting date and at the check marks: each shows its
// text and the set-up's screen comes back.
#include "qx0404_fixture.h"
#include "support/help_steps.h"

namespace qx::qx0404 {
namespace {

using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

TEST_F(Qx0404Test, TheDateAndTheMarksShowTheirHelpAndComeBack) {
  MakeCalendar(40, 40, 'A');
  MakeInventory(2);
  testkit::InstallSuiteHelp();
  testkit::ScriptKeys(*con_, Steps({
                                 Do({keys::Enter, '1'}),  // the month kept, the day half typed
                                 HelpSteps("Inventory posting: the posting date", "MM DD YY"),
                                 Do(testkit::KeysOf("026")),
                                 HelpSteps("Inventory posting: what the session will change", "F1"),
                                 Do({keys::F1, keys::F1}),
                             }));
  EXPECT_EQ(Run(), "QX0000");
}

}  // namespace
}  // namespace qx::qx0404
