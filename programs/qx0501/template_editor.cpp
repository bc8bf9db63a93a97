// The template editor: a new template's file and default mode, then the
// column table with its live preview, and saving with the search key.
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/errortrap.h"
#include "screen/inkey.h"
#include "datafiles/dictionary.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "platform/console.h"
#include "platform/qxerror.h"
#include "programs/qx0501/qx0501.h"
#include "browse/template_file.h"
#include "datafiles/update_disk.h"
#include "frame/help_topics.h"
#include "frame/frame.h"

namespace qx::qx0501 {
namespace {

// The two rulers are read downwards, tens above units: screen column 35 shows 3 over 5. They give
// the user the numbers to type as positions.
constexpr std::string_view kRuler1 =
    ">>>>0....1....1....2....2....3....3....4....4....5....5....6....6....7....7....8";
constexpr std::string_view kRuler2 =
    ">>>>5    0    5    0    5    0    5    0    5    0    5    0    5    0    5    0";
constexpr std::string_view kRowMask = "     ##            \\        \\       ###         ##   ";
// These are the screen columns where the label, data number and position fields of kRowMask begin.
// Change the mask and these together, or the prompts miss the printed values.
constexpr int kLabelCol = 20, kDataCol = 37, kPositionCol = 49;

void HighlightBlankRow(int row) {
  UseHighlightColours();
  TheScreen().PrintAt(row, 1, std::string(Screen::kCols, ' '));
  UseNormalColours();
}

// A whole number typed into a prompt, or -1 when the text is none.
int WholeNumber(const std::string& text) {
  // An empty entry counts as 0, while "abc", "2.5", "-1" and "1000" all give -1. Callers that must
  // not take an empty entry for a number test for it or refuse 0.
  if (!IsNumberText(text)) return text.empty() ? 0 : -1;
  const double v = Val(text);
  return v == std::floor(v) && v >= 0 && v < 1000 ? static_cast<int>(v) : -1;
}

// Holds one template in memory from loading to saving. The prompts change t_ directly, and the
// disk sees those changes only in Save.
class Editor {
 public:
  Editor(const std::string& name, int mode)
      : name_(name), path_(TemplatePath(name, TemplateExtension(mode))) {}

  // Once a template is loaded or created, the only normal way out is through Save; there is no
  // leaving without writing. False means F1 at the file prompt of a new template.
  bool Run() {
    Ctx().HelpTopic = help_topic::kTemplateSelection;
    Screen& s = TheScreen();
    UseNormalColours();
    s.Cls();
    HighlightBlankRow(1);
    s.PrintAt(2, 1, kRuler1);
    s.PrintAt(3, 1, kRuler2);
    HighlightBlankRow(4);
    // A new template is made in memory and written only when it is saved, so
    // a program left or killed on the NEW FILE screen leaves no template
    // behind to be listed and picked later.
    // A data directory that has gone away is found before the user types a
    // template that could not be saved.
    if (!std::filesystem::is_directory(DirectoryOf(path_))) throw QxError(err::PathNotFound, __LINE__, path_);
    // A file without records counts as new, just like a missing one. The RecordFile is local to
    // this block, so it is gone before the path is removed or saved to.
    bool exists = false;
    if (FileExists(path_)) {
      RecordFile file = RecordFile::OpenExistingReadOnly(path_, TemplateLayout());
      exists = file.RecordCount() > 0;
      if (exists) t_ = ReadTemplate(file);
    }
    if (!exists && !NewTemplate()) {
      // An empty file already standing under this name is removed when the user gives up. One that
      // holds bytes is left alone.
      if (FileExists(path_) && std::filesystem::file_size(path_) == 0) std::remove(path_.c_str());
      return false;
    }
    // The heading comes first because it checks the file number, which the column prompts later
    // use for their lookups.
    ShowHeading();
    ShowTable();
    Preview();
    for (;;) {
      const int c = AskColumn();
      if (c == 0) break;
      EditColumn(c);
    }
    Save();
    return true;
  }

