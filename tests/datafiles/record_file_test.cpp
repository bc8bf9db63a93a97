#include "datafiles/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/context.h"
#include "datafiles/layouts.h"
#include "platform/qxerror.h"
#include "support/temp_dir.h"
#include "support/error_of.h"
#include "fault_disk.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A text field and a single: a record that reads blank and 0 is 3 blanks
// and 4 zero bytes.
constexpr FieldDefinition kSmall[] = {{3, FieldType::A, "\\ \\", "code"}, {6, FieldType::S, "###.##", "amount"}};
const Layout& Small() {
  static const Layout l("small", "SMALL", "SMALL", 8, kSmall);
  return l;
}

using testkit::TempDir;

class RecordFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ / name; }
  TempDir dir_;
};

using testkit::ErrorOf;

TEST_F(RecordFileTest, OpenCreatesAMissingFileEmpty) {
  const std::string p = Path("NEW.001");
  RecordFile f = RecordFile::Open(p, Small());
  EXPECT_TRUE(FileExists(p));
  EXPECT_EQ(f.RecordCount(), 0);
  EXPECT_EQ(fs::file_size(p), 0u);
}

TEST_F(RecordFileTest, ReadOnlyOpenNeverCreates) {
  const std::string p = Path("MISSING.001");
  EXPECT_EQ(ErrorOf([&] { RecordFile::OpenExistingReadOnly(p, Small()); }), err::FileNotFound);
  EXPECT_FALSE(FileExists(p));
  TempDir::Write(p, "abcdefgh");
  RecordFile f = RecordFile::OpenExistingReadOnly(p, Small());
  EXPECT_EQ(f.ReadBytes(1), "abcdefgh");
  EXPECT_EQ(ErrorOf([&] { f.Write(1, "x"); }), err::BadFileMode);
}

TEST_F(RecordFileTest, AppendRewriteAndExtend) {
  const std::string p = Path("SMALL.001");
  RecordFile f = RecordFile::Open(p, Small());
  Record r(Small());
  r.SetText(1, "AAA");
  r.SetSingle(2, 1.0);
  f.Write(1, r);  // count + 1 appends
  r.SetText(1, "BBB");
  f.Write(2, r);
  EXPECT_EQ(f.RecordCount(), 2);
  f.Write(1, "CC");  // a short buffer is padded: the whole record is written
  EXPECT_EQ(f.ReadBytes(1), "CC      ");
  f.Write(5, r);  // further out: records 3 and 4 read blank and 0
  EXPECT_EQ(f.RecordCount(), 5);
  for (int n : {3, 4}) {
    Record gap = f.Read(n);
    EXPECT_EQ(gap.Trimmed(1), "");
    EXPECT_EQ(gap.Single(2), 0.0f);
  }
  EXPECT_EQ(f.Read(5).Trimmed(1), "BBB");
  EXPECT_EQ(f.Read(5).Single(2), 1.0f);
  EXPECT_EQ(TempDir::Read(p).substr(16, 16), std::string("   \0\0\0\0 ", 8) + std::string("   \0\0\0\0 ", 8));
}

TEST_F(RecordFileTest, ExtensionWithoutLayoutIsBlank) {
  const std::string p = Path("RAW");
  RecordFile f = RecordFile::Open(p, 4);
  f.Write(3, "abcd");
  EXPECT_EQ(TempDir::Read(p), "        abcd");
  f.Write(600, "wxyz");  // a gap of several hundred records
  EXPECT_EQ(TempDir::Read(p), "        abcd" + std::string(596 * 4, ' ') + "wxyz");
}

TEST_F(RecordFileTest, BadRecordNumbers) {
  RecordFile f = RecordFile::Open(Path("S"), Small());
  f.Write(1, "12345678");
  EXPECT_EQ(ErrorOf([&] { f.ReadBytes(0); }), err::BadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { f.ReadBytes(-3); }), err::BadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { f.Write(0, "x"); }), err::BadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { f.ReadBytes(2); }), err::InputPastEnd);
}

