// The record browser over a selection of records, as batch posting runs it.
#include "qx0501_fixture.h"

namespace qx::qx0501 {
namespace {

using keys::Enter;
using keys::Esc;
using keys::F1;
using keys::F8;

class SelectionTest : public Qx0501Test {
 protected:
  void SetUp() override {
    Qx0501Test::SetUp();
    MakeMaster(file_no::kCrossRef, 20, [](Record& r, int i) { r.SetText(4, "S" + std::to_string(i)); });
    file_.emplace(RecordFile::Open(MasterPath(file_no::kCrossRef), *EditorCatalogue().Section(6)));
  }
  RecordBrowser Browser(int key_column) {
    BrowserSetup s;
    s.file = &*file_;
    s.layout = EditorCatalogue().Section(file_no::kCrossRef);
    s.columns = {{}, {"SOURCE    ", 10, "\\        \\", 10, 4, 'A'}};
    s.key_column = key_column;
    s.selection = {9, 3, 17};
    s.template_keys = true;
    s.f1_searches_key = true;
    return RecordBrowser(std::move(s));
  }
  std::optional<RecordFile> file_;
};

TEST_F(SelectionTest, RowsSearchesAndWritesGoThroughTheSelection) {
  RecordBrowser b = Browser(0);
  b.BuildKeyIndex();
  b.DrawScreen();
  EXPECT_EQ(At(3, 1, 4), "   9");
  EXPECT_EQ(At(5, 1, 4), "  17");
  EXPECT_EQ(Row(6), std::string(80, ' '));
  Keys({F8});
  Type("4");
  Keys({Enter, Esc, F8});  // 4 is not selected: the pop-up, then 17 is
  Type("17");
  Keys({Enter});
  Type("NEW");
  Keys({Enter, keys::Ctrl('g')});
  EXPECT_EQ(b.Run(), BrowserExit::kGetTemplate);
  EXPECT_EQ(b.first(), 1);  // Enter on the last position wraps to the first page
  EXPECT_EQ(ReadMaster(file_no::kCrossRef, 17).Trimmed(4), "NEW");
}

TEST_F(SelectionTest, F1AtTheKeyPromptIsSearchedAsText) {
  RecordBrowser b = Browser(1);
  b.BuildKeyIndex();
  b.DrawScreen();
  Keys({F8, F1, Esc});
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_EQ(At(22, 55, 25), "Selected key not on file.");
}

}  // namespace
}  // namespace qx::qx0501

namespace qx::qx0501 {
namespace {

// A value the field cannot hold: the error trap in QX0501, the pop-up where
// the browser is asked for it.
TEST_F(Qx0501Test, ValueBeyondTheFieldGoesToTheTrapOrThePopUp) {
  MakeMaster(file_no::kInventory, 3, [](Record& r, int) { r.SetSingle(8, 1.5); });
  MakeTemplate("T.TMP", file_no::kInventory, 0, 'C', {{"PRICE", 10, 8}});
  Keys({keys::Enter});
  Type("9E99");
  Keys({keys::Enter, keys::Enter});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(testkit::TempDir::Read(Path("QXDELOG")).substr(13, 12), "  ERROR    6");

  RecordFile f = RecordFile::Open(MasterPath(file_no::kInventory), InventoryLayout());
  BrowserSetup s;
  s.file = &f;
  s.layout = &InventoryLayout();
  s.columns = {{}, {"PRICE     ", 10, "###.##", 6, 8, 'S'}};
  s.invalid_entry_popup = true;
  RecordBrowser b(std::move(s));
  b.DrawScreen();
  Type("9E99");
  Keys({keys::Enter});
  EXPECT_THROW(b.Run(), KeysExhausted);
  EXPECT_NE(Row(13).find("Data entry error [ 9E99 ]"), std::string::npos);
  EXPECT_FLOAT_EQ(ReadMaster(file_no::kInventory, 1).Single(8), 1.5f);
}

}  // namespace
}  // namespace qx::qx0501
