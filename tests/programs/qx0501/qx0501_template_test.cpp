/*
 * Drives the template editor through scripted keys on a temporary site and checks the screen, the
 * files left on disk and the program handed over to. Master files and templates are written first;
 * a script then pairs keys with a check of the screen those keys leave, and Run plays it. Run
 * returns the next program's name, or an empty string if the keys end first, so scenarios that
 * stop in mid-screen ignore its result and those that leave expect QX0000. Mode 0 works on .TMP
 * templates, modes 1 and 2 on .QXS ones.
 */
#include <filesystem>
#include <map>

#include "frame/errortrap.h"
#include "qx0501_fixture.h"

namespace qx::qx0501 {
namespace {

namespace fs = std::filesystem;
using keys::Down;
using keys::Enter;
using keys::Esc;
using keys::F1;
using keys::F5;

// The browser's template keys: E opens the edit prompt, D the delete prompt, and G goes back to
// the listing. Modes 0 and 2 take them; mode 1 passes them over.
constexpr Key kCtrlE = keys::Ctrl('e');
constexpr Key kCtrlD = keys::Ctrl('d');
constexpr Key kCtrlG = keys::Ctrl('g');

// Two bytes, low byte first, as the template file stores its integers: 10 gives 0A 00. The braces
// build the string from a character list, so a zero byte is kept and the length is 2 for every
// value.
std::string Int16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The file number is taken without Enter, so "6X" answers two prompts: 6 picks the file and X is
// refused as a mode. Esc clears the refusal and the same prompt then takes C. The later refusals,
// 99 as a data number and 2 as a key column when only column 1 is in use, are also followed by a
// valid answer at the same prompt.
TEST_F(Qx0501Test, NewTemplateIsSavedAsTenRecordsAndBrowsed) {
  MakeMaster(file_no::kCrossRef, 3, [](Record& r, int i) { r.SetText(4, "S" + std::to_string(i)); });
  Script({
      {K("NEWT", {Enter}), [&] {
         EXPECT_EQ(At(5, 1, 20), "* * * NEW FILE * * *");
         EXPECT_EQ(At(7, 1, 19), " 1 . Inventory file");
         EXPECT_EQ(At(13, 1, 30), " 7 . Labor Standards File file");
         EXPECT_EQ(At(14, 1, 41), "Enter file number (1-7) or [F1] to exit: ");
         // Nothing is on disk until the template is saved: a kill here leaves no template.
         EXPECT_FALSE(std::filesystem::exists(Path("NEWT.TMP")));
       }},
      {K("8"), [&] { EXPECT_NE(Row(13).find("Data entry error [ 8 ]"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("6X"), [&] { EXPECT_NE(Row(13).find("Data entry error [ X ]"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("C"), [&] {
         EXPECT_EQ(At(5, 1, 26), "Editing template [NEWT]...");
         EXPECT_EQ(Row(6).substr(0, 77),
                   "File affected [Not Used]. Default mode is [COLUMNAR]. Record key is column 0 ");
         EXPECT_FALSE(std::filesystem::exists(Path("NEWT.TMP")));
       }},
      {K("1", {Enter}), nullptr},
      {K("Source", {Enter}), nullptr},
      {K("99", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ 99 ]"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("4", {Enter}), nullptr},
      {K("10"), [&] {
         // The label and the preview both start at the typed position, 10. The table below has a
         // line for each column from row 9 on, with the label at 20, the data number at 37 and the
         // position at 49.
         EXPECT_EQ(At(1, 10, 6), "Source");
         EXPECT_EQ(At(4, 10, 10), "XXXXXXXXXX");
         EXPECT_EQ(At(9, 20, 10), "Source    ");
         EXPECT_EQ(At(9, 37, 3), "  4");
         EXPECT_EQ(At(9, 49, 2), "10");
       }},
      {K("", {F1}), nullptr},
      {K("2", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ 2 ]"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("1", {Enter}), nullptr},
      {K("", {Enter}), [&] {  // picked from the listing again and browsed
         EXPECT_EQ(At(1, 10, 6), "Source");
         // In the browser a value starts one place to the right of its column's position: position
         // 10 puts S1 at 11.
         EXPECT_EQ(At(3, 11, 2), "S1");
         EXPECT_EQ(At(23, 1, 26), "Record key is [Source    ]");
       }},
  });
  Run();
  const std::string bytes = testkit::TempDir::Read(Path("NEWT.TMP"));
  // Ten records of 52 bytes: file number 2, key column 2, mode 1, label 10, position 2, picture
  // 30, width 2, data number 2, type 1.
  ASSERT_EQ(bytes.size(), 520u);
  for (int r = 0; r < 10; ++r) {
    const std::string rec = bytes.substr(static_cast<std::size_t>(r) * 52, 52);
    // The file number, key column and mode are repeated in all ten records, including those of
    // unused columns.
    EXPECT_EQ(rec.substr(0, 5), Int16(6) + Int16(1) + "C") << r;
    if (r == 0) {
      EXPECT_EQ(rec.substr(5, 12), "Source    " + Int16(10));
      // The picture of a ten-character text field is two backslashes with eight blanks between
      // them, padded here to 30 bytes.
      EXPECT_EQ(rec.substr(17, 30), "\\        \\" + std::string(20, ' '));
      EXPECT_EQ(rec.substr(47, 5), Int16(10) + Int16(4) + "A");
    } else {
      // An unused column is still written in full: blanks in its text parts and zeros in its
      // numbers, 47 bytes after the shared five.
      EXPECT_EQ(rec.substr(5), std::string(10, ' ') + Int16(0) + std::string(30, ' ') + Int16(0) +
                                   Int16(0) + " ")
          << r;
    }
  }
}

// Leaves the file number prompt with F1 from three places: a name typed at the listing, a name
// typed at the browser's edit prompt, and mode 1, where the name comes from the context.
TEST_F(Qx0501Test, LeavingANewTemplateAtItsFileNumberLeavesNoFile) {
  MakeMaster(file_no::kCrossRef, 3, [](Record&, int) {});
  MakeTemplate("T.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  Script({
      {K("NEWT", {Enter}), [&] { EXPECT_EQ(At(14, 1, 18), "Enter file number "); }},
      {{F1}, [&] {  // back at the listing, which does not offer it
         // The whole screen is searched, since the listing could show a stray file in any of its
         // places.
         EXPECT_EQ(con_->Dump().find("NEWT"), std::string::npos);
         EXPECT_FALSE(fs::exists(Path("NEWT.TMP")));
       }},
      // From the browser's edit prompt too.
      {{Enter, kCtrlE}, nullptr},
      {K("OTHER", {Enter, F1}), [&] { EXPECT_FALSE(fs::exists(Path("OTHER.TMP"))); }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_TRUE(fs::exists(Path("T.TMP")));

  // Mode 1 has only its one name: F1 there leaves for the menu.
  Ctx().TemplateName = "NEWT";
  Script({{{F1}, nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  EXPECT_FALSE(fs::exists(Path("NEWT.QXS")));
}

// Column 1 is an 18-character description at 70, which would run past the 80th place, so its
// preview is *OVERFLOW*. Column 2 is then turned into the same field at 62, where the browser's
// values, one place to the right, fill 63 to 80.
TEST_F(Qx0501Test, EditingShowsTheTableAndThePreview) {
  MakeMaster(file_no::kInventory, 2, [](Record&, int) {});
  MakeTemplate("T.TMP", file_no::kInventory, 0, 'C', {{"DESC", 70, 1}, {"ORDER", 20, 20}});
  Script({
      {{Enter, kCtrlE}, [&] { EXPECT_EQ(At(22, 1, 32), "Enter name of template to edit :"); }},
      {K("A.B", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ A.B ]"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("T", {Enter}), [&] {
         EXPECT_EQ(At(4, 70, 10), "*OVERFLOW*");
         EXPECT_EQ(At(4, 20, 10), " #####.## ");
         EXPECT_EQ(At(1, 20, 5), "ORDER");
         EXPECT_EQ(At(2, 1, 6), ">>>>0.");
         EXPECT_EQ(At(9, 20, 10), "DESC      ");
         // This is the position of column 2, not its data number; both happen to be 20 in this
         // template.
         EXPECT_EQ(At(10, 49, 2), "20");
       }},
      // Column 2 becomes the 18-character description at 62: it just fits.
      {K("2", {Enter}), nullptr},
      {K("", {Enter}), nullptr},
      {K("1", {Enter}), nullptr},
      {K("62"), [&] {
         EXPECT_EQ(At(4, 62, 18), std::string(18, 'X'));
         // The preview of the old field at 20 has to be wiped when the column moves, or both would
         // stay on the screen.
         EXPECT_EQ(At(4, 20, 10), std::string(10, ' '));
       }},
      {K("", {F1}), nullptr},
      {K("2", {Enter}), nullptr},
  });
  Run();
  // Read back from disk after the run. The key column is the last 2 typed, after F1 had left the
  // columns.
  RecordFile f = OpenTemplate(Path("T.TMP"));
  const Template t = ReadTemplate(f);
  EXPECT_EQ(t.key_column, 2);
  // Enter on an empty answer keeps the label, so ORDER now heads the description field, padded to
  // ten characters.
  EXPECT_EQ(t.columns[2].label, "ORDER     ");
  EXPECT_EQ(t.columns[2].data_number, 1);
  EXPECT_EQ(t.columns[2].position, 62);
  EXPECT_EQ(t.columns[2].width, 18);
  EXPECT_EQ(t.columns[2].type, FieldType::A);
}

TEST_F(Qx0501Test, FinancialDataNumberIsPastedFromTheList) {
  {
    // The inner block closes this file before the program opens it. Only 85 descriptions are
    // written, so the entry picked below, 91, lies past the last of them.
    RecordFile d = RecordFile::Open(DataFileName(FinancialDescLayout()), FinancialDescLayout());
    for (int i = 1; i <= 85; ++i) {
      Record r(FinancialDescLayout());
      r.SetText(1, "Site field " + std::to_string(i));
      d.Write(i, r);
    }
  }
  MakeMaster(file_no::kFinancial, 2, [](Record&, int) {});
  MakeTemplate("F.TMP", file_no::kFinancial, 0, 'C', {{"DAY", 10, 1}});
  // The list opens on D01, so 90 steps down reach 1 + 90 = 91.
  std::vector<Key> downs(90, Down);  // from D01 to D91
  downs.push_back(Enter);
  Script({{{Enter, kCtrlE}, nullptr},
          {K("F", {Enter}), nullptr},
          {K("1", {Enter, Enter, F5}), [&] {
             // The keys before this choose column 1, keep its label with Enter and press F5 at the
             // data number, which opens the list.
             EXPECT_NE(con_->Dump().find("D01  Site field 1"), std::string::npos);
           }},
          {downs, [&] { EXPECT_EQ(At(9, 37, 3), " 91"); }}});
  Run();
}

TEST_F(Qx0501Test, DataNumberSearchIgnoresLetterCase) {
  {
    RecordFile d = RecordFile::Open(DataFileName(FinancialDescLayout()), FinancialDescLayout());
    for (int i = 1; i <= 85; ++i) {
      Record r(FinancialDescLayout());
      // Only entry 3 differs, and its mixed case matches the typed GUEST only if case is ignored.
      r.SetText(1, i == 3 ? "Guest count" : "Site field " + std::to_string(i));
      d.Write(i, r);
    }
  }
  MakeMaster(file_no::kFinancial, 2, [](Record&, int) {});
  MakeTemplate("F.TMP", file_no::kFinancial, 0, 'C', {{"DAY", 10, 1}});
  Script({{{Enter, kCtrlE}, nullptr},
          {K("F", {Enter}), nullptr},
          {K("1", {Enter, Enter, F5}), nullptr},
          // The search scrolls a line a poll and stops on D03; a search that
          // heeded letter case would scroll on past it.
          {K("?GUEST", {Enter}), nullptr},
          {{}, nullptr},
          {{}, nullptr}});
  Run();
  // Checked after the run, once the empty steps have given the search its polls. The row is named
  // because where the list stopped is what shows the match.
  EXPECT_NE(Row(10).find("D03  Guest count"), std::string::npos) << con_->Dump();
}

TEST_F(Qx0501Test, DeletingRemovesOnlyTheNamedTemplate) {
  // The data directory is a level below the site, so "../X" points at a template that really
  // exists there. Its refusal and survival then mean something, which they would not for a missing
  // file.
  fs::create_directory(dir_.path() / "data");
  Ctx().DataPath = (dir_.path() / "data").string() + "/";
  MakeMaster(file_no::kCrossRef, 3, [](Record&, int) {});
  MakeTemplate("data/T.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  MakeTemplate("data/OTHER.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  MakeTemplate("X.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  Script({
      {K("T", {Enter, kCtrlD}), [&] { EXPECT_EQ(Row(3), std::string(80, ' ')); }},
      {K("GONE", {Enter}), [&] {  // a name that is not there: nothing reported, the prompt again
         // A missing name differs from a refused one: there is no tone and no error box, just the
         // prompt once more. T, the template being browsed, is refused below with the error box.
         EXPECT_EQ(At(22, 1, 34), "Enter name of template to delete: ");
         EXPECT_TRUE(con_->tones().empty());
         EXPECT_EQ(Row(13).find("Data entry error"), std::string::npos);
       }},
      {K("../X", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("T", {Enter}), [&] { EXPECT_NE(Row(13).find("Data entry error [ T ]"), std::string::npos); }},
      {K("", {Esc}), nullptr},
      {K("DIR", {Enter}), [&] { EXPECT_NE(con_->Dump().find("OTHER"), std::string::npos); }},
      {{Enter}, [&] { EXPECT_EQ(At(22, 1, 34), "Enter name of template to delete: "); }},  // a pick is not used
      {K("OTHER", {Enter}), [&] { EXPECT_TRUE(Shows("Delete template OTHER? Its columns will be lost")); }},
      {{Enter}, [&] {  // No, the default: the template stays
         // Enter takes the default answer, so a deletion needs an explicit Y, as given in the step
         // after this.
         EXPECT_TRUE(fs::exists(Path("data/OTHER.TMP")));
         EXPECT_EQ(At(22, 1, 34), "Enter name of template to delete: ");
       }},
      {K("OTHER", {Enter, 'Y'}), nullptr},
      {K("", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "   1"); }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  // Asking to delete a missing template must not create it.
  EXPECT_FALSE(fs::exists(Path("data/GONE.TMP")));
  EXPECT_FALSE(fs::exists(Path("data/OTHER.TMP")));
  EXPECT_TRUE(fs::exists(Path("data/T.TMP")));
  EXPECT_TRUE(fs::exists(Path("X.TMP")));
}

// Every file in the directory tree with its contents.
std::map<std::string, std::string> Files(const fs::path& dir) {
  // Keyed by path, so two snapshots compare equal whatever order the directory is read in.
  // Directories are entered too, which makes an added or removed empty one show.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    files[e.path().string()] = e.is_regular_file() ? testkit::TempDir::Read(e.path().string()) : "<dir>";
  return files;
}

// Tries nine names at both prompts, each in a run of its own. SUB/X.TMP and X.TMP exist, so a name
// let through by mistake could reach a real file.
TEST_F(Qx0501Test, UnsafeNamesAreRefusedAtTheEditAndDeletePrompts) {
  fs::create_directory(dir_.path() / "SUB");
  MakeMaster(file_no::kCrossRef, 3, [](Record&, int) {});
  MakeTemplate("T.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  MakeTemplate("SUB/X.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  MakeTemplate("X.TMP", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  // Taken once, before the first run, so a change made by any run fails that run's comparison and
  // those after it.
  const auto before = Files(dir_.path());
  struct Prompt {
    // The two prompts are left differently: F1 at the edit prompt, Enter on an empty name at the
    // delete prompt.
    Key key;
    std::vector<Key> leave;  // from the prompt back to the browser
  } prompts[] = {{kCtrlE, {F1}}, {kCtrlD, {Enter}}};
  for (const Prompt& p : prompts) {
    for (const std::string name : {"..", "../X", "SUB/X", "SUB\\X", "*", "X*", "X?", "X.TMP", "A B"}) {
      // Set by the check inside the script and tested after the run, so a script that never gets
      // that far fails too.
      bool refused = false;
      Script({{{Enter, p.key}, nullptr},
              {K(name, {Enter}),
               [&] { refused = Row(13).find("Data entry error [ " + name + " ]") != std::string::npos; }},
              {{Esc}, nullptr},
              {p.leave, [&] { EXPECT_EQ(At(3, 1, 4), "   1") << name; }},
              {{F1}, nullptr}});
      EXPECT_EQ(Run(), "QX0000") << name;
      EXPECT_TRUE(refused) << p.key << " " << name;
      EXPECT_EQ(Files(dir_.path()), before) << p.key << " " << name;
    }
  }
}

// The columns in use end at the first without a data number.
TEST_F(Qx0501Test, ColumnsEndAtTheFirstWithoutADataNumber) {
  MakeMaster(file_no::kCrossRef, 2, [](Record& r, int i) {
    r.SetInt(1, 10 + i);
    r.SetText(4, "S" + std::to_string(i));
  });
  MakeTemplate("T.TMP", file_no::kCrossRef, 0, 'C',
               {{"SOURCE", 10, 4}, {"RING", 30, 1}, {"GAP", 40, 0}, {"AFTER", 50, 1}});
  Script({{{Enter}, [&] {
             EXPECT_EQ(At(1, 10, 6), "SOURCE");
             EXPECT_EQ(At(1, 30, 4), "RING");
             EXPECT_EQ(Row(1).find("AFTER"), std::string::npos);
             // AFTER is at 50, so its value would start at 51.
             EXPECT_EQ(At(3, 51, 10), std::string(10, ' '));
           }},
          // Tab from the last column in use wraps to the first: column 4 is never entered.
          {{keys::Tab, keys::Tab}, nullptr},
          {K("Q", {Enter}), nullptr}});
  Run();
  // Two Tabs go from SOURCE to RING and back, so Q lands in field 4. Field 1 keeps its 10 + 1 =
  // 11, which shows that neither RING nor AFTER took the key.
  EXPECT_EQ(ReadMaster(file_no::kCrossRef, 1).Trimmed(4), "Q");
  EXPECT_EQ(ReadMaster(file_no::kCrossRef, 1).Int(1), 11);
}

TEST_F(Qx0501Test, ModesChooseTheirTemplates) {
  MakeMaster(file_no::kCrossRef, 3, [](Record&, int) {});
  MakeTemplate("SYS.QXS", file_no::kCrossRef, 0, 'C', {{"SOURCE", 10, 4}});
  MakeTemplate("EMPTY.QXS", file_no::kCrossRef, 0, 'C', {{"NONE", 10, 0}, {"SOURCE", 20, 4}});
  Ctx().TemplateName = "SYS";
  Script({{{keys::Esc}, [&] {
             // Row 20 is where mode 2 lists the template keys; in mode 1 it stays blank.
             EXPECT_EQ(Row(20), std::string(80, ' '));
             EXPECT_EQ(At(3, 1, 4), "   1");
           }},
          // Mode 1 has no template keys: they are passed over like other control keys.
          {{kCtrlG, kCtrlE, kCtrlD}, [&] {
             // The edit and delete prompts appear on row 22, so a blank row shows that neither
             // opened.
             EXPECT_EQ(Row(22), std::string(80, ' '));
             EXPECT_EQ(At(3, 1, 4), "   1");
           }},
          {K("Z", {Enter, F1}), nullptr}});
  EXPECT_EQ(Run(1), "QX0000");
  EXPECT_EQ(ReadMaster(file_no::kCrossRef, 1).Trimmed(4), "Z");

  // A template without a usable column sends mode 1 to the menu.
  Ctx().TemplateName = "EMPTY";
  // The first column has data number 0, which ends the columns before SOURCE. No new keys are
  // scripted, so the program has to leave by itself: waiting for a key would make Run return an
  // empty string.
  EXPECT_EQ(Run(1), "QX0000");

  // Mode 2 picks system templates and offers the template keys; Ctrl+G picks again.
  fs::remove(Path("EMPTY.QXS"));
  // With EMPTY.QXS removed, SYS is the only system template left for Enter to pick.
  Script({{{Enter}, [&] { EXPECT_NE(Row(20).find("^G=get new template"), std::string::npos); }},
          {{kCtrlG}, [&] { EXPECT_NE(con_->Dump().find("SYS"), std::string::npos); }},
          {{F1}, nullptr}});
  EXPECT_EQ(Run(2), "QX0000");
}

TEST_F(Qx0501Test, RunTimeErrorsGoToTheTrap) {
  struct Case {
    std::string data_path;
    std::string name;
  } cases[] = {
      {"missing/dir/", "SYS"},  // the data directory has gone away
      {"", "../SYS"},           // not a plain name
  };
  for (const Case& c : cases) {
    // Each case starts without a log, so the size checked below is that of a single entry.
    // Removing a file that is not there is no error.
    fs::remove(Path(kErrorLogName));
    Ctx().DataPath = c.data_path.empty() ? Ctx().DataPath : Path(c.data_path);
    Ctx().TemplateName = c.name;
    // The text is compared only up to the number sign, so the check holds whatever error number a
    // case raises. Enter then leaves the error screen for the menu.
    Script({{{Esc}, [&] { EXPECT_EQ(Row(1).substr(0, 20), "PROG. QX0501 ERROR #") << c.name; }},
            {{Enter}, nullptr}});
    EXPECT_EQ(Run(1), "QX0000") << c.name;
    // The log is read from the site directory, not from the data path, which does not exist here.
    const std::string log = testkit::TempDir::Read(Path(kErrorLogName));
    EXPECT_EQ(log.size(), 74u) << c.name;
    EXPECT_EQ(log.substr(0, 11), "PROG QX0501") << c.name;
  }
}

}  // namespace
}  // namespace qx::qx0501
