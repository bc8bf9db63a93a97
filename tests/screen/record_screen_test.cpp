#include <gtest/gtest.h>

#include "screen/record_screen.h"
#include "datafiles/layout.h"
#include "datafiles/record.h"
#include "support/screens_fixture.h"

namespace qx::testing {
namespace {

// A small record: name, code, count as numeric text, a rate, an allowance
// kept as an integer in a 4-byte field.
const FieldDefinition kSpecs[] = {
    {10, FieldType::A, "", "name"},
    {6, FieldType::A, "", "code"},
    {6, FieldType::N, "", "count"},
    {4, FieldType::S, "##.##", "rate"},
    {4, FieldType::S, "", "allowance"},
};
const Layout kLayout("test", "Test", "TEST", 40, kSpecs);

const ScreenTableRow kRows[] = {
    {1, 4, 1, "Name...... ", "C", 10, 0, ""},  // row and column: P = 80 x 4 + 1
    {2, 400, -1, "Code...... ", "R", 8, 0, ""},
    {3, 480, -1, "Count..... ", "N", 6, 0, "####"},
    {4, 560, -1, "Rate...... ", "S", 5, 2, "##.##"},
    {5, 640, -1, "Meal...... ", "I", 4, 0, "####"},
    {999, 0, -1, "", "", 0, 0, ""},
    {1, 720, -1, "after the end", "C", 1, 0, ""},
};

class RecordScreenTest : public ScreensTest {
 protected:
  RecordScreenTest() : rec_(kLayout), screen_(ReadScreenTable(kRows), rec_) {
    rec_.SetText(1, "ALICE");
    rec_.SetText(2, "    A1");
    rec_.SetText(3, "     7");
    rec_.SetSingle(4, 2.5);
    rec_.SetInt(5, 3);
    screen_.write_record = [this] { ++writes_; };
  }
  std::string Value(int row, int len) const { return Text(row, 12, len); }

