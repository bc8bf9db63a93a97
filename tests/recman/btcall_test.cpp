// The call routine over the record manager: operation names, the create on
// first open, the key buffer, closing all, the error texts and the screen.
#include <gtest/gtest.h>

#include "frame/frame.h"
#include "support/test_launcher.h"
#include "platform/headless.h"
#include "recman/btcall.h"
#include "recman/record_manager.h"
#include "support/temp_dir.h"

namespace qx::recman {
namespace {

// Names are compared by case and to the last blank: "Close" and "add " give 999, like the empty
// text. It is still not plain equality throughout, since "reopen" counts as open and "get next ="
// gives 6 (next), not 5 (equal).
TEST(OperationCodeTest, NamesMapInTheTablesOrder) {
  struct Case {
    const char* text;
    int code, mode;
  } cases[] = {
      {"open", 0, 0},           {"open speed", 0, -1},  {"speedy open", 0, -1},
      {"close", 1, 0},          {"add", 2, 0},          {"mod", 3, 0},
      {"del", 4, 0},            {"get next", 6, 0},     {"get prev", 7, 0},
      {"get =", 5, 0},          {"get >=", 9, 0},       {"get =<", 11, 0},
      {"get >", 8, 0},          {"get <", 10, 0},       {"get low", 12, 0},
      {"get high", 13, 0},      {"stat", 15, 0},        {"begin", 19, 0},
      {"end", 20, 0},           {"abort", 21, 0},       {"reset", 28, 0},
      {"get next =", 6, 0},     {"reopen", 0, 0},       {"add ", 999, 0},
      {"Close", 999, 0},        {"get", 999, 0},        {"", 999, 0},
      {"delete", 999, 0},
  };
  for (const Case& c : cases) {
    // 7 is no row's expected mode, so a call that left mode unset would fail, also for the names
    // that give 999.
    int mode = 7;
    EXPECT_EQ(OperationCode(c.text, &mode), c.code) << '"' << c.text << '"';
    EXPECT_EQ(mode, c.mode) << '"' << c.text << '"';
  }
}

// BTCALL takes no file argument: it works on whatever CurrentFile() describes. Each test therefore
// starts from a reset layer and a fresh description of file 3, and changes that description to
// turn to another file.
class BtcallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecordManagerLayer();
    FileDescription& d = CurrentFile();
    d.file_number = 3;
    d.file_name = dir_ / "vendors.btr";
    d.record_length = 10;
    // Positions count from 1. The true in the second entry joins it to the third, so these three
    // entries make two keys: bytes 1-3, and bytes 4-5 with 6-7.
    d.keys = {{1, 3, 'A', 'U', false}, {4, 2, 'A', 'D', true}, {6, 2, 'N', 'D', false}};
  }
  void TearDown() override { ResetRecordManagerLayer(); }

  // Gives back the status and leaves the operation code in code_. The key goes through the member
  // key_ so that a test can look at it after the call. Key numbers start at 1 here.
  int Call(const char* operation, int key_number = 1, std::string key = {}) {
    int code = 0, status = 0;
    key_ = key;
    BTCALL(key_, key_number, operation, code, status);
    code_ = code;
    return status;
  }

  testkit::TempDir dir_;
  std::string key_;
  int code_ = 0;
};

TEST_F(BtcallTest, FirstOpenCreatesTheFileFromItsDescription) {
  ASSERT_EQ(Call("open"), 0);
  EXPECT_TRUE(IsOpen(3));
  EXPECT_EQ(RecordBuffer(3), std::string(10, ' '));
  for (const char* r : {"BBBxy\x01\x00...", "AAAxz\x02\x00...", "CCCxy\x00\x01..."}) {
    // The length is given because the records hold zero bytes, at which a plain conversion from
    // the literal would stop: 3 + 2 + 2 + 3 = 10 bytes.
    RecordBuffer(3) = std::string(r, 10);
    ASSERT_EQ(Call("add"), 0);
  }
  // Key 2 has two segments (4-5 and 6-7) and sorts by both.
  std::string codes;
  // B and C share "xy", so bytes 6-7 decide, low byte first: 01 00 is 1 and 00 01 is 256. Compared
  // as plain bytes, C would come before B. A has "xz" and comes last.
  for (int s = Call("get low", 2); s == 0; s = Call("get next", 2)) codes += RecordBuffer(3)[0];
  EXPECT_EQ(codes, "BCA");
  EXPECT_EQ(Call("get =", 1, "AAA"), 0);
  EXPECT_EQ(key_, "AAA");
  EXPECT_EQ(RecordBuffer(3).substr(0, 5), "AAAxz");
  EXPECT_EQ(Call("get >", 1, "AAA"), 0);
  EXPECT_EQ(RecordBuffer(3)[0], 'B');
  EXPECT_EQ(Call("fetch"), kNoOperation);
  EXPECT_EQ(code_, kNoOperation);

  BTCLOSEALL();
  EXPECT_FALSE(IsOpen(3));
  EXPECT_EQ(Call("get low"), status::kFileNotOpen);
  ASSERT_EQ(Call("open"), 0);  // the file is there now: opened, not made again
  EXPECT_EQ(Call("get low"), 0);
  // A file made anew would be empty, so finding AAA shows that the records outlived the close.
  EXPECT_EQ(RecordBuffer(3)[0], 'A');
}

