/*
 * Drives the record browser with scripted keys and checks the screen, then the master file on
 * disk. A test first makes a master file and a template that names the columns, the key and the
 * mode, then gives the keys, with checks between the steps, and calls Run. The tests cover paging,
 * cursor movement, editing with refused input, and searching by key. Screen checks belong inside
 * the script, because they must see the state at that step; file checks follow Run.
 */
#include <sys/stat.h>
#include <utime.h>

#include "frame/errortrap.h"
#include "datafiles/masks.h"
#include "qx0501_fixture.h"

namespace qx::qx0501 {
namespace {

using keys::Enter;
using keys::Esc;
using keys::F1;
using keys::F10;
using keys::F5;
using keys::F6;
using keys::F8;
using keys::F9;
using keys::Tab;

constexpr int kCrossRef = file_no::kCrossRef;  // small records: I field 1, A field 4
// Empty rows are compared over all 80 columns, so leftovers of an earlier page are noticed.
const std::string kBlankRow(80, ' ');

// Gives a record a text that tells its number, so a misplaced edit shows up as the wrong "S" text.
void Sources(Record& r, int i) { r.SetText(4, "S" + std::to_string(i)); }

TEST_F(Qx0501Test, PagesOfFifteenWrapAtBothEnds) {
  MakeMaster(kCrossRef, 20, Sources);
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  // Records fill rows 3 to 17. With 20 records the second page holds 16 to 20 and leaves ten rows
  // blank, and F10 from there returns to record 1. F9 from record 1 shows a full last page
  // instead, starting at 20 - 15 + 1 = 6.
  Script({
      {{Enter}, [&] {
         EXPECT_EQ(At(3, 1, 4), "   1");
         EXPECT_EQ(At(3, 11, 10), "S1        ");
         EXPECT_EQ(At(17, 1, 4), "  15");
         EXPECT_EQ(At(1, 10, 6), "SOURCE");
         EXPECT_EQ(At(23, 1, 30), "Record key is [RECORD NUMBER] ");
         EXPECT_EQ(At(23, 61, 18), "Mode is [COLUMNAR]");
         EXPECT_NE(Row(24).find("Template [T]...Editing [POS/Ring Out Cross Ref] for store [#001]"),
                   std::string::npos);
       }},
      {{F10}, [&] {
         EXPECT_EQ(At(3, 1, 4), "  16");
         EXPECT_EQ(At(7, 1, 4), "  20");
         for (int r = 8; r <= 17; ++r) EXPECT_EQ(Row(r), kBlankRow) << r;
       }},
      {{F10}, [&] { EXPECT_EQ(At(3, 1, 4), "   1"); }},
      {{F9}, [&] {
         EXPECT_EQ(At(3, 1, 4), "   6");
         EXPECT_EQ(At(17, 1, 4), "  20");
       }},
  });
  Run();
}

TEST_F(Qx0501Test, ColumnarEnterOnRecordFifteenTurnsThePage) {
  MakeMaster(kCrossRef, 35, Sources);
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}, {"RING", 30, 1}});
  std::vector<Key> keys = {Enter, Tab};
  // In columnar mode Enter moves down one record in the same column. Fifteen of them lead from
  // record 1 to record 16, the top of the next page, so the 77 typed next belongs to record 16.
  keys.insert(keys.end(), 15, Enter);  // down to record 15, then past it
  Script({{keys, [&] { EXPECT_EQ(At(3, 1, 4), "  16"); }},
          {K("77", {Enter}), [&] { EXPECT_EQ(At(4, 1, 4), "  17"); }}});
  Run();
  EXPECT_EQ(ReadMaster(kCrossRef, 16).Int(1), 77);
  EXPECT_EQ(ReadMaster(kCrossRef, 16).Trimmed(4), "S16");
}

