// Records changed from a screen while another terminal changes the same
// file: the merge of the fields the user changed into the record as it is on
// disk, the checked delete, the append into the slot free at that moment,
// and the lock and recovery they are made under.
#include "datafiles/shared_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "datafiles/layouts.h"
#include "datafiles/update_unit.h"
#include "platform/qxerror.h"
#include "support/eager_disk.h"
#include "support/error_of.h"
#include "support/lock_holder.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::ErrorOf;
using testkit::TempDir;

// QXDXPOS: field 1 an integer at 0, 4 a text at 4, 6 a text at 16; bytes
// 26-39 belong to no field.
Record CrossRef(int ring, const std::string& source, const std::string& pos) {
  Record r(CrossRefLayout());
  r.SetInt(1, ring);
  r.SetText(4, source);
  r.SetText(6, pos);
  return r;
}

class SharedRecordTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "QXDXPOS.001"; }
  RecordFile Fresh(const Record& first) const {
    RecordFile f = RecordFile::Open(Path(), CrossRefLayout());
    f.Write(1, first);
    return f;
  }
  TempDir dir_;
};

TEST_F(SharedRecordTest, OnlyTheFieldsTheUserChangedGoIntoTheRecordAsItIsNow) {
  const Record shown = CrossRef(1, "S", "P");
  struct Case {
    const char* what;
    Record edited, other;  // what this terminal typed, what the other wrote meanwhile
    Record after;
    std::vector<int> changed_elsewhere;
    bool written;
  };
  Record gap_edit = shown;
  gap_edit.bytes()[30] = 'X';
  Record gap_after = CrossRef(7, "S", "P");
  gap_after.bytes()[30] = 'X';
  const Case cases[] = {
      {"nobody else", CrossRef(1, "MINE", "P"), shown, CrossRef(1, "MINE", "P"), {}, true},
      {"another field changed there", CrossRef(1, "MINE", "P"), CrossRef(1, "S", "POS2"),
       CrossRef(1, "MINE", "POS2"), {}, true},
      {"the same field changed there", CrossRef(1, "MINE", "P"), CrossRef(1, "THEIRS", "P"),
       CrossRef(1, "THEIRS", "P"), {4}, false},
      {"the same value typed there", CrossRef(1, "SAME", "P"), CrossRef(1, "SAME", "P"),
       CrossRef(1, "SAME", "P"), {}, false},
      {"one of two fields changed there", CrossRef(1, "MINE", "MINE"), CrossRef(1, "S", "THEIRS"),
       CrossRef(1, "MINE", "THEIRS"), {6}, true},
      {"bytes outside the fields", gap_edit, CrossRef(7, "S", "P"), gap_after, {}, true},
      {"a number changed there", CrossRef(2, "S", "P"), CrossRef(3, "S", "P"), CrossRef(3, "S", "P"), {1},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordFile mine = Fresh(shown);
    RecordFile::Open(Path(), CrossRefLayout()).Write(1, c.other);
    const FieldMerge m = WriteEditedFields(mine, 1, shown, c.edited);
    EXPECT_EQ(m.now.bytes(), c.after.bytes());
    EXPECT_EQ(mine.Read(1).bytes(), c.after.bytes());
    EXPECT_EQ(m.changed_elsewhere, c.changed_elsewhere);
    EXPECT_EQ(m.written, c.written);
    EXPECT_FALSE(m.gone);
  }
  RecordFile mine = Fresh(shown);
  const FieldMerge m = WriteEditedFields(mine, 2, shown, CrossRef(1, "MINE", "P"));
  EXPECT_TRUE(m.gone);
  EXPECT_EQ(mine.RecordCount(), 1);
}

TEST_F(SharedRecordTest, RecordPiecesCoverTheRecordOnceWithOverlapsJoined) {
  static constexpr FieldDefinition kFields[] = {
      {4, FieldType::A, "", "A", 0}, {2, FieldType::I, "", "B", 6}, {4, FieldType::S, "", "C", 6},
      {2, FieldType::A, "", "D", 8}, {2, FieldType::A, "", "E", 12}};
  const Layout layout("t", "t", "T", 16, kFields);
  const std::vector<RecordPiece> p = RecordPieces(layout, 16);
  const std::vector<std::array<int, 3>> want = {{0, 4, 1}, {4, 2, 0}, {6, 4, 2}, {10, 2, 0}, {12, 2, 5}, {14, 2, 0}};
  ASSERT_EQ(p.size(), want.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(p[i].offset, want[i][0]) << i;
    EXPECT_EQ(p[i].size, want[i][1]) << i;
    EXPECT_EQ(p[i].field, want[i][2]) << i;
  }
}

// A delete checks the record is still the one shown; an add takes the slot
// after the last record at that moment, whatever this terminal saw before.
TEST_F(SharedRecordTest, DeleteChecksTheRecordAndAddTakesTheSlotFreeNow) {
  const Record shown = CrossRef(1, "S", "P");
  RecordFile mine = Fresh(shown);
  RecordFile other = RecordFile::Open(Path(), CrossRefLayout());
  Record now(CrossRefLayout());
  const Record blank(CrossRefLayout());
  other.Write(1, CrossRef(1, "THEIRS", "P"));
  EXPECT_FALSE(WriteIfUnchanged(mine, 1, shown, blank, now));
  EXPECT_EQ(now.Trimmed(4), "THEIRS");
  EXPECT_EQ(mine.Read(1).Trimmed(4), "THEIRS");
  EXPECT_TRUE(WriteIfUnchanged(mine, 1, now, blank, now));
  EXPECT_EQ(mine.Read(1).bytes(), blank.bytes());
  EXPECT_FALSE(WriteIfUnchanged(mine, 5, shown, blank, now));

  EXPECT_EQ(AppendRecord(mine, CrossRef(2, "A", ""), 3), 2);
  EXPECT_EQ(AppendRecord(other, CrossRef(3, "B", ""), 3), 3);
  EXPECT_EQ(AppendRecord(mine, CrossRef(4, "C", ""), 3), 0);
  EXPECT_EQ(mine.RecordCount(), 3);
  EXPECT_EQ(mine.Read(2).Trimmed(4), "A");
  EXPECT_EQ(mine.Read(3).Trimmed(4), "B");
}

// An added record is taken back only while it is the last one and as it was
// appended: after another terminal's add, or once written to, it stays.
TEST_F(SharedRecordTest, AnAddTakenBackOnlyWhileItIsLastAndUnchanged) {
  const Record blank(CrossRefLayout());
  RecordFile mine = Fresh(CrossRef(1, "S", "P"));
  RecordFile other = RecordFile::Open(Path(), CrossRefLayout());
  ASSERT_EQ(AppendRecord(mine, blank, 9), 2);
  ASSERT_EQ(AppendRecord(other, blank, 9), 3);
  EXPECT_FALSE(RemoveLastIfUnchanged(mine, 2, blank)) << "another add came after it";
  other.Write(3, CrossRef(3, "THEIRS", ""));
  EXPECT_FALSE(RemoveLastIfUnchanged(mine, 3, blank)) << "written to meanwhile";
  EXPECT_TRUE(RemoveLastIfUnchanged(other, 3, CrossRef(3, "THEIRS", "")));
  EXPECT_EQ(mine.RecordCount(), 2);
  EXPECT_TRUE(RemoveLastIfUnchanged(mine, 2, blank));
  EXPECT_EQ(other.RecordCount(), 1);
  EXPECT_EQ(fs::file_size(Path()), static_cast<std::uintmax_t>(CrossRefLayout().record_length()));
  EXPECT_FALSE(RemoveLastIfUnchanged(mine, 2, blank));
}

// They wait for an update at another terminal (and are refused when it takes
// too long), and the unit a killed program left is rolled back before they
// write, so that the next program's recovery does not take their write back
// with it (a journal naming the payroll directory too, which the program's
// start trusted); a unit of this program's own is left alone.
TEST_F(SharedRecordTest, WritesAreMadeUnderTheLockAfterAnUnfinishedUnitIsRolledBack) {
  RecordFile mine = Fresh(CrossRef(1, "S", "P"));
  mine.Write(2, CrossRef(2, "S2", "P2"));
  const std::string dir = dir_.path().string();
  {
    testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(100));
    testkit::LockHeldElsewhere other(dir);
    EXPECT_EQ(ErrorOf([&] { WriteEditedFields(mine, 2, mine.Read(2), CrossRef(2, "MINE", "P2")); }),
              err::PermissionDenied);
    EXPECT_EQ(mine.Read(2).Trimmed(4), "S2");
  }
  {
    testkit::LockHeldElsewhere brief(dir, std::chrono::milliseconds(100));
    EXPECT_TRUE(WriteEditedFields(mine, 2, mine.Read(2), CrossRef(2, "WAITED", "P2")).written);
  }
  {
    UpdateUnit unit(dir);
    unit.Write(mine, 1, CrossRef(1, "UNIT", "P"));
    EXPECT_TRUE(WriteEditedFields(mine, 2, mine.Read(2), CrossRef(2, "NESTED", "P2")).written);
    unit.Commit();
  }
  EXPECT_EQ(mine.Read(1).Trimmed(4), "UNIT");
  EXPECT_EQ(mine.Read(2).Trimmed(4), "NESTED");
  mine.Write(1, CrossRef(1, "S", "P"));
  // The program's start trusted the payroll directory to journals, as the
  // frame's start-up recovery does.
  const fs::path payroll = dir_.path() / "payroll";
  fs::create_directories(payroll);
  TempDir::Write((payroll / "PADQXS.017").string(), "before");
  EXPECT_FALSE(RecoverUpdates(dir, "", {payroll.string()}));
  const pid_t pid = fork();
  if (pid == 0) {
    RecordFile f = RecordFile::Open(Path(), CrossRefLayout());
    auto* unit = new UpdateUnit(dir, *new testkit::EagerDisk);  // writes at once, journal first
    unit->Write(f, 1, CrossRef(9, "KILLED", ""));
    unit->Write(f, 3, CrossRef(9, "KILLED", ""));  // an append: its rollback cuts the file
    unit->Append((payroll / "PADQXS.017").string(), " and after");  // a transfer file
    _exit(0);  // no commit, no rollback: as a kill leaves it
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(fs::exists(dir_ / kJournalName));
  const FieldMerge m = WriteEditedFields(mine, 2, mine.Read(2), CrossRef(2, "MINE", "P2"));
  EXPECT_TRUE(m.written);
  EXPECT_FALSE(fs::exists(dir_ / kJournalName));
  EXPECT_EQ(AppendRecord(mine, CrossRef(3, "ADDED", ""), 999), 3);
  EXPECT_FALSE(RecoverUpdates(dir_.path().string()));
  ASSERT_EQ(mine.RecordCount(), 3);
  EXPECT_EQ(mine.Read(1).Trimmed(4), "S");
  EXPECT_EQ(mine.Read(2).Trimmed(4), "MINE");
  EXPECT_EQ(mine.Read(3).Trimmed(4), "ADDED");
  EXPECT_EQ(TempDir::Read((payroll / "PADQXS.017").string()), "before");
}

// A file replaced whole by another program (renamed over) while this one
// holds it open: Refresh takes the new file, and a unit refuses to write
// into the old one, whose records this program read.
TEST_F(SharedRecordTest, AFileReplacedWholeIsTakenAgainAndNeverWrittenStale) {
  RecordFile mine = Fresh(CrossRef(1, "OLD", ""));
  const auto replace = [&](const std::string& source) {
    const std::string temp = Path() + ".new";
    RecordFile::Open(temp, CrossRefLayout()).Write(1, CrossRef(1, source, ""));
    ASSERT_EQ(std::rename(temp.c_str(), Path().c_str()), 0);
  };
  replace("NEW");
  EXPECT_EQ(mine.Read(1).Trimmed(4), "OLD");
  {
    UpdateUnit unit(dir_.path().string());
    EXPECT_EQ(ErrorOf([&] { unit.Write(mine, 1, CrossRef(1, "STALE", "")); }), err::PathFileAccess);
  }
  EXPECT_EQ(RecordFile::OpenExistingReadOnly(Path(), CrossRefLayout()).Read(1).Trimmed(4), "NEW");
  EXPECT_EQ(mine.Read(1).Trimmed(4), "NEW");  // the refusal took the file as it is now
  EXPECT_FALSE(mine.Refresh());
  replace("NEWER");
  const FieldMerge m = WriteEditedFields(mine, 1, CrossRef(1, "NEW", ""), CrossRef(1, "NEW", "POS"));
  EXPECT_TRUE(m.written);
  const Record on_disk = RecordFile::OpenExistingReadOnly(Path(), CrossRefLayout()).Read(1);
  EXPECT_EQ(on_disk.Trimmed(4), "NEWER");
  EXPECT_EQ(on_disk.Trimmed(6), "POS");

  // Of two files open on the path, the one taken again is written; the
  // other, still the old file, is refused as well after it.
  RecordFile other = RecordFile::Open(Path(), CrossRefLayout());
  replace("NEWEST");
  {
    UpdateUnit unit(dir_.path().string());
    EXPECT_TRUE(mine.Refresh());
    unit.Write(mine, 1, CrossRef(1, "MINE", ""));
    EXPECT_EQ(ErrorOf([&] { unit.Write(other, 1, CrossRef(1, "STALE", "")); }), err::PathFileAccess);
  }
  EXPECT_EQ(RecordFile::OpenExistingReadOnly(Path(), CrossRefLayout()).Read(1).Trimmed(4), "NEWEST");
}

}  // namespace
}  // namespace qx
