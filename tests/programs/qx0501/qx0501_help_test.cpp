// The help key on the template editor's screens (the template list, the
// records, the template editor, the deletion), Esc in the template list,
// and the lines that say a template was saved or deleted.
#include "platform/text.h"
#include "qx0501_fixture.h"
#include "support/help_steps.h"

namespace qx::qx0501 {
namespace {

using keys::Enter;
using keys::F1;
using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

TEST_F(Qx0501Test, EveryScreenShowsItsHelpAndSaysWhatWasSavedAndDeleted) {
  MakeMaster(file_no::kCrossRef, 3, [](Record& r, int i) { r.SetText(4, "S" + std::to_string(i)); });
  MakeTemplate("T.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  MakeTemplate("OTHER.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  testkit::InstallSuiteHelp();
  const auto row = [this](int r) { return std::string(TrimRight(Row(r))); };
  Script(Steps({
      HelpSteps("Templates and file update utility: choose a template", "New file"),
      Do(K("T", {Enter})),  // a new name typed: T, there already
      Do({'X'}),            // a cell half typed
      HelpSteps("Templates: browsing the records", "Tab"),
      Do({keys::Backspace, keys::Backspace, keys::Ctrl('e')}),
      HelpSteps("Templates and file update utility: choose a template"),
      Do(K("T", {Enter})),
      HelpSteps("Templates: editing a template", "Search key column"),
      Do({F1, Enter}, [&] { EXPECT_EQ(row(12), "Template T.TMP saved: 1 column, search key the record number"); }),
      Do(K("T", {Enter, keys::Ctrl('d')})),
      HelpSteps("Templates: deleting templates", "DIR"),
      Do(K("OTHER", {Enter, 'Y'}), [&] { EXPECT_EQ(row(21), "Template OTHER.TMP deleted"); }),
      Do({Enter, keys::Ctrl('g'), keys::Esc}),  // Esc leaves the template list as F1
  }));
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_FALSE(std::filesystem::exists(Path("OTHER.TMP")));
}

}  // namespace
}  // namespace qx::qx0501