// Up from the first record shows the last page with the cursor on the last
// record; down from there comes back to the first page.
TEST_F(Qx0501Test, UpFromTheFirstRecordAndDownFromTheLast) {
  struct Case {
    // The last page starts at the record count less 14, but not below 1: 30 gives 16, and 10 gives
    // 1.
    int records, last_page_first;
  } cases[] = {{20, 6}, {30, 16}, {10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    // The fixture is rebuilt by hand because one test runs several cases, and screen and keys of
    // the previous case must not carry over.
    TearDown();
    SetUp();
    std::filesystem::remove(MasterPath(kCrossRef));
    MakeMaster(kCrossRef, c.records, Sources);
    MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
    Script({{{Enter, keys::Backspace}, [&] { EXPECT_EQ(At(3, 1, 4), FormatUsing("####", {c.last_page_first})); }},
            {K("LAST", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "   1"); }},
            {K("FIRST", {Enter}), nullptr}});
    Run();
    EXPECT_EQ(ReadMaster(kCrossRef, c.records).Trimmed(4), "LAST");
    EXPECT_EQ(ReadMaster(kCrossRef, 1).Trimmed(4), "FIRST");
    // The neighbour keeps its own text, which proves the cursor stood on the last record and not
    // merely on its page.
    EXPECT_EQ(ReadMaster(kCrossRef, c.records - 1).Trimmed(4), "S" + std::to_string(c.records - 1));
  }
}

TEST_F(Qx0501Test, LinearEnterOnTheLastColumnGoesToTheNextRecord) {
  MakeMaster(kCrossRef, 5, Sources);
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}, {"RING", 30, 1}});
  // F5 changes the template's columnar mode to linear, where Enter goes across. Two Enters pass
  // SOURCE and RING of record 1, so ZZ is typed into SOURCE of record 2.
  Script({{{Enter, F5}, [&] { EXPECT_EQ(At(23, 61, 18), "Mode is [LINEAR  ]"); }},
          {{Enter, Enter}, nullptr},
          {K("ZZ", {Enter}), nullptr}});
  Run();
  EXPECT_EQ(ReadMaster(kCrossRef, 2).Trimmed(4), "ZZ");
  EXPECT_EQ(ReadMaster(kCrossRef, 1).Trimmed(4), "S1");
}

TEST_F(Qx0501Test, ProtectedColumnsAreSkippedAndAllProtectedStillAnswersKeys) {
  MakeMaster(kCrossRef, 20, Sources);
  // The star in front of a heading protects the column and is shown as a blank. The cursor starts
  // in RING, so the 5 lands there without a Tab.
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"*SOURCE", 10, 4}, {"RING", 30, 1}});
  Keys({Enter});
  Type("5");
  Keys({Enter});
  Run();
  EXPECT_EQ(ReadMaster(kCrossRef, 1).Int(1), 5);
  EXPECT_EQ(At(1, 10, 7), " SOURCE");

  // With no cell to edit, the browser must still wait for keys: F10 turns the page and F1 leaves.
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"*SOURCE", 10, 4}, {"*RING", 30, 1}});
  Script({{{Enter, F10}, [&] { EXPECT_EQ(At(3, 1, 4), "  16"); }}, {{F1}, nullptr}});
  EXPECT_EQ(Run(), "QX0000");
}

// A fast typist's keys arrive before the browser is back at its next cell:
// every one of them counts.
TEST_F(Qx0501Test, KeysTypedAheadAreAllKept) {
  MakeMaster(kCrossRef, 3, Sources);
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}, {"RING", 30, 1}});
  // The keys are queued in one go, with no check between them that would give the browser time.
  // Tab from RING, the last column, returns to SOURCE of the same record, so Z goes into record 3.
  Keys({Enter, Tab, '1', '2', Enter, '3', '4', Enter, Tab, 'Z', Enter, F1});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(ReadMaster(kCrossRef, 1).Int(1), 12);
  EXPECT_EQ(ReadMaster(kCrossRef, 2).Int(1), 34);
  EXPECT_EQ(ReadMaster(kCrossRef, 3).Trimmed(4), "Z");
}

