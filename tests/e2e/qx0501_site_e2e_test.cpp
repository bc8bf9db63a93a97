#include <gtest/gtest.h>

#include <filesystem>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real QX0501 on a demo site: pick the system template INVPST2, type
// ending counts into the first two items, leave, and find them on disk.
TEST(Qx0501OnADemoSite, ACountTypedIsInTheInventoryFile) {
  if (auto why = testkit::TerminalSite::Missing({"QX0501"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite site;
  const fs::path& root = site.root;
  ASSERT_TRUE(site.Create());
  // The menu's place is taken by the probe, which notes its start and ends.
  site.Link("QX0501");
  site.Probe("QX0000");

  ProgramContext ctx = site.Context();
  ctx.CallerMode = 2;
  ctx.Operation = "SHOW";
  site.WriteContext(ctx);

  {
    testkit::Tmux tmux = site.Start("QX0501");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Use arrow keys to select or enter file name")) << tmux.Capture();
    tmux.Type("INVPST2");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Template [INVPST2]...Editing [INVENTORY] for store [#001]"))
        << tmux.Capture();
    // The item's own columns are protected: the cursor starts on END COUNT.
    // Typed ahead in one burst, as a fast typist would: every key counts.
    tmux.Type("42");
    tmux.SendKeys({"Enter"});
    tmux.Type("7.5");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("7.50")) << tmux.Capture();
    tmux.SendKeys({"F1"});
    EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
  }
  EXPECT_TRUE(fs::exists(root / "probe.out"));  // the menu was started

  const Layout& inv = InventoryLayout();
  RecordFile f = RecordFile::OpenExistingReadOnly((root / "site" / "data" / "QXDINVT.001").string(), inv);
  EXPECT_FLOAT_EQ(f.Read(1).Single(80), 42.0f);
  EXPECT_FLOAT_EQ(f.Read(2).Single(80), 7.5f);
}

}  // namespace
}  // namespace qx