 private:
  const Catalogue& Cat() const { return EditorCatalogue(); }

  // The file and default mode of a new template, written as record 1; false
  // when the user leaves with F1.
  bool NewTemplate() {
    Screen& s = TheScreen();
    s.PrintAt(5, 1, "* * * NEW FILE * * *                                ");
    const int n = Cat().file_count();
    int file_number = 0;
    char mode = 0;
    // mode stays 0 until a valid letter is typed, so going back from the mode prompt lists the
    // files and asks for the number again.
    while (mode == 0) {
      for (int i = 1; i <= n; ++i)
        s.PrintAt(i + 6, 1, ConsoleNumber(i) + ". " + std::string(Cat().menu()[static_cast<std::size_t>(i - 1)]) + " file");
      const std::string prompt = "Enter file number (1-" + std::to_string(n) + ") or [F1] to exit: ";
      for (;;) {
        InkeyResult r = INKEY(prompt, PositionCode(14, 1), 1);
        if (r.exit_key == keys::F1) return false;
        if (r.text.empty()) continue;
        const int v = WholeNumber(r.text);
        // Text that is no whole number arrives as -1 and is refused by the same test as 0.
        if (v < 1 || v > n) {
          ERRBEEP(r.text);
          continue;
        }
        file_number = v;
        break;
      }
      for (int row = 7; row <= 14; ++row) s.PrintAt(row, 1, std::string(Screen::kCols, ' '));
      for (;;) {
        InkeyResult r = INKEY("Select default MODE: [C]olumnar  [L]inear : ", PositionCode(7, 1), 1);
        if (r.back) break;  // back to the file list
        // F1 does not leave from here; the user has to go back to the file prompt first.
        if (r.text.empty() || r.exit_key == keys::F1) continue;
        if (r.text != "C" && r.text != "L") {
          ERRBEEP(r.text);
          continue;
        }
        mode = r.text[0];
        break;
      }
      if (mode == 0) s.PrintAt(7, 1, std::string(Screen::kCols, ' '));
    }
    Record rec(TemplateLayout());
    rec.SetInt(template_f::kFileNumber, file_number);
    rec.SetText(template_f::kDefaultMode, std::string(1, mode));
    // The single record goes through the template reader's own type, so the rest of the editor
    // works alike on new and stored templates.
    t_ = TemplateOfRecords({rec.bytes()});
    return true;
  }

  void ShowHeading() {
    Screen& s = TheScreen();
    s.PrintAt(5, 1, "Editing template [" + name_ + "]...                        ");
    Ctx().HelpTopic = help_topic::kTemplateEditor;
    // The file number may come from disk. It counts from 1 while the menu counts from 0, so a
    // value outside the range would index past the menu.
    if (t_.file_number < 1 || t_.file_number > Cat().file_count())
      throw QxError(err::SubscriptOutOfRange, __LINE__);
    s.PrintAt(6, 1, "File affected [" + std::string(Cat().menu()[static_cast<std::size_t>(t_.file_number - 1)]) +
                        "]. Default mode is [" + (t_.mode == 'C' ? "COLUMNAR" : "LINEAR") +
                        "]. Record key is column" + ConsoleNumber(t_.key_column));
  }

  // Column numbers index the vector directly, without subtracting 1, so entry 0 is not an editable
  // column. The index is unchecked: callers keep c between 1 and kTemplateColumns.
  BrowserColumn& Column(int c) { return t_.columns[static_cast<std::size_t>(c)]; }

  void ShowRow(int c) {
    const BrowserColumn& col = Column(c);
    TheScreen().PrintAt(c + 8, 1, FormatUsing(kRowMask, {c, col.label, col.data_number, col.position}));
  }

