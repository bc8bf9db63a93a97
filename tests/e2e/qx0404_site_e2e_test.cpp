#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "calendar/calendar.h"
#include "frame/context_file.h"
#include "posting/prepost_save.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/date_keys.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The real QX0404 on a demo site with a held posting: yesterday's date typed,
// the check marks confirmed, the held figures moved aside, and the posting
// screen (a probe here, which ends at once) started with the session in the
// context file.
TEST(Qx0404OnADemoSite, AHeldPostingIsMovedAsideAndTheSessionHandedOn) {
  if (auto why = testkit::TerminalSite::Missing({"QX0404"}); !why.empty()) GTEST_SKIP() << why;
  const testkit::TerminalSite site;
  // Yesterday is the current financial day (always inside the site's year).
  const CivilDate y = DateOfDay(DayOf(SystemDate()) - 1);
  const std::string typed = testkit::DateKeys(y);
  ASSERT_TRUE(site.Create({"--store", "001", "--today", testkit::IsoDate(y)}));
  site.Link("QX0404");
  site.Probe("QX0502");
  site.Probe("QX0000");

  const std::string data = site.data.string() + "/";
  {
    RecordFile misc = RecordFile::Open(data + "QXDMISC.001", MiscLayout());
    Record r = misc.Read(1);
    r.SetText(misc_f::kPostedFlag, "P");
    misc.Write(1, r);
    RecordFile inv = RecordFile::Open(data + "QXDINVT.001", InventoryLayout());
    Record item = inv.Read(2);
    item.SetSingle(inventory_f::kTransInPost, 5);
    inv.Write(2, item);
  }

  site.WriteContext(site.Context());
  const std::string& context = site.context;

  {
    testkit::Tmux tmux = site.Start("QX0404");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Enter posting date desired")) << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("POSTED"), std::string::npos);
    tmux.Type(typed);
    ASSERT_TRUE(tmux.WaitFor("Check marks (√) indicate areas to be affected")) << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("Press ◄┘ to continue"), std::string::npos);
    tmux.SendKeys({"Enter"});
    EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
  }

  const ProgramContext handed = ReadContextFile(context).context;
  EXPECT_EQ(handed.PostingArgs[posting_arg::kRestore], "restore");
  EXPECT_EQ(handed.ViaRoute, "VIA02QX0405");
  EXPECT_EQ(handed.CallerMode, 1);
  EXPECT_EQ(handed.PostingStore, "001");
  RecordFile save = RecordFile::OpenExistingReadOnly(data + "QXDINVT.$$$", PrePostSaveLayout());
  ASSERT_GE(save.RecordCount(), 1);
  bool found = false;
  for (int n = 1; n <= save.RecordCount(); ++n)
    found = found || (save.Read(n).Int(prepost_f::kRecordNumber) == 2 &&
                      save.Read(n).Single(prepost_f::kField80 + 1) == 5);
  EXPECT_TRUE(found);
  RecordFile inv = RecordFile::OpenExistingReadOnly(data + "QXDINVT.001", InventoryLayout());
  EXPECT_EQ(inv.Read(2).Single(inventory_f::kTransInPost), 0);
}

}  // namespace
}  // namespace qx
