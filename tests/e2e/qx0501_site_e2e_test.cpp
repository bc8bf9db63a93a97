#include <gtest/gtest.h>

#include <filesystem>

#include "common/context_file.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/key.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real QX0501 on a demo site: pick the system template INVPST2, type
// ending counts into the first two items, leave, and find them on disk.
TEST(Qx0501OnADemoSite, ACountTypedIsInTheInventoryFile) {
  if (!testkit::Tmux::Available()) GTEST_SKIP() << "tmux not installed";
  const fs::path bin(QX_BIN_DIR);
  if (!fs::exists(bin / "QX0501") || !fs::exists(bin / "qxsite")) GTEST_SKIP() << "programs not built";

  const testkit::TempDir tmp;
  const fs::path& root = tmp.path();
  fs::create_directories(root / "prog");
  int status = -1;
  testkit::Tmux::Run({(bin / "qxsite").string(), "create", (root / "site").string(), "--store", "001"},
                     &status);
  ASSERT_EQ(status, 0);
  // The menu's place is taken by the probe, which notes its start and ends.
  fs::create_symlink(bin / "QX0501", root / "prog" / "QX0501");
  fs::create_symlink(QX_PROBE, root / "prog" / "QX0000");

  ProgramContext ctx;
  ctx.StartedFlag = 2;
  ctx.CallerMode = 2;
  ctx.DataPath = (root / "site" / "data").string() + "/";
  ctx.ProgramPath = (root / "prog").string() + "/";
  ctx.StoreNumber = "001";
  ctx.ExitKey = KeyText(keys::F1);
  ctx.Operation = "SHOW";
  const std::string context = (root / "context").string();
  WriteContextFile(context, ctx, nullptr);

  {
    testkit::Tmux tmux({(root / "prog" / "QX0501").string()}, {"QX_CONTEXT=" + context},
                       root.string());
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