  void ShowTable() {
    Screen& s = TheScreen();
    UseNormalColours();
    s.PrintAt(7, 1, "Column number      Label        Data number   Position");
    s.PrintAt(8, 1, std::string(54, static_cast<char>(205)));
    for (int c = 1; c <= kTemplateColumns; ++c) ShowRow(c);
  }

  // Each placed column's label on row 1 and a sample of its field on row 4.
  void Preview() {
    // Only draws and erases nothing, so rows 1 and 4 must be blanked beforehand or the text of a
    // moved column stays behind.
    UseHighlightColours();
    for (int c = 1; c <= kTemplateColumns; ++c) {
      const BrowserColumn& col = Column(c);
      if (col.position == 0) continue;
      std::string sample;
      if (col.type == FieldType::A) {
        sample.assign(static_cast<std::size_t>(std::max(col.width, 0)), 'X');
      } else {
        // The sample is the mask up to its first double blank, after one leading blank: "##.##  "
        // gives " ##.##". Without a double blank the whole mask is used.
        sample = " " + col.mask.substr(0, col.mask.find("  "));
      }
      // On an 80-column screen, position 75 with a ten-character sample gives 85, so the warning
      // replaces the sample. Label and warning can themselves pass the edge, hence the clipped
      // printing.
      if (col.position + static_cast<int>(sample.size()) > Screen::kCols) sample = "*OVERFLOW*";
      TheScreen().PrintClipped(1, col.position, col.label);
      TheScreen().PrintClipped(4, col.position, sample);
    }
    UseNormalColours();
  }

  // The column to edit, 0 for F1.
  int AskColumn() {
    for (;;) {
      InkeyResult r = INKEY("Enter Column number to edit or [F1] to exit: ", PositionCode(22, 1), 2);
      if (r.exit_key == keys::F1) return 0;
      if (r.back) continue;
      const int c = WholeNumber(r.text);
      // An empty entry reads as 0 and is refused here, so the 0 that ends the editing loop comes
      // from F1 alone.
      if (c < 1 || c > kTemplateColumns) {
        ERRBEEP(r.text);
        continue;
      }
      return c;
    }
  }

  enum class Step { kLabel, kData, kPosition, kDone };

  // Walks through label, data number and position, one step back at a time. Each accepted entry
  // goes into the column at once, so going back out of the label prompt does not undo earlier
  // changes.
  void EditColumn(int c) {
    const int row = c + 8;
    BrowserColumn& col = Column(c);
    Step step = Step::kLabel;
    while (step != Step::kDone) {
      switch (step) {
        case Step::kLabel: {
          InkeyOptions o;
          o.keep_case = true;
          InkeyResult r = INKEY("", PositionCode(row, kLabelCol), 10, o);
          // This break leaves only the switch. The step is unchanged, so F1 merely repeats the
          // prompt, here and in the two steps below.
          if (r.exit_key == keys::F1) break;
          if (r.back) return;
          if (!r.text.empty()) col.label = r.text;
          // Cut or padded to exactly ten characters, so a shorter label also overwrites the rest
          // of the old one on screen.
          col.label.resize(10, ' ');
          TheScreen().PrintAt(row, kLabelCol, col.label);
          step = Step::kData;
          break;
        }
        case Step::kData: {
          InkeyOptions o;
          o.empty_exit_keys = {keys::F5};
          InkeyResult r = INKEY("", PositionCode(row, kDataCol), 3, o);
          std::string entry = r.text;
          if (r.exit_key == keys::F5 || entry == "?") {
            // The list returns two digits, such as "07", which are checked below like typed ones.
            // If nothing was pasted, the entry is empty and the old number stays.
            entry = PickDataNumber(t_.file_number);
          } else if (r.exit_key == keys::F1) {
            break;
          } else if (r.back) {
            step = Step::kLabel;
            break;
          }
          if (!entry.empty()) {
            const int n = WholeNumber(entry);
            if (n < 0 || !Cat().Lookup(t_.file_number, n)) {
              ERRBEEP(entry);
              break;
            }
            col.data_number = n;
          }
          TheScreen().PrintAt(row, kDataCol, FormatUsing("###", {col.data_number}));
          step = Step::kPosition;
          break;
        }
        case Step::kPosition: {
          InkeyResult r = INKEY("", PositionCode(row, kPositionCol), 2);
          if (r.exit_key == keys::F1) break;
          if (r.back) {
            TheScreen().PrintAt(row, kPositionCol, FormatUsing("##", {col.position}));
            // Both ways out of the position step refresh the column, so a newly entered data
            // number cannot keep the previous field's mask, width and type.
            Refresh(c);
            step = Step::kData;
            break;
          }
          if (!r.text.empty()) {
            const int v = WholeNumber(r.text);
            // Only a typed position is checked. An empty entry keeps the old one, so a column at 0
            // stays out of the preview.
            if (v < kFirstLabelPosition || v > kLastLabelPosition) {
              ERRBEEP(r.text);
              break;
            }
            col.position = v;
          }
          TheScreen().PrintAt(row, kPositionCol, FormatUsing("##", {col.position}));
          Refresh(c);
          step = Step::kDone;
          break;
        }
        case Step::kDone: break;
      }
    }
  }

