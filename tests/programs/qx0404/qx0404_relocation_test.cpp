// A held same-day posting moved aside before a session for another date, and
// a save file left by an earlier session put back first.
#include "posting/prepost_save.h"
#include "datafiles/update_unit.h"
#include "qx0404_fixture.h"

namespace qx::qx0404 {
namespace {

using namespace inventory_f;
constexpr int kMidWeek = 40;

struct Saved {
  int record;
  float f80, f81, f84;
};

std::vector<Saved> ReadSave(const std::string& path) {
  std::vector<Saved> out;
  RecordFile f = RecordFile::Open(path, PrePostSaveLayout());
  for (int n = 1; n <= f.RecordCount(); ++n) {
    const Record r = f.Read(n);
    out.push_back({r.Int(prepost_f::kRecordNumber), r.Single(prepost_f::kField80),
                   r.Single(prepost_f::kField80 + 1), r.Single(prepost_f::kField80 + 4)});
  }
  return out;
}

void WriteSave(const std::string& path, const std::vector<Saved>& records) {
  RecordFile f = RecordFile::Open(path, PrePostSaveLayout());
  int n = 0;
  for (const Saved& s : records) {
    Record r(PrePostSaveLayout());
    r.SetInt(prepost_f::kRecordNumber, s.record);
    r.SetSingle(prepost_f::kField80, s.f80);
    r.SetSingle(prepost_f::kField80 + 1, s.f81);
    r.SetSingle(prepost_f::kField80 + 4, s.f84);
    f.Write(++n, r);
  }
}

class RelocationTest : public Qx0404Test {
 protected:
  void SetUp() override {
    Qx0404Test::SetUp();
    MakeCalendar(kMidWeek, kMidWeek, 'D');
    MakeInventory(4, [](Record& r, int i) {
      if (i == 2) r.SetSingle(kTransInPost, 5);
      if (i == 3) r.SetSingle(kEndingPost, 0);  // a count of 0 is a count
      if (i == 4) r.SetSingle(kReceivedPost, 7);
      if (i == 1) {  // held batch figures only
        r.SetSingle(kBatchesMade, 2);
        r.SetSingle(kBatchYield, 1.5);
      }
    });
    SetHeld();
  }
  // Posts for record `date` of the calendar and confirms.
  std::string PostFor(int date) {
    TypeDate(date);
    Keys({keys::Enter});
    return Run();
  }
  bool Untouched(const Record& r) {
    return r.Single(kEndingPost) == NOT_ENTERED && r.Single(kTransInPost) == 0 && r.Single(kReceivedPost) == 0;
  }
};

TEST_F(RelocationTest, AHeldPostingIsMovedAsideForAnotherDate) {
  ASSERT_EQ(PostFor(kMidWeek - 1), "QX0502");
  EXPECT_EQ(launcher_->last().context.PostingArgs[posting_arg::kRestore], "restore");
  EXPECT_EQ(launcher_->last().context.ViaRoute, "VIA02QX0405");
  const std::vector<Saved> saved = ReadSave(PrePostSavePath());
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].record, 2);
  EXPECT_EQ(saved[0].f81, 5);
  EXPECT_EQ(saved[1].record, 3);
  EXPECT_EQ(saved[1].f80, 0);
  EXPECT_EQ(saved[2].record, 4);
  EXPECT_EQ(saved[2].f84, 7);
  EXPECT_EQ(saved[2].f80, NOT_ENTERED);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Untouched(Item(i))) << i;
  EXPECT_EQ(testkit::TempDir::Read(PrePostStorePath()), "001\r\n");
  EXPECT_EQ(Item(2).Trimmed(kDescription), "ITEM 2");
  // The held batch figures went aside too.
  RecordFile batches = RecordFile::Open(PrePostBatchPath(), PrePostBatchLayout());
  ASSERT_EQ(batches.RecordCount(), 1);
  EXPECT_EQ(batches.Read(1).Int(prepost_batch_f::kRecordNumber), 1);
  EXPECT_EQ(batches.Read(1).Single(prepost_batch_f::kBatchYield), 1.5f);
  EXPECT_EQ(Item(1).Single(kBatchesMade), 0);

  // The posting run's restore puts all of it back and empties the files.
  {
    UpdateUnit unit(Ctx().DataPath);
    RecordFile inv = RecordFile::Open(Path("QXDINVT.001"), InventoryLayout());
    EXPECT_EQ(RestorePrePost(unit, inv), 4);
    ClearPrePost(unit);
    unit.Commit();
  }
  EXPECT_EQ(Item(1).Single(kBatchesMade), 2);
  EXPECT_EQ(Item(2).Single(kTransInPost), 5);
  EXPECT_EQ(Item(3).Single(kEndingPost), 0);
  EXPECT_EQ(Item(4).Single(kReceivedPost), 7);
  EXPECT_EQ(PrePostSaveCount(), 0);
}