TEST_F(BtcallTest, AFileThatCannotBeMadeIsTriedOnce) {
  CurrentFile().file_name = dir_ / "missing-dir/vendors.btr";
  EXPECT_EQ(Call("open"), status::kCreateIoError);
  // The code is still that of open, though the status tells of the failed create.
  EXPECT_EQ(code_, 0);
  EXPECT_FALSE(IsOpen(3));
}

TEST_F(BtcallTest, BlocksOfALargerFileNumberStartBlank) {
  ASSERT_EQ(Call("open"), 0);
  CurrentFile().file_number = 12;
  CurrentFile().file_name = dir_ / "other.btr";
  ASSERT_EQ(Call("open"), 0);
  // Only the number goes back to 3. The name is still other.btr, so the next open puts that file
  // under number 3.
  CurrentFile().file_number = 3;
  EXPECT_EQ(Call("get low"), status::kFileNotOpen);
  EXPECT_FALSE(IsOpen(3));
  ASSERT_EQ(Call("open"), 0);
  EXPECT_EQ(Call("reset"), 0);
  EXPECT_FALSE(IsOpen(3));
  EXPECT_EQ(Call("get low"), status::kFileNotOpen);
}

// The search runs from the top and ends at the 99 line, whose own text can still be asked for.
// Status 20 stands below it and so gives "Not Found", while a file that is empty, absent or
// without a 99 line gives an empty text.
TEST(BtErrorTextTest, LinesUpToThe99Line) {
  testkit::TempDir dir;
  const std::string path = dir / "bterrors.dat";
  testkit::TempDir::Write(path, "4,Key value not found\r\n12,File not found\r\n99,Status not listed\r\n20,After the end\r\n");
  EXPECT_EQ(BtErrorText(12, path), "File not found");
  EXPECT_EQ(BtErrorText(99, path), "Status not listed");
  EXPECT_EQ(BtErrorText(20, path), "Not Found");
  testkit::TempDir::Write(path, "4,Key value not found\n");
  EXPECT_EQ(BtErrorText(12, path), "");  // no 99 line: the end of the file ends the search
  testkit::TempDir::Write(path, "");
  EXPECT_EQ(BtErrorText(4, path), "");
  EXPECT_EQ(BtErrorText(4, dir / "none.dat"), "");
  // The status comes first in the arguments but last in the line. The text is put directly before
  // " Operation=", so an empty one leaves a leading blank.
  EXPECT_EQ(BtErrorLine(12, 0, ""), " Operation= 0 Error= 12");
  EXPECT_EQ(BtErrorLine(12, 0, "File not found"), "File not found Operation= 0 Error= 12");
}

TEST(BterrorTest, ShowsTheTextWaitsForAKeyAndStartsTheMenu) {
  testkit::TempDir dir;
  const auto old = std::filesystem::current_path();
  // BTERROR is given no path, so the test moves to the directory that holds its bterrors.dat. The
  // old directory is restored before the temporary one goes away.
  std::filesystem::current_path(dir.path());
  testkit::TempDir::Write(dir / "bterrors.dat", "2,I/O error\r\n99,x\r\n");
  HeadlessConsole& con = InstallHeadless();
  TestLauncher launcher;
  // The key must be waiting before the call, because BTERROR does not leave until it has one. The
  // empty queue at the end shows that it was taken.
  con.PushKey('x');
  EXPECT_THROW(BTERROR(2, 12), HandOver);
  std::filesystem::current_path(old);
  EXPECT_EQ(launcher.last().program, "QX0000");
  EXPECT_NE(con.Text(10).find("I/O error Operation= 12 Error= 2"), std::string::npos);
  EXPECT_EQ(con.TextAt(12, 30, 13), "Press any key");
  EXPECT_EQ(con.PendingKeys(), 0u);
}

}  // namespace
}  // namespace qx::recman