TEST_F(Qx0501Test, EnterOnUntouchedCellsWritesNothing) {
  MakeMaster(kCrossRef, 3, Sources);
  MakeTemplate("T.TMP", kCrossRef, 0, 'L', {{"SOURCE", 10, 4}, {"RING", 30, 1}});
  const std::string path = MasterPath(kCrossRef);
  const std::string before = testkit::TempDir::Read(path);
  // Writing back identical bytes would pass a comparison of contents. Setting the file's time to a
  // fixed old value first makes such a write visible too, since it would move the time.
  utimbuf old{946684800, 946684800};
  ASSERT_EQ(::utime(path.c_str(), &old), 0);
  Keys({Enter, Enter, Enter, Enter, Tab, F1});
  EXPECT_EQ(Run(), "QX0000");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 946684800);
  EXPECT_EQ(testkit::TempDir::Read(path), before);
}

TEST_F(Qx0501Test, BlankIntegerIsShownAsZeroAndRepairedOnDisk) {
  MakeMaster(kCrossRef, 3, [](Record& r, int i) {
    r.SetInt(1, i);
    // Two blanks in an integer's bytes would read as 8224 (hex 2020). The browser takes them as 0
    // and writes two zero bytes, leaving the next record alone.
    if (i == 2) r.bytes().replace(0, 2, "  ");
  });
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"RING", 10, 1}});
  Script({{{Enter}, [&] { EXPECT_EQ(At(4, 11, 3), "  0"); }}});
  Run();
  EXPECT_EQ(ReadMaster(kCrossRef, 2).bytes().substr(0, 2), std::string(2, '\0'));
  EXPECT_EQ(ReadMaster(kCrossRef, 3).Int(1), 3);
}