  Record rec_;
  RecordScreen screen_;
  int writes_ = 0;
};

TEST_F(RecordScreenTest, TableEndsAtTheEndRowAndPlacesEachLabel) {
  ASSERT_EQ(screen_.Count(), 5);
  EXPECT_EQ(screen_.Row(1).pos, 321);
  screen_.ShowLabels();
  EXPECT_EQ(Text(4, 2, 11), "Name...... ");
  EXPECT_EQ(Text(5, 1, 11), "Code...... ");
  EXPECT_EQ(Text(9, 1, 13), std::string(13, ' '));
}

TEST_F(RecordScreenTest, ShowRecordByType) {
  std::vector<int> headings;
  screen_.after_number = [&](const ScreenField& f) { headings.push_back(f.field); };
  screen_.ShowRecord();
  EXPECT_EQ(Text(4, 13, 10), "ALICE     ");
  EXPECT_EQ(Value(5, 8), "      A1");  // R: 8 - 6 blanks, then the stored text
  EXPECT_EQ(Value(6, 4), "   7");
  EXPECT_EQ(Value(7, 5), " 2.50");
  EXPECT_EQ(Value(8, 4), "   3");
  EXPECT_EQ(headings, (std::vector<int>{4, 5}));
}

TEST_F(RecordScreenTest, WalkForwardAndBackThenWriteAfterTheLastField) {
  con_->PushKeys({keys::Enter});                   // name kept
  con_->Type("b2\r");                              // code
  con_->PushKeys({keys::Backspace, keys::Left});   // back from count to code, to name
  con_->Type("bob\r");                             // name
  con_->PushKeys({keys::Down});                    // code kept
  con_->Type("42\r");                              // count
  con_->Type("1.25\r");                            // rate, 5 + 1 characters
  con_->Type("12\r");                              // allowance
  screen_.EnterAll();
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(con_->PendingKeys(), 0u);
  EXPECT_EQ(rec_.Text(1), "BOB       ");
  EXPECT_EQ(rec_.Text(2), "    B2");
  EXPECT_EQ(rec_.Text(3), "    42");
  EXPECT_FLOAT_EQ(rec_.Single(4), 1.25f);
  EXPECT_EQ(rec_.Int(5), 12);
  EXPECT_EQ(rec_.Slice(5).substr(2), "  ");  // an integer in a wider field: the rest blank
  EXPECT_EQ(Value(7, 5), " 1.25");
  EXPECT_EQ(Text(4, 13, 10), "BOB       ");
}

TEST_F(RecordScreenTest, BackOnTheFirstFieldStaysThereAndF1WritesAtOnce) {
  con_->PushKeys({keys::Up, keys::Left});  // stays on field 1
  con_->Type("x\r");
  con_->Type("zz");
  con_->PushKeys({keys::F1, 'q'});
  screen_.EnterAll();
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(con_->PendingKeys(), 1u);
  EXPECT_EQ(rec_.Text(1), "X         ");
  EXPECT_EQ(rec_.Text(2), "    A1");  // F1 stores nothing
  EXPECT_EQ(Value(5, 8), "      A1");
}

TEST_F(RecordScreenTest, RejectedEntryAsksTheSameFieldAgain) {
  int asked = 0;
  screen_.check = [&](int i, const std::string& text) {
    ++asked;
    return !(i == 2 && text == "DUP");
  };
  con_->PushKeys({keys::Enter});
  con_->Type("dup\r");
  con_->Type("ok\r");
  con_->PushKeys({keys::F1});
  screen_.EnterAll();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(rec_.Text(2), "    OK");
  EXPECT_EQ(writes_, 1);
}

TEST_F(RecordScreenTest, ANumberTheFieldCannotHoldIsAnEntryErrorAndAskedAgain) {
  struct {
    int row;
    const char* typed;
  } cases[] = {
      {5, "9E4"},   // an integer field holds -32768..32767
      {4, "1E39"},   // beyond the largest single
  };
  for (const auto& c : cases) {
    SetUp();
    int i = c.row;
    con_->Type(std::string(c.typed) + "\r");
    con_->PushKey(keys::Esc);  // leaves the pop-up
    con_->Type("9\r");
    InkeyResult r = screen_.EnterField(i);
    EXPECT_EQ(r.text, c.typed);
    EXPECT_EQ(con_->PendingKeys(), 2u) << c.typed;  // the pop-up waited for Esc
    EXPECT_EQ(WindowLevel(), 0);
    EXPECT_EQ(i, c.row);
    screen_.EnterField(i);
    EXPECT_EQ(con_->PendingKeys(), 0u);
  }
  EXPECT_EQ(rec_.Int(5), 9);
  EXPECT_FLOAT_EQ(rec_.Single(4), 9.0f);
  // In the walk the same row comes again.
  con_->PushKeys({keys::Enter, keys::Enter, keys::Enter, keys::Enter});
  con_->Type("9E9\r");
  con_->PushKey(keys::Esc);
  con_->Type("8\r");
  screen_.EnterAll();
  EXPECT_EQ(rec_.Int(5), 8);
  EXPECT_EQ(writes_, 1);
}

// Number rows take numbers only, and only those their mask shows; the row's
// value stays as it was and the row is asked again.
TEST_F(RecordScreenTest, TextThatIsNoNumberOrOneTheMaskCannotShowIsAskedAgain) {
  struct {
    int row;
    const char* typed;
  } cases[] = {
      {3, "4X"}, {3, "12345"},   // count, "####"
      {4, "1O"}, {4, "123.4"},   // rate, "##.##"
      {5, "-"}, {5, "2.5.1"},    // meal, "####"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    const std::string before = rec_.bytes();
    int i = c.row;
    con_->Type(std::string(c.typed) + "\r");
    con_->PushKey(keys::Esc);
    const std::size_t tones = con_->tones().size();
    screen_.EnterField(i);
    ASSERT_GT(con_->tones().size(), tones);
    EXPECT_EQ(con_->tones()[tones].hz, 500) << "the pop-up's first tone";
    EXPECT_EQ(con_->PendingKeys(), 0u) << "the pop-up waited for Esc";
    EXPECT_EQ(rec_.bytes(), before);
    EXPECT_EQ(i, c.row);
  }
  // The walk asks the row again and takes the number typed next.
  con_->PushKeys({keys::Enter, keys::Enter});
  con_->Type("4X\r");
  con_->PushKey(keys::Esc);
  con_->Type("41\r\r\r");
  screen_.EnterAll();
  EXPECT_EQ(rec_.Text(3), "    41");
  EXPECT_EQ(writes_, 1);
}

}  // namespace
}  // namespace qx::testing
