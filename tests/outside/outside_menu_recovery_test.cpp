// The menu and a unit cut short: rolled back when the menu starts; one that
// cannot be rolled back is said on the menu, which still works (the error
// trap starts the menu, so it must not fail the same way again and again).
#include <gtest/gtest.h>

#include <filesystem>

#include "datafiles/update_journal.h"
#include "datafiles/update_unit.h"
#include "demo_site.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "outside/qx0000/menu.h"
#include "platform/headless.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(MenuRecovery, AJournalThatCannotBeRolledBackIsSaidAndTheMenuGoesOn) {
  DemoSite site;
  ASSERT_EQ(site.error(), "");
  const fs::path was = fs::current_path();
  fs::current_path(site.settings().dir);
  // A journal naming a file under a path whose directory is a plain file.
  testkit::TempDir::Write(site.data() + "NOTADIR", "x");
  testkit::TempDir::Write(site.data() + kJournalName,
                          JournalHeader(7) + FileEntry(7, 1, 4, "NOTADIR/QXDTEST") + BlockEntry(7, 1, 0, "abcd"));
  HeadlessConsole& con = InstallHeadless();
  std::string shown;
  con.on_empty = [&](HeadlessConsole& h) {
    shown = h.Dump();
    h.PushKey(keys::F1);
  };
  TestLauncher launcher;
  menu::RunMenu(site.settings());
  fs::current_path(was);
  EXPECT_NE(shown.find("An interrupted update cannot be rolled back (error"), std::string::npos) << shown;
  EXPECT_TRUE(launcher.launches().empty());
  EXPECT_TRUE(fs::exists(site.data() + kJournalName)) << "kept for a later start to try again";
}

}  // namespace
}  // namespace qx