// An integer cell holds -32768..32767: a larger number typed is a typing
// error like any other, answered by the data-entry pop-up (not the error
// trap), and the record stays as it was.
TEST_F(Qx0501Test, AnIntegerTooLargeForItsCellGetsThePopUp) {
  struct Case {
    // The first two values must be stored and the last two refused; a refused one leaves the 7
    // from the setup. 32767 and 32768 sit on either side of the upper limit.
    const char* typed;
    bool refused;
    int stored;
  } cases[] = {{"32767", false, 32767}, {"-9999", false, -9999}, {"32768", true, 7}, {"99999", true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TearDown();
    SetUp();
    // Removed before each case, so that a log found after Run can come only from this case.
    std::filesystem::remove(kErrorLogName);
    MakeMaster(file_no::kSalesItem, 2, [](Record& r, int) { r.SetInt(16, 7); });
    MakeTemplate("T.TMP", file_no::kSalesItem, 0, 'C', {{"SOLD", 10, 16}});
    bool popup = false;
    Script({{K("", {Enter}), nullptr},
            {K(c.typed, {Enter}), [&] { popup = Row(13).find(std::string("Data entry error [ ") + c.typed) != std::string::npos; }},
            {{Esc}, nullptr}});
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(popup, c.refused);
    EXPECT_FALSE(std::filesystem::exists(kErrorLogName));
    EXPECT_EQ(ReadMaster(file_no::kSalesItem, 1).Int(16), c.stored);
  }
}

// Text that is no number, and a number the cell's mask cannot show (a single
// beyond its range, or one too wide for "###.##"), are refused the same way;
// the cell is asked again and takes a number it can show.
TEST_F(Qx0501Test, NoNumberOrANumberTheMaskCannotShowGetsThePopUp) {
  MakeMaster(file_no::kInventory, 3, [](Record& r, int) { r.SetSingle(8, 1.5); });
  MakeTemplate("T.TMP", file_no::kInventory, 0, 'C', {{"PRICE", 10, 8}});
  for (const char* refused : {"9E99", "12X", "123456"}) {
    SCOPED_TRACE(refused);
    Script({{K("", {Enter}), nullptr},
            {K(refused, {Enter}), [&] {
               EXPECT_NE(Row(13).find(std::string("Data entry error [ ") + refused + " ]"), std::string::npos);
             }},
            {K("\x1b" "2.25", {Enter}), nullptr}});
    EXPECT_EQ(Run(), "");
    EXPECT_FALSE(std::filesystem::exists(Path("QXDELOG")));
    EXPECT_FLOAT_EQ(ReadMaster(file_no::kInventory, 1).Single(8), 2.25f);
    // Puts 1.5 back for the next value; otherwise the 2.25 just stored would satisfy that round's
    // check beforehand.
    MakeMaster(file_no::kInventory, 3, [](Record& r, int) { r.SetSingle(8, 1.5); });
  }
}

TEST_F(Qx0501Test, PrefixSearchAndTheRepeatingSearch) {
  MakeMaster(kCrossRef, 20, [](Record& r, int i) {
    r.SetText(4, i == 5 ? "SMITH" : i == 12 ? "SMALL" : "JONES" + std::to_string(i));
  });
  MakeTemplate("T.TMP", kCrossRef, 1, 'C', {{"SOURCE", 10, 4}});
  const std::string in_progress = "Search in progress on [SM]... Press [ESC] to end search...";
  // The search follows record order, not the alphabet: SMITH in record 5 comes before SMALL in
  // record 12. A star at the end keeps the search open, so the next F8 goes on to the next match
  // without asking. Esc ends it and clears row 22.
  Script({
      {{Enter, F8}, [&] { EXPECT_EQ(At(22, 1, 25), "Enter SOURCE     key ==> "); }},
      {K("SM", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "   5"); }},
      {{F8}, nullptr},
      {K("XY", {Enter}), [&] { EXPECT_EQ(At(22, 55, 25), "Selected key not on file."); }},
      {K("SM*", {Enter}), [&] {
         EXPECT_EQ(At(3, 1, 4), "   5");
         EXPECT_EQ(At(22, 1, static_cast<int>(in_progress.size())), in_progress);
       }},
      {{F8}, [&] { EXPECT_EQ(At(3, 1, 4), "  12"); }},
      {{Esc}, [&] { EXPECT_EQ(At(22, 1, 79), std::string(79, ' ')); }},
      // The search ended: F8 asks again.
      {{F8}, [&] { EXPECT_EQ(At(22, 1, 25), "Enter SOURCE     key ==> "); }},
  });
  Run();
}

TEST_F(Qx0501Test, RepeatingSearchEndsAfterTheLastMatch) {
  MakeMaster(kCrossRef, 20, [](Record& r, int i) { r.SetText(4, i == 18 ? "SMITH" : "X"); });
  MakeTemplate("T.TMP", kCrossRef, 1, 'C', {{"SOURCE", 10, 4}});
  // Only record 18 matches. The F8 after it finds nothing more, clears the prompt line and ends
  // the search, so one further F8 asks for a new key.
  Script({{{Enter, F8}, nullptr},
          {K("SM*", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "  18"); }},
          {{F8}, [&] { EXPECT_EQ(At(22, 1, 79), std::string(79, ' ')); }},
          {{F8}, [&] { EXPECT_EQ(At(22, 1, 6), "Enter "); }}});
  Run();
}

TEST_F(Qx0501Test, NumericKeysMatchByValue) {
  MakeMaster(file_no::kInventory, 20, [](Record& r, int i) { r.SetSingle(20, i == 17 ? 12.5 : i == 1 ? 25 : i); });
  MakeTemplate("T.TMP", file_no::kInventory, 1, 'C', {{"ON ORDER", 10, 20}});
  // "12.50" finds the stored 12.5, so the comparison cannot be on the text as typed.
  Script({{{Enter, F8}, nullptr},
          {K("12.50", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "  17"); }},
          {{F8}, nullptr},
          // whole values, not prefixes: 2 is record 2, not the 25 of record 1
          {K("2", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "   2"); }}});
  Run();
  // The common form drops the trailing zero and keeps a blank where a minus sign would stand.
  EXPECT_EQ(KeyNumberText(FieldType::S, "12.50"), " 12.5");
  EXPECT_EQ(KeyNumberText(FieldType::I, "-3"), "-3");
}