  // The column takes its field's mask, width and type; the preview is redrawn.
  void Refresh(int c) {
    BrowserColumn& col = Column(c);
    // A data number without a field definition leaves the column's mask, width and type as they
    // were.
    if (const FieldDef* def = Cat().Lookup(t_.file_number, col.data_number))
      SetColumnField(col, *def);
    HighlightBlankRow(1);
    HighlightBlankRow(4);
    Preview();
  }

  void Save() {
    Screen& s = TheScreen();
    s.PrintAt(22, 10, std::string(56, ' '));
    for (;;) {
      InkeyResult r = INKEY("Enter column number for search key (0-10): ", PositionCode(22, 1), 2);
      // F1's key text reads as 0, like an empty entry.
      const int k = r.exit_key == keys::F1 ? 0 : WholeNumber(r.text);
      // The range is tested before Column(k), so -1 or a number that is too high never becomes an
      // index. A key column must also have a data number; 0 makes the record number the key.
      if (k == 0 || (k >= 1 && k <= kTemplateColumns && Column(k).data_number >= 1)) {
        t_.key_column = k;
        break;
      }
      ERRBEEP(r.text);
    }
    SaveTemplate(path_, t_);
    // Counts up to the first column without a data number: with columns 1, 2 and 4 filled in, the
    // message says 2.
    int usable = 0;
    while (usable < kTemplateColumns && Column(usable + 1).data_number >= 1) ++usable;
    // If the path has no slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole
    // path.
    TellWhatHappened("Template " + path_.substr(path_.rfind('/') + 1) + " saved: " + std::to_string(usable) +
                     (usable == 1 ? " column" : " columns") + ", search key " +
                     (t_.key_column == 0 ? std::string("the record number")
                                         : "column " + std::to_string(t_.key_column)));
  }

  std::string name_;
  std::string path_;
  Template t_;
};

}  // namespace

// An empty result means F1 and nothing else, since an empty entry is asked for again; the browsing
// session takes it as a cancelled edit.
std::string AskTemplateName() {
  Ctx().HelpTopic = help_topic::kTemplateSelection;
  for (;;) {
    InkeyResult r = INKEY("Enter name of template to edit :", PositionCode(22, 1), 8);
    if (r.exit_key == keys::F1) return {};
    if (r.text.empty()) continue;
    // The name is later built into a file path, so anything but a plain template name is refused
    // here.
    if (!IsTemplateName(r.text)) {
      ERRBEEP(r.text);
      continue;
    }
    return r.text;
  }
}

bool EditTemplate(const std::string& name, int mode) { return Editor(name, mode).Run(); }

}  // namespace qx::qx0501