// A record file's own writes go through the disk interface, so a full disk
// met by a single write (a browser edit, not an update unit) is the suite's
// error 61 and leaves the record as it was.
TEST_F(RecordFileTest, ItsWritesMeetTheDiskOfTheFaultTests) {
  RecordFile f = RecordFile::Open(Path("S"), Small());
  f.Write(1, "12345678");
  testkit::FaultDisk disk(dir_.path());
  disk.FailAt(1, false);
  UseRecordFileDisk(&disk);
  const int error = ErrorOf([&] { f.Write(1, "abcdefgh"); });
  const int after = ErrorOf([&] { f.Write(2, "abcdefgh"); });
  UseRecordFileDisk(nullptr);
  EXPECT_EQ(error, err::DiskFull);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(disk.ops(), 2);
  EXPECT_EQ(f.ReadBytes(1), "12345678");
  EXPECT_EQ(f.ReadBytes(2), "abcdefgh");
}

TEST_F(RecordFileTest, TruncatedAtEveryLength) {
  // Three records; cut after every byte count: whole records stay readable,
  // the partial one is not counted, and appending overwrites it.
  std::string full;
  for (char c : {'a', 'b', 'c'}) full += std::string(8, c);
  const std::string p = Path("CUT");
  for (std::size_t len = 0; len <= full.size(); ++len) {
    TempDir::Write(p, full.substr(0, len));
    RecordFile f = RecordFile::Open(p, Small());
    const int whole = static_cast<int>(len / 8);
    ASSERT_EQ(f.RecordCount(), whole) << len;
    for (int n = 1; n <= whole; ++n) ASSERT_EQ(f.ReadBytes(n), std::string(8, "abc"[n - 1])) << len;
    ASSERT_EQ(ErrorOf([&] { f.ReadBytes(whole + 1); }), err::InputPastEnd) << len;
    f.Write(whole + 1, "zzzzzzzz");
    ASSERT_EQ(f.RecordCount(), whole + 1) << len;
    ASSERT_EQ(TempDir::Read(p), full.substr(0, whole * 8) + "zzzzzzzz") << len;
  }
}

// Block reads: whole records only, clipped at the end, the walk crossing
// block boundaries and a torn last record in the same order as ReadBytes.
TEST_F(RecordFileTest, BlockReadsGiveWholeRecordsInOrder) {
  const std::string p = Path("BLOCKS");
  std::string full;
  for (char c : {'a', 'b', 'c'}) full += std::string(8, c);
  TempDir::Write(p, full + "dd");  // a torn fourth record
  RecordFile f = RecordFile::OpenExistingReadOnly(p, Small());
  EXPECT_EQ(f.ReadRecords(1, 10), full);
  EXPECT_EQ(f.ReadRecords(2, 1), std::string(8, 'b'));
  EXPECT_EQ(f.ReadRecords(4, 1), "");
  EXPECT_EQ(f.ReadRecords(9, 5), "");
  EXPECT_EQ(ErrorOf([&] { f.ReadRecords(0, 1); }), err::BadRecordNumber);
  std::string walked;
  f.ForEachRecord([&](int n, std::string_view bytes) {
    walked += std::to_string(n) + std::string(bytes.substr(0, 1));
  }, 2);
  EXPECT_EQ(walked, "2b3c");

  // Records of 400 000 bytes: two to a block, so five records take three
  // blocks, the last one short.
  const int len = 400000;
  const std::string big_path = Path("BIG");
  RecordFile big = RecordFile::Open(big_path, len);
  for (int n = 1; n <= 5; ++n) big.Write(n, std::string(len, static_cast<char>('0' + n)));
  std::vector<int> seen;
  big.ForEachRecord([&](int n, std::string_view bytes) {
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(len));
    ASSERT_EQ(bytes.front(), static_cast<char>('0' + n));
    ASSERT_EQ(bytes.back(), static_cast<char>('0' + n));
    seen.push_back(n);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  seen.clear();
  big.ForEachRecord([&](int n, std::string_view) { seen.push_back(n); }, 2, 4);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
}

TEST_F(RecordFileTest, FileNamesFromTheContext) {
  Ctx().DataPath = "/data/";
  Ctx().StoreNumber = "007";
  EXPECT_EQ(DataFileName(InventoryLayout()), "/data/QXDINVT.007");
  EXPECT_EQ(SystemFileName("QXDVEND"), "/data/QXDVEND");
}

TEST_F(RecordFileTest, MovedFromFileIsClosed) {
  RecordFile a = RecordFile::Open(Path("M"), 4);
  RecordFile b = std::move(a);
  EXPECT_FALSE(a.is_open());
  EXPECT_TRUE(b.is_open());
  EXPECT_EQ(ErrorOf([&] { a.RecordCount(); }), err::BadFileNameOrNumber);
}

}  // namespace
}  // namespace qx