// A torn last record (a write cut short) is no item: it is neither saved nor
// written back as a zero-padded record.
TEST_F(RelocationTest, ATornLastRecordIsLeftAlone) {
  const std::string tail(100, '\x7F');
  testkit::TempDir::Write(Path("QXDINVT.001"), testkit::TempDir::Read(Path("QXDINVT.001")) + tail);
  ASSERT_EQ(PostFor(kMidWeek - 1), "QX0502");
  const std::string after = testkit::TempDir::Read(Path("QXDINVT.001"));
  EXPECT_EQ(after.size(), 4u * 380 + tail.size());
  EXPECT_EQ(after.substr(4 * 380), tail);
  EXPECT_EQ(ReadSave(PrePostSavePath()).size(), 3u);
}

TEST_F(RelocationTest, ASameDayPostingKeepsTheHeldFigures) {
  ASSERT_EQ(PostFor(kMidWeek), "QX0502");
  EXPECT_EQ(launcher_->last().context.PostingArgs[posting_arg::kRestore], "N");
  EXPECT_FALSE(std::filesystem::exists(PrePostSavePath()));
  EXPECT_EQ(Item(2).Single(kTransInPost), 5);
}

// The earlier save file goes back into its own store before the new one is
// written; a save record naming no inventory record is skipped.
TEST_F(RelocationTest, AnEarlierSaveFileIsRestoredIntoItsStoreFirst) {
  struct Case {
    const char* owner;  // "" for a save file without its store line
    bool into_this_store;
  } cases[] = {{"001", true}, {"", true}, {"002", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    TearDown();
    for (const char* f : {"QXDINVT.001", "QXDINVT.002", "QXDINVT.$$$", "QXDINVT.$$S", "QXDINVT.$$B", "QXDPSES.001"})
      std::filesystem::remove(Path(f));
    SetUp();
    std::filesystem::copy_file(Path("QXDINVT.001"), Path("QXDINVT.002"));
    WriteSave(PrePostSavePath(), {{1, 9, 0, 0}, {99, 1, 1, 1}});
    if (*c.owner) testkit::TempDir::Write(PrePostStorePath(), std::string(c.owner) + "\r\n");
    ASSERT_EQ(PostFor(kMidWeek - 1), "QX0502");
    const std::vector<Saved> saved = ReadSave(PrePostSavePath());
    ASSERT_EQ(saved.size(), c.into_this_store ? 4u : 3u);  // 2, 3, 4 and the restored 1
    if (c.into_this_store) {
      EXPECT_EQ(saved[0].record, 1);
      EXPECT_EQ(saved[0].f80, 9);
    } else {
      EXPECT_EQ(Item(1, "002").Single(kEndingPost), 9);
      EXPECT_EQ(Item(2, "002").Single(kTransInPost), 5);  // store 002's own figures stay
    }
    EXPECT_EQ(Item(1).Single(kEndingPost), NOT_ENTERED);
  }
}

}  // namespace
}  // namespace qx::qx0404