TEST_F(Qx0501Test, SetKeyRebuildsTheIndex) {
  MakeMaster(kCrossRef, 20, [](Record& r, int i) { r.SetText(4, i == 9 ? "SMITH" : "X"); });
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  // The template has one column, so 3 is refused and 1 is the highest key. The search at the end
  // finds record 9 only if the index was built for SOURCE after the change, since the template
  // started with the record number as key.
  Script({{{Enter, F6}, nullptr},
          {K("3", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ 3 ]"), std::string::npos); }},
          {{Esc}, nullptr},
          {K("1", {Enter}), [&] { EXPECT_EQ(At(23, 1, 27), "Record key is [SOURCE    ] "); }},
          {{F8}, nullptr},
          {K("SMI", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "   9"); }}});
  Run();
}

// The key column is a number like any other: a letter is refused with the
// pop-up, not taken for 0 (the record number) or for the digit before it.
TEST_F(Qx0501Test, ASetKeyThatIsNoNumberGetsThePopUp) {
  MakeMaster(kCrossRef, 20, [](Record& r, int i) { r.SetText(4, i == 9 ? "SMITH" : "X"); });
  MakeTemplate("T.TMP", kCrossRef, 1, 'C', {{"SOURCE", 10, 4}});
  // The key starts as SOURCE, and a letter taken for 0 would change it to the record number. "1X"
  // is sent without Enter and is answered all the same. Typing 0 at the end shows that the prompt
  // still accepts a valid key.
  Script({{{Enter, F6}, nullptr},
          {K("X", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ X ]"), std::string::npos); }},
          {{Esc}, nullptr},
          {K("1X"), [&] { EXPECT_NE(Row(13).find("Data entry error [ 1X ]"), std::string::npos); }},
          {{Esc}, [&] { EXPECT_EQ(At(23, 1, 27), "Record key is [SOURCE    ] ") << "as it was"; }},
          {K("0", {Enter}), [&] { EXPECT_EQ(At(23, 1, 30), "Record key is [RECORD NUMBER] "); }}});
  Run();
}

TEST_F(Qx0501Test, LargeFilesBrowseAndSearchPastTwoThousand) {
  MakeMaster(kCrossRef, 2500, [](Record& r, int i) { r.SetText(4, "K" + std::to_string(i)); });
  MakeTemplate("T.TMP", kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  // Both kinds of search are tried beyond record 2000: first by record number, then through the
  // index on SOURCE. The record found heads the page, so three pages back from 2345 is 2345 - 45 =
  // 2300.
  Script({{{Enter, F8}, nullptr},
          {K("2400", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "2400"); }},
          {{F6}, nullptr},
          {K("1", {Enter, F8}), nullptr},
          {K("K2345", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "2345"); }},
          {{F9, F9, F9}, [&] { EXPECT_EQ(At(3, 1, 4), "2300"); }}});
  Run();
}

TEST_F(Qx0501Test, LabourStandardsFileOffersSevenRecords) {
  // This test makes no master file of its own. Seven records end on row 9, and the file is 84
  // bytes long afterwards, 12 for each record.
  MakeTemplate("L.TMP", file_no::kLabourStandards, 0, 'C', {{"TYPE", 10, 1}});
  Script({{{Enter}, [&] {
             EXPECT_EQ(At(9, 1, 4), "   7");
             EXPECT_EQ(At(9, 11, 7), "   0.00");
             EXPECT_EQ(Row(10), kBlankRow);
           }}});
  Run();
  EXPECT_EQ(testkit::TempDir::Read(MasterPath(file_no::kLabourStandards)).size(), 84u);
}

}  // namespace
}  // namespace qx::qx0501
