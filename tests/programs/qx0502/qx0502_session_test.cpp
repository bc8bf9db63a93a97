// The three jobs as their callers start them, and the runs that have
// nothing to show.
#include "qx0502_fixture.h"

namespace qx::qx0502 {
namespace {

using namespace inventory_f;
using keys::Enter;
using keys::Esc;
using keys::F1;

// Items 9 to 12 are due, and sorting their numbers as text gives 10, 11, 12, 9 on rows 3 to 6,
// with row 7 blank. Enter stores a count and moves down the same column, so 12 goes to item 10 and
// 3 to item 11.
TEST_F(Qx0502Test, InventoryPostingTypesCountsIntoTheItemsDue) {
  MakeInventory(12, [](Record& r, int i) { r.SetText(kInterval, i >= 9 ? "W" : "P"); });
  MakePostingTemplate();
  Ctx().TemplateName = "INVPST2";
  Ctx().PostingInterval() = "W";
  Ctx().ReturnProgram = "QX0204";  // whatever was left: the posting returns to the menu
  testkit::ScriptKeys(*con_, {{testkit::KeysOf("12", {Enter}), [&] {
                                 EXPECT_EQ(At(3, 1, 4), "  10");  // " 10" sorts before " 9"
                                 EXPECT_EQ(At(6, 1, 4), "   9");
                                 EXPECT_EQ(Row(7), std::string(80, ' '));
                                 EXPECT_EQ(At(1, 6, 10), " DESCRIPT.");  // protected: a blank for the "*"
                                 // No template keys are offered in mode 1, which the fixture sets
                                 // before each test.
                                 EXPECT_EQ(Row(20), std::string(80, ' '));
                                 EXPECT_TRUE(Shows("Template [INVPST2]...Editing [INVENTORY] for store [#001]"));
                               }},
                              {testkit::KeysOf("3", {Enter, F1}), nullptr}});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_FLOAT_EQ(Item(10).Single(kEndingPost), 12);  // the cursor starts past the description
  EXPECT_FLOAT_EQ(Item(11).Single(kEndingPost), 3);
  EXPECT_EQ(Item(10).Trimmed(kDescription), "ITEM 10");
  // Item 1 is not due, so its count still holds the value that marks a field nobody has typed in.
  // That marker is compared exactly, not as a rounded figure.
  EXPECT_EQ(Item(1).Single(kEndingPost), NOT_ENTERED);
}

// A negative ending count would not be posted: it is refused where it is
// typed and the cell takes the count typed next. -0.0001 takes a count back.
TEST_F(Qx0502Test, ANegativeEndingCountIsRefusedWhereItIsTyped) {
  MakeInventory(2, [](Record& r, int i) {
    r.SetText(kInterval, "W");
    // Item 2 starts with a count of 7, so that taking it back can be told from never having had
    // one.
    if (i == 2) r.SetSingle(kEndingPost, 7);
  });
  MakePostingTemplate();
  Ctx().TemplateName = "INVPST2";
  Ctx().PostingInterval() = "W";
  // The script goes on with Esc, which closes the pop-up, and then 3. Its literal is written in
  // two parts because a 3 directly after the escape code would be read as another hex digit of it.
  testkit::ScriptKeys(*con_, {{testkit::KeysOf("-3", {Enter}), [&] {
                                 EXPECT_TRUE(Shows("Data entry error [ -3 ]"));
                                 EXPECT_TRUE(Shows("An ending count cannot be negative..."));
                               }},
                              {testkit::KeysOf("\x1b" "3", {Enter}), [&] { EXPECT_FALSE(Shows("Data entry error")); }},
                              {testkit::KeysOf("-.0001", {Enter, F1}), nullptr}});
  EXPECT_EQ(Run(), "QX0000");
  // The refused -3 left the cursor on item 1, so the 3 is stored there and -.0001 falls on item 2.
  EXPECT_FLOAT_EQ(Item(1).Single(kEndingPost), 3);
  EXPECT_EQ(Item(2).Single(kEndingPost), NOT_ENTERED);
}

// Tab after a figure stores it and moves to the next column, so "2", Tab,
// "4" is a count of 2 and a transfer of 4, not a count of 24; Tab on an
// empty cell only moves.
TEST_F(Qx0502Test, TabAfterAFigureStoresItAndGoesToTheNextColumn) {
  // Enter after the 4 leaves the cursor in TRANS IN of item 2. The first Tab wraps to END COUNT,
  // passing over the protected description, and the second comes back, so 7 is a transfer. The
  // last Tab stores it before F1 leaves.
  MakeInventory(2);
  MakePostingTemplate();
  Ctx().TemplateName = "INVPST2";
  Ctx().PostingInterval() = "P";
  testkit::ScriptKeys(*con_, {{{'2', keys::Tab, '4', Enter}, [&] {
                                 // Values start one place to the right of their column's position:
                                 // 31 gives 32 and 42 gives 43.
                                 EXPECT_EQ(At(3, 32, 8), "    2.00");
                                 EXPECT_EQ(At(3, 43, 8), "    4.00");
                               }},
                              {{keys::Tab, keys::Tab, '7', keys::Tab, F1}, nullptr}});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_FLOAT_EQ(Item(1).Single(kEndingPost), 2);
  EXPECT_FLOAT_EQ(Item(1).Single(kTransInPost), 4);
  // Two Tabs crossed this empty cell's row without a figure for it, so it must still be marked as
  // not entered rather than hold a zero.
  EXPECT_EQ(Item(2).Single(kEndingPost), NOT_ENTERED);
  EXPECT_FLOAT_EQ(Item(2).Single(kTransInPost), 7);
}

// Only item 2 has the vendor code, so it is the one row offered, and paging with F9 stays on it.
TEST_F(Qx0502Test, OrderReviewReturnsToTheOrderProgram) {
  MakeInventory(3, [](Record& r, int i) { r.SetText(kVendorCode1, i == 2 ? "AB" : "XY"); });
  MakeTemplate("ORDER.QXS", {{"*DESCRIPT.", 6, 1}, {"ORDER ADJ", 30, 21}});
  // The vendor code follows "*ORDER " and is padded to three characters. The operation alone
  // selects the job: no template name is set, and mode 0, which otherwise asks for one, is
  // overridden by the template ORDER.
  Ctx().Operation = "*ORDER AB ";
  Ctx().CallerMode = 0;
  testkit::ScriptKeys(*con_, {{{keys::F9}, [&] { EXPECT_EQ(At(3, 1, 4), "   2"); }}, {{F1}, nullptr}});
  EXPECT_EQ(Run(), "QX0204");
  // The context as it was handed to the next program. The order program gets a changed operation,
  // the template name and mode 1, not the mode 0 this run began with.
  const ProgramContext& c = launcher_->last().context;
  EXPECT_EQ(c.Operation, "ORDER REVIEWED");
  EXPECT_EQ(c.TemplateName, "ORDER");
  EXPECT_EQ(c.CallerMode, 1);
}

// Only item 3 has (BAT) in its description, so it takes the first row and row 4 is blank. The
// starred description is protected, which leaves BATCHES as the one column to type in.
TEST_F(Qx0502Test, BatchPostingOffersOnlyBatchItems) {
  MakeInventory(3, [](Record& r, int i) {
    if (i == 3) r.SetText(kDescription, "(BAT) DOUGH");
  });
  MakeTemplate("BATCHPST.QXS", {{"*DESCRIPT.", 6, 1}, {"BATCHES", 32, kBatchesMade}});
  Ctx().TemplateName = "BATCHPST";
  Ctx().Operation = "POST BATCHES";
  testkit::ScriptKeys(*con_, {{testkit::KeysOf("2", {Enter}), [&] {
                                 EXPECT_EQ(At(3, 1, 4), "   3");
                                 EXPECT_EQ(Row(4), std::string(80, ' '));
                               }},
                              {{F1}, nullptr}});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_FLOAT_EQ(Item(3).Single(kBatchesMade), 2);
}

// Nothing to browse: the reason is shown and the caller gets the user back;
// no file is created or changed on the way.
TEST_F(Qx0502Test, RunsWithNothingToShowReturnAtOnce) {
  struct Case {
    const char* what;
    std::string operation, template_name;
    int items;
    bool posting_template, wide_template;
    const char* message;  // "" for none
    const char* returns_to;
  } cases[] = {
      {"no batch item", "POST BATCHES", "INVPST2", 3, true, false,
       "No batches items are setup in the inventory file", "QX0000"},
      {"no item of the vendor", "*ORDER QQ ", "INVPST2", 3, true, false,
       "No items of vendor QQ  are in the inventory file", "QX0204"},
      {"an empty inventory file", "", "INVPST2", 0, true, false, "No items are in the inventory file", "QX0000"},
      {"a template naming a field past the inventory section", "", "WIDE", 3, false, true,
       "Template names fields outside the inventory file", "QX0000"},
      {"a missing template", "", "NONE", 3, false, false, "", "QX0000"},
      {"a template name that is no plain name", "", "../INVPST2", 3, true, false, "", "QX0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh site within the one test. The directory is then emptied, so the files
    // counted before the run are just those the case itself makes.
    TearDown();
    SetUp();
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(e.path());
    MakeInventory(c.items);
    if (c.posting_template) {
      MakePostingTemplate("INVPST2");
      // An order review reads the template ORDER whatever name the context holds. Without this
      // copy the vendor case would stop at a missing template and not reach its message.
      std::filesystem::copy_file(Path("INVPST2.QXS"), Path("ORDER.QXS"));
    }
    if (c.wide_template) MakeTemplate("WIDE.QXS", {{"SCAN", 10, 86}});
    Ctx().Operation = c.operation;
    Ctx().TemplateName = c.template_name;
    // One Enter is all a run gets, enough to answer a message. A program that went on to browse
    // would use up the keys, and Run would return an empty string instead of the caller's name.
    Keys({Enter});
    // Counted before the run and again after it, so a file added on the way shows.
    const std::size_t files = static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()));
    EXPECT_EQ(Run(), c.returns_to);
    // An empty message means that the case makes no claim about the screen, only about where the
    // run returns to and the file count.
    if (*c.message) {
      EXPECT_TRUE(Shows(c.message));
    }
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                                     std::filesystem::directory_iterator())),
              files);
  }
}

