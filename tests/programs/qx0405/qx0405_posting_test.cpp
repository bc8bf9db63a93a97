// The posting fields applied to the marked segments, and the inventory
// adjustment report that lists what was applied.
#include "qx0405_fixture.h"

namespace qx::qx0405 {
namespace {

// Each item pins one rule for what a posting field may change. The mid-week session marks the
// current day, week and period for transfers and waste, but only the day for counts, so totals
// preset in a segment show whether it was added to, replaced or left alone.
TEST_F(Qx0405Test, PostingAppliesCountsTransfersAndWasteToTheMarkedSegmentsOnly) {
  std::vector<Record> items;
  Record zero = Item("Zero count");  // E = 0 is a count
  zero.SetSingle(f::kEndingPost, 0);
  zero.SetSingle(f::kCurDay + f::kEnding, 9);
  zero.SetSingle(f::kCurWeek + f::kEnding, 8);
  items.push_back(zero);
  Record moves = Item("No count");  // NOT_ENTERED: transfers and waste only
  moves.SetSingle(f::kTransInPost, 2);
  moves.SetSingle(f::kTransOutPost, 1.5);
  moves.SetSingle(f::kRawWastePost, 0.25);
  moves.SetSingle(f::kCurDay + f::kEnding, 7);
  moves.SetSingle(f::kCurWeek + f::kTransIn, 10);
  items.push_back(moves);
  Record only84 = Item("Receipts only");  // fields 80-83 untouched: skipped
  only84.SetSingle(f::kReceivedPost, 4);
  items.push_back(only84);
  Record negative = Item("Negative count");  // never applied as a count
  negative.SetSingle(f::kEndingPost, -3);
  negative.SetSingle(f::kTransInPost, 1);
  negative.SetSingle(f::kCurDay + f::kEnding, 6);
  items.push_back(negative);
  Record sums = Item("Sum like untouched");  // -0.0001 as a sum of entered figures
  sums.SetSingle(f::kTransInPost, 5);
  sums.SetSingle(f::kTransOutPost, 5.0f + NOT_ENTERED);
  items.push_back(sums);
  items.push_back(Item("Untouched"));
  WriteInventory(items);
  MidWeekSession();

  EXPECT_EQ(Post(false), "QX0int");

  const Record a = ReadItem(1);
  EXPECT_EQ(a.Single(f::kCurDay + f::kEnding), 0.0f);
  // The count row marks the day alone: the day's 9 becomes the counted 0, while the week keeps its
  // 8.
  EXPECT_EQ(a.Single(f::kCurWeek + f::kEnding), 8.0f) << "the week's ending only on its last day";
  EXPECT_EQ(a.Single(f::kEndingPost), NOT_ENTERED);

  const Record b = ReadItem(2);
  EXPECT_EQ(b.Single(f::kCurDay + f::kEnding), 7.0f);
  // Day and period start at zero, so they end up holding just the posted amounts.
  for (int seg : {f::kCurDay, f::kCurPeriod}) {
    EXPECT_EQ(b.Single(seg + f::kTransIn), 2.0f);
    EXPECT_EQ(b.Single(seg + f::kTransOut), 1.5f);
    EXPECT_EQ(b.Single(seg + f::kRawWaste), 0.25f);
  }
  // Transfers are added to what the segment holds, 10 + 2 = 12, whereas a count replaces the old
  // ending figure.
  EXPECT_EQ(b.Single(f::kCurWeek + f::kTransIn), 12.0f);
  EXPECT_EQ(b.Single(f::kPrevWeek + f::kTransIn), 0.0f);
  EXPECT_EQ(b.Single(f::kPrevPeriod + f::kTransIn), 0.0f);
  // Once applied, the movement fields go back to 0, but the count field goes back to NOT_ENTERED,
  // because a 0 there would be posted as a count by the next session.
  for (int field = f::kTransInPost; field <= f::kAveragePricePost; ++field) EXPECT_EQ(b.Single(field), 0.0f);

  const Record c = ReadItem(3);
  EXPECT_EQ(c.Single(f::kReceivedPost), 4.0f);
  // A skipped item must stay the same byte for byte, so its receipts are still there afterwards.
  EXPECT_EQ(c.bytes(), only84.bytes());

  const Record d = ReadItem(4);
  EXPECT_EQ(d.Single(f::kCurDay + f::kEnding), 6.0f);
  EXPECT_EQ(d.Single(f::kCurDay + f::kTransIn), 1.0f);
  EXPECT_EQ(d.Single(f::kEndingPost), NOT_ENTERED);

  // Transfers in and out nearly cancel here, yet the item still counts as touched and the full 5
  // reaches the day.
  EXPECT_EQ(ReadItem(5).Single(f::kCurDay + f::kTransIn), 5.0f);

  const std::string out = Printed();
  // A real count of 0 prints as 0.00. NP stands in the count column when no count was applied, be
  // it missing or negative.
  EXPECT_NE(out.find("   1     Zero count                0.00       0.00        0.00        0.00     \r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("   2     No count               NP            2.00        1.50        0.25     \r\n"),
            std::string::npos);
  EXPECT_NE(out.find("   4     Negative count         NP            1.00        0.00        0.00     \r\n"),
            std::string::npos);
  EXPECT_EQ(out.find("Receipts only"), std::string::npos);
  EXPECT_EQ(out.find("Untouched"), std::string::npos);
  EXPECT_EQ(out.find("Nothing to post"), std::string::npos);
}

// A total beyond the largest single (about 1.7E38) cannot be stored: the
// item is not posted -- every figure stays where it was, its posting fields
// included, for a later posting -- and the report prints it as not posted.
TEST_F(Qx0405Test, AnItemWhoseTotalWouldLeaveTheRangeIsNotPostedAndTheReportSaysSo) {
  // Only Vast's week overflows: 1E38 + 1E38 = 2E38, while its day and period would take 1E38
  // without trouble. A C++ float still holds 2E38, so the limit is that of the stored format, and
  // all marked segments have to be checked before the first one is changed.
  Record fine = Item("Fine");
  fine.SetSingle(f::kTransInPost, 2);
  Record vast = Item("Vast");
  vast.SetSingle(f::kEndingPost, 5);
  vast.SetSingle(f::kTransInPost, 1e38f);
  vast.SetSingle(f::kCurWeek + f::kTransIn, 1e38f);
  WriteInventory({fine, vast});
  MidWeekSession();

  EXPECT_EQ(Post(false), "QX0int");

  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kTransIn), 2.0f);
  EXPECT_EQ(ReadItem(2).bytes(), vast.bytes()) << "nothing of the item applied, nothing cleared";
  const std::string out = Printed();
  // The search string begins with the line break before the item's row, so the row itself starts
  // two characters further on.
  const std::size_t start = out.find("\r\n   2     Vast                      5.00 ");
  ASSERT_NE(start, std::string::npos) << out;
  const std::string line = out.substr(start + 2, out.find("\r\n", start + 2) - start - 2);
  EXPECT_TRUE(line.ends_with("        0.00        0.00     NOT POSTED")) << line;
  // Fine was posted in the same run, so the closing remark must not appear.
  EXPECT_EQ(out.find("Nothing to post"), std::string::npos);
}

// With the only item not posted, nothing was.
TEST_F(Qx0405Test, AReportOfItemsNotPostedOnlySaysNothingWasPosted) {
  Record vast = Item("Vast");
  vast.SetSingle(f::kRawWastePost, 1e38f);
  vast.SetSingle(f::kCurDay + f::kRawWaste, 1e38f);
  WriteInventory({vast});
  MidWeekSession();
  EXPECT_EQ(Post(false), "QX0int");
  EXPECT_EQ(ReadItem(1).bytes(), vast.bytes());
  // The refused item is still listed, and the remark follows it because no item was applied.
  EXPECT_NE(Printed().find("NOT POSTED\r\nNothing to post\r\n"), std::string::npos) << Printed();
}

TEST_F(Qx0405Test, TodayOnlyMarksApplyNothingAndTheReportSaysSo) {
  Record r = Item("Milk");
  r.SetSingle(f::kEndingPost, 3);
  r.SetSingle(f::kTransInPost, 1);
  WriteInventory({r});
  // Only the first column, today, is marked. It has no segment to post into, so the count of 3 and
  // the transfer of 1 must stay in the posting fields.
  Session({Marks("x     "), Marks("      "), Marks("x     "), Marks("x     "), Marks("x     "), Marks("x     ")},
          {2026, 12, 24}, {2026, 12, 24});
  Ctx().OrientFlag = "A";

  EXPECT_EQ(Post(false), "QX0int");
  EXPECT_EQ(ReadItem(1).bytes(), r.bytes());
  const std::string out = Printed();
  // Finding the text at position 0 proves that the adjustment report is the first thing printed,
  // right after the opening printer code.
  EXPECT_EQ(out.rfind("<A>\r\nInventory adjustment report     Store 001 Processed 12-24-2026 Post date 12-24-2026\r\n", 0), 0u)
      << out;
  EXPECT_NE(out.find("\r\nNothing to post\r\n***End of Report***\r\n[Z]\r\n\f\r\n"), std::string::npos);
  EXPECT_EQ(out.find("Batch adjustment"), std::string::npos) << "no recipes, no batch report";
}

TEST_F(Qx0405Test, OrientationAKeepsTheDaysReceiptsInFields84And85) {
  Record r = Item("Bread");
  r.SetSingle(f::kEndingPost, 5);
  r.SetSingle(f::kReceivedPost, 12);
  r.SetSingle(f::kAveragePricePost, 1.25);
  // Two records are written, but the assertions read only the first, which is also the only one
  // written again for the second run.
  WriteInventory({r, r});
  MidWeekSession();
  Ctx().OrientFlag = "A";
  EXPECT_EQ(Post(false), "QX0int");
  const Record a = ReadItem(1);
  EXPECT_EQ(a.Single(f::kCurDay + f::kEnding), 5.0f);
  EXPECT_EQ(a.Single(f::kEndingPost), NOT_ENTERED);
  EXPECT_EQ(a.Single(f::kReceivedPost), 12.0f);
  EXPECT_EQ(a.Single(f::kAveragePricePost), 1.25f);

  // Elsewhere a posting clears them.
  WriteInventory({r});
  // A posting hands on its session arguments emptied, so the second run is given a new set.
  MidWeekSession();
  Ctx().OrientFlag = "D";
  EXPECT_EQ(Post(false), "QX0int");
  EXPECT_EQ(ReadItem(1).Single(f::kReceivedPost), 0.0f);
  EXPECT_EQ(ReadItem(1).Single(f::kAveragePricePost), 0.0f);
}

TEST_F(Qx0405Test, ATornLastRecordIsNeitherPostedNorWrittenBack) {
  Record r = Item("Milk");
  r.SetSingle(f::kEndingPost, 3);
  for (int n : {2, 20}) {  // a posting of every record of the file, and of one of many
    // With n = 2 both items have a count to post; with n = 20 only the first does, and the rest
    // are untouched.
    std::vector<Record> items(static_cast<std::size_t>(n), n == 2 ? r : Item("Salt"));
    items[0] = r;
    WriteInventory(items);
    const std::string path = DataFileName(InventoryLayout());
    std::string bytes = testkit::TempDir::Read(path);
    const std::string torn = r.bytes().substr(0, 100);
    testkit::TempDir::Write(path, bytes + torn);
    MidWeekSession();
    EXPECT_EQ(Post(false), "QX0int");
    bytes = testkit::TempDir::Read(path);
    // The size must stay at 2 * 380 + 100 = 860 or 20 * 380 + 100 = 7700 bytes; a tail padded out
    // to a full record would make it longer.
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(n) * 380 + 100) << n;
    EXPECT_EQ(bytes.substr(bytes.size() - 100), torn) << n;
    EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 3.0f) << n;
    // Removing the file lets the next round start without this round's records and torn tail.
    std::filesystem::remove(path);
  }
}

