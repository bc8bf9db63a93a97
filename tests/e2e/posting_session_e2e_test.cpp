#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "menu_steps.h"
#include "support/terminal_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using namespace inventory_f;

// The whole posting session with the real programs, from the main menu: the
// set-up for the current financial day (yesterday on this site), a count on
// the posting screen, two chili batches on the batch screen, the posting run;
// the inventory file and both printed reports are checked.
TEST(PostingSessionOnADemoSite, FromTheMenuThroughCountsAndBatchesToTheReports) {
  if (auto why = testkit::TerminalSite::Missing({"QX0000", "QX0404", "QX0502", "QX0405", "QX0int"}); !why.empty())
    GTEST_SKIP() << why;
  const testkit::TerminalSite demo;
  const fs::path& site = demo.site;
  const CivilDate yesterday = DateOfDay(DayOf(SystemDate()) - 1);
  ASSERT_TRUE(demo.Create({"--orientation", "D", "--today", testkit::IsoDate(yesterday)}));
  const std::string inv_path = (site / "data" / "QXDINVT.001").string();
  const Record beef_before = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(1);
  const std::string& context = demo.menu_context;

  int counted = 0;
  {
    testkit::Tmux tmux = demo.StartMenu();
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Back-office main menu")) << tmux.Capture();
    ASSERT_NO_FATAL_FAILURE(testkit::OpenPostingScreen(tmux, yesterday));
    // The cursor starts on the first item's ending count.
    std::istringstream rows(tmux.Capture());
    std::string row;
    for (int i = 0; i < 3; ++i) std::getline(rows, row);
    counted = std::atoi(row.c_str());
    ASSERT_GT(counted, 0) << tmux.Capture();
    // The menu goes on with the posting run.
    ASSERT_NO_FATAL_FAILURE(testkit::CountAndGoToBatches(tmux));
    ASSERT_TRUE(tmux.WaitFor("Template [BATCHADJ]")) << tmux.Capture();
    // QX0int hands back to the menu.
    ASSERT_NO_FATAL_FAILURE(testkit::PostTwoChiliBatches(tmux, 10000));
    tmux.SendKeys({"F1"});
    EXPECT_EQ(tmux.WaitExit(), 0) << tmux.Capture();
  }

  RecordFile inv = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout());
  const Record item = inv.Read(counted);
  for (int seg : {kCurDay, kCurWeek, kCurPeriod}) EXPECT_EQ(item.Single(seg + kEnding), 200.0f) << seg;
  EXPECT_EQ(item.Single(kEndingPost), NOT_ENTERED);
  const Record chili = inv.Read(75);
  EXPECT_EQ(chili.Single(kBatchesMade), 0.0f);
  EXPECT_EQ(chili.Single(kCurDay + kTransIn), 8.0f) << "two batches of four gallons";
  const Record beef = inv.Read(1);  // five pounds a batch
  EXPECT_EQ(beef.Single(kCurDay + kTransOut) - beef_before.Single(kCurDay + kTransOut), 10.0f);
  EXPECT_EQ(beef.Single(kTransOutPost), 0.0f);

  const std::string out = testkit::TempDir::Read((site / "QXPRINT.TXT").string());
  EXPECT_NE(out.find("Batch adjustment report     Store 001 Processed "), std::string::npos) << out;
  EXPECT_NE(out.find("\r\n   1    CHILI (BAT)                 2.00           8.00GL       7.50GL     -0.50GL\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Inventory adjustment report     Store 001 Processed "), std::string::npos);
  EXPECT_NE(out.find("200.00       0.00        0.00        0.00     \r\n"), std::string::npos);
  EXPECT_NE(out.find("***End of Report***"), std::string::npos);

  EXPECT_FALSE(fs::exists(context)) << "the session ended and the suite was left";
}

}  // namespace
}  // namespace qx
