// The record browser on its own: a small cross-reference file browsed
// through one column, over a selection of records as the batch posting
// runs it, and with the pop-up for values a field cannot hold.
#include <chrono>
#include <optional>

#include "browse/record_browser.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "support/lock_holder.h"
#include "support/screens_fixture.h"
#include "support/temp_dir.h"

namespace qx::testing {
namespace {

using keys::Enter;
using keys::Esc;
using keys::F1;
using keys::F8;

class RecBrowserTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    file_.emplace(RecordFile::Open(dir_ / "QXDXPOS.001", CrossRefLayout()));
    for (int i = 1; i <= 20; ++i) {
      Record r(CrossRefLayout());
      r.SetText(4, "S" + std::to_string(i));
      file_->Write(i, r);
    }
  }
  BrowserSetup Setup(BrowserColumn column) {
    BrowserSetup s;
    s.file = &*file_;
    s.layout = &CrossRefLayout();
    s.columns = {{}, std::move(column)};
    return s;
  }
  BrowserSetup SelectionSetup(int key_column) {
    BrowserSetup s = Setup({"SOURCE    ", 10, "\\        \\", 10, 4, FieldType::A});
    s.key_column = key_column;
    s.selection = {9, 3, 17};
    s.template_keys = true;
    s.f1_searches_key = true;
    return s;
  }
  Record Read(int n) const { return file_->Read(n); }
  void Keys(std::initializer_list<Key> ks) { con_->PushKeys(ks); }
  void Type(const std::string& s) { con_->Type(s); }

  testkit::TempDir dir_;
  std::optional<RecordFile> file_;
};

TEST_F(RecBrowserTest, RowsSearchesAndWritesGoThroughTheSelection) {
  RecordBrowser b(SelectionSetup(0));
  b.BuildKeyIndex();
  b.DrawScreen();
  EXPECT_EQ(Text(3, 1, 4), "   9");
  EXPECT_EQ(Text(5, 1, 4), "  17");
  EXPECT_EQ(con_->Text(6), std::string(80, ' '));
  Keys({F8});
  Type("4");
  Keys({Enter, Esc, F8});  // 4 is not selected: the pop-up, then 17 is
  Type("17");
  Keys({Enter});
  Type("NEW");
  Keys({Enter, keys::Ctrl('g')});
  EXPECT_EQ(b.Run(), BrowserExit::kGetTemplate);
  EXPECT_EQ(b.first(), 1);  // Enter on the last position wraps to the first page
  EXPECT_EQ(Read(17).Trimmed(4), "NEW");
}

TEST_F(RecBrowserTest, F1AtTheKeyPromptIsSearchedAsText) {
  RecordBrowser b(SelectionSetup(1));
  b.BuildKeyIndex();
  b.DrawScreen();
  Keys({F8, F1, Esc});
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_EQ(Text(22, 55, 25), "Selected key not on file.");
}

// Under a numeric key F1's key text counts as the number 0.
TEST_F(RecBrowserTest, F1AtANumericKeyPromptFindsZero) {
  for (int n : {9, 17}) {
    Record r = Read(n);
    r.SetInt(1, 5);
    file_->Write(n, r);
  }
  BrowserSetup s = SelectionSetup(2);
  s.columns.push_back({"RING      ", 30, "###", 3, 1, FieldType::I});
  RecordBrowser b(std::move(s));
  b.BuildKeyIndex();
  b.DrawScreen();
  Keys({F8, F1});
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_EQ(b.first(), 2);  // record 3, the only 0 of the selection
}

// The key index over a selection in any order is read from the file in
// record order; F6 back to a key used before takes its index from memory,
// with the entries typed meanwhile.
TEST_F(RecBrowserTest, F6BackToAnEarlierKeySeesTheEntriesTypedSince) {
  BrowserSetup s = SelectionSetup(1);
  s.columns.push_back({"RING      ", 30, "###", 3, 1, FieldType::I});
  RecordBrowser b(std::move(s));
  b.BuildKeyIndex();
  EXPECT_EQ(b.key_index(), (std::vector<std::string>{"S9        ", "S3        ", "S17       "}));
  b.DrawScreen();
  Keys({keys::F6});
  Type("2");
  Keys({Enter});
  Type("NEW");
  Keys({Enter, keys::F6});
  Type("1");
  Keys({Enter});
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_EQ(b.key_column(), 1);
  EXPECT_EQ(b.key_index(), (std::vector<std::string>{"NEW       ", "S3        ", "S17       "}));
  EXPECT_EQ(Read(9).Trimmed(4), "NEW");
}