TEST_F(Qx0502Test, ATypedTemplateNameIsAPlainNameAndCtrlGAsksAgain) {
  MakeInventory(2);
  MakePostingTemplate("MINE");
  // The helper writes a .QXS file, while mode 0 looks a typed name up as a .TMP one, hence the new
  // extension.
  std::filesystem::rename(Path("MINE.QXS"), Path("MINE.TMP"));
  Ctx().CallerMode = 0;
  testkit::ScriptKeys(*con_, {{testkit::KeysOf("../MINE", {Enter}), [&] { EXPECT_TRUE(Shows("Data entry error [ ../MINE ]")); }},
                              {testkit::KeysOf("", {Esc}), nullptr},
                              {testkit::KeysOf("MINE", {Enter}), [&] {
                                 EXPECT_EQ(At(3, 1, 4), "   1");
                                 EXPECT_NE(Row(20).find("^G=get new template"), std::string::npos);
                               }},
                              {{keys::Ctrl('e'), keys::Ctrl('d'), keys::Ctrl('g')}, [&] {
                                 // Ctrl+E and Ctrl+D come first and are passed over, so the prompt
                                 // seen here is the one for a template name, not one to edit or
                                 // delete. The blank row 3 shows that the records were cleared.
                                 EXPECT_EQ(At(22, 1, 37), "Enter template name or [F1] to exit: ");
                                 EXPECT_EQ(Row(3), std::string(80, ' '));
                               }},
                              {{F1}, nullptr}});
  EXPECT_EQ(Run(), "QX0000");
}

}  // namespace
}  // namespace qx::qx0502