TEST_F(Qx0405Test, ThePostingEndsTheSessionAndStartsQx0int) {
  // The item has nothing to post, so the session must end even when no figure changes.
  WriteInventory({Item("Salt")});
  MidWeekSession();
  // These three are set to leftover values so that the checks below can tell clearing from never
  // having been set.
  Ctx().BatchState = "0000";
  Ctx().Operation = "POST BATCHES";
  Ctx().ReEntryFlag = 1;
  EXPECT_EQ(Post(false), "QX0int");
  const ProgramContext& c = launcher_->last().context;
  EXPECT_EQ(c.PostingArgs[0], Marks(" xx x ")) << "the date row stays";
  // Entries 1 to 9 cover the other five mark rows, both dates, the restore flag and the posting
  // interval.
  for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(c.PostingArgs[i], "") << i;
  EXPECT_EQ(c.ViaRoute, "");
  EXPECT_EQ(c.BatchState, "");
  EXPECT_EQ(c.Operation, "");
  EXPECT_EQ(c.ReEntryFlag, 0);
  EXPECT_EQ(c.ReturnProgram, "QX0000");
  EXPECT_FALSE(FileExists(DataFileName("QXDPOSTR"))) << "the reports were printed";
}

}  // namespace
}  // namespace qx::qx0405