// Another terminal changes the file while this browser shows it: an entry
// goes into the record as it is on disk, field by field. A cell the other
// terminal changed after it was drawn keeps the other's value, which is
// shown with a notice on row 21; typed again, it is stored. A field of the
// same record the other changed and this one did not is never written back
// from the copy drawn earlier.
TEST_F(RecBrowserTest, AnEntryNeverOverwritesWhatAnotherTerminalChangedMeanwhile) {
  BrowserSetup s = Setup({"SOURCE    ", 10, "\\        \\", 10, 4, FieldType::A});
  s.columns.push_back({"POS       ", 30, "\\        \\", 10, 6, FieldType::A});
  RecordBrowser b(std::move(s));
  b.BuildKeyIndex();
  b.DrawScreen();
  const auto other_terminal = [&](int n, int field, const std::string& text) {
    Record r = Read(n);
    r.SetText(field, text);
    file_->Write(n, r);
  };
  int step = 0;
  con_->on_empty = [&](HeadlessConsole& con) {
    switch (step++) {
      case 0:
        other_terminal(1, 4, "THEIRS");  // the cell this terminal types into next
        other_terminal(2, 6, "POS2");     // a cell of record 2 it leaves alone
        con.Type("MINE");
        con.PushKey(Enter);
        break;
      case 1:
        EXPECT_EQ(Text(21, 1, 37), "Changed at another terminal meanwhile");
        EXPECT_EQ(Text(3, 11, 10), "THEIRS    ");
        EXPECT_EQ(Read(1).Trimmed(4), "THEIRS");
        con.Type("MINE");  // the same cell again, now that its value is seen
        con.PushKey(Enter);
        break;
      case 2:
        EXPECT_EQ(Text(21, 1, 10), std::string(10, ' '));
        EXPECT_EQ(Read(1).Trimmed(4), "MINE");
        con.Type("TWO");  // record 2's SOURCE, drawn before POS2 was written
        con.PushKey(Enter);
        break;
      default: break;
    }
  };
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_EQ(step, 4);
  EXPECT_EQ(Read(2).Trimmed(4), "TWO");
  EXPECT_EQ(Read(2).Trimmed(6), "POS2");
  EXPECT_EQ(Read(1).Trimmed(6), "");
}

// The data files kept busy by another terminal's update past the wait: the
// entry is not stored, a pop-up says so and the cell is typed again later.
TEST_F(RecBrowserTest, AnEntryRefusedTheLockIsTypedAgainLater) {
  RecordBrowser b(Setup({"SOURCE    ", 10, "\\        \\", 10, 4, FieldType::A}));
  b.BuildKeyIndex();
  b.DrawScreen();
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  std::optional<testkit::LockHeldElsewhere> other(std::in_place, dir_.path().string());
  int step = 0;
  con_->on_empty = [&](HeadlessConsole& con) {
    switch (step++) {
      case 0:
        con.Type("MINE");
        con.PushKey(Enter);
        break;
      case 1:
        EXPECT_NE(con.Dump().find("The entry was not stored"), std::string::npos);
        EXPECT_EQ(Read(1).Trimmed(4), "S1");
        con.PushKey(Esc);  // the pop-up's key
        other.reset();
        con.Type("MINE");
        con.PushKey(Enter);
        break;
      default: break;
    }
  };
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_EQ(Read(1).Trimmed(4), "MINE");
}

// A value the field cannot hold or its mask cannot show -- or text that is
// no number in a numeric field, which would be stored as far as it reads as
// one ("1O" as 1, "X" as 0) -- gets the data-entry pop-up and the record
// stays as it was. The refused cell keeps the cursor for the next try.
TEST_F(RecBrowserTest, ValueBeyondTheFieldOrNoNumberGetsThePopUp) {
  for (const char* refused : {"99999", "1O", "X", "-", "2.5.1", "-10000"}) {
    SCOPED_TRACE(refused);
    Record r = Read(1);
    r.SetInt(1, 5);
    file_->Write(1, r);
    BrowserSetup s = Setup({"RING      ", 10, "#####", 6, 1, FieldType::I});
    RecordBrowser b(std::move(s));
    b.DrawScreen();
    Type(refused);
    Keys({Enter});
    EXPECT_THROW(b.Run(), KeysExhausted);
    EXPECT_NE(con_->Text(13).find(std::string("Data entry error [ ") + refused + " ]"), std::string::npos);
    EXPECT_EQ(Read(1).Int(1), 5);
    Keys({Esc});
    Type("7");
    Keys({Enter});
    EXPECT_THROW(b.Run(), KeysExhausted);
    EXPECT_EQ(Read(1).Int(1), 7);
    EXPECT_EQ(Read(2).Int(1), 0);
    EXPECT_EQ(Text(3, 11, 5), "    7");
  }
}

}  // namespace
}  // namespace qx::testing
