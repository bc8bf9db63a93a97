// The one screen of ACCTS: both boxes of accounts, typing over a field,
// moving between fields, and the save on F1.
#include <algorithm>
#include <string>

#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/masks.h"
#include "platform/console.h"
#include "programs/accts/account_table.h"
#include "programs/accts/accts.h"
#include "frame/help_topics.h"
#include "screen/data_files_busy.h"
#include "screen/help.h"

namespace qx::accts {
namespace {

// ACCTS keeps its own colours whatever the site's: grey on black, and
// black on grey for the title, the bottom line and the field being edited.
void Normal() { TheScreen().Color(7, 0); }
void Reverse() { TheScreen().Color(0, 7); }


struct Place {
  int row, col;
};

// Where field i (0-31, the table's order) is printed.
Place PlaceOf(int i) {
  if (i < 13) return {4 + i, 20};
  if (i < 26) return {4 + i - 13, 62};
  if (i == kSalesTax) return {20, 20};
  if (i < kFirstMisc + 2) return {21 + i - kFirstMisc, 20};
  return {20 + i - (kFirstMisc + 2), 62};
}

// What a line that could not be read shows until it is typed or confirmed.
constexpr std::string_view kUnreadable = "??????";

// The line numbers of the file (1-32) among `lines`, runs as "7-9".
std::string LineList(const AccountFlags& lines) {
  std::string out;
  for (int i = 0; i < kAccounts; ++i) {
    if (!lines[static_cast<std::size_t>(i)]) continue;
    int last = i;
    while (last + 1 < kAccounts && lines[static_cast<std::size_t>(last + 1)]) ++last;
    if (!out.empty()) out += ", ";
    out += std::to_string(i + 1);
    if (last > i) out += "-" + std::to_string(last + 1);
    i = last;
  }
  return out;
}

// Row 24, under the boxes: which lines of the file could not be read. Each
// keeps what the file holds until it is typed or confirmed with Enter.
void ShowUnreadable(const AccountFlags& unreadable) {
  const std::string list = LineList(unreadable);
  if (list.empty()) return;
  std::string text = "Lines not read, shown " + std::string(kUnreadable) + ": " + list;
  const std::string hint = "  (type each, or Enter for 000000)";
  if (text.size() + hint.size() <= static_cast<std::size_t>(Screen::kCols)) text += hint;
  TheScreen().PrintAt(24, 1, text.substr(0, Screen::kCols));
}

void DrawScreen(const AccountTable& t) {
  Screen& s = TheScreen();
  Normal();
  s.Cls();
  Reverse();
  s.PrintAt(25, 1, "                         Press [F1] when update complete                        ");
  s.PrintAt(1, 1, CentreText("QXS Inventory Transfer Accounts"));
  Normal();
  const std::string gap(7, ' ');
  const auto twice = [&](const std::string& text) { return text + gap + text; };
  const std::string top = "   \xC9" + std::string(7, '\xCD') + "\xCB" + std::string(22, '\xCD') + "\xBB";
  const std::string empty = "   \xBA       \xBA" + std::string(22, ' ') + "\xBA";
  const std::string bottom = "   \xC8" + std::string(7, '\xCD') + "\xCA" + std::string(22, '\xCD') + "\xBC";
  int row = 2;
  s.PrintAt(row++, 1, twice("      CAT      Account Number      "));
  s.PrintAt(row++, 1, twice(top));
  for (int i = 0; i < 13; ++i) s.PrintAt(row++, 1, twice(empty));
  s.PrintAt(row++, 1, twice(bottom));
  s.PrintAt(row++, 1, twice("      MISC     Account Number      "));
  s.PrintAt(row++, 1, twice(top));
  for (int i = 0; i < 3; ++i) s.PrintAt(row++, 1, twice(empty));
  s.PrintAt(row, 1, twice(bottom));

  const std::string category = "   \xBA   !   \xBA       \\      \\       \xBA";
  const std::string misc = "   \xBA  ! !  \xBA       \\      \\       \xBA";
  for (int i = 0; i < 13; ++i) {
    const std::string left(1, static_cast<char>('A' + i)), right(1, static_cast<char>('N' + i));
    s.PrintAt(4 + i, 1, FormatUsing(category, {left, t[static_cast<std::size_t>(i)]}) + gap +
                            FormatUsing(category, {right, t[static_cast<std::size_t>(i + 13)]}));
  }
  s.PrintAt(20, 1, FormatUsing("   \xBA  TAX  \xBA       \\      \\       \xBA", {t[kSalesTax]}) + gap +
                       FormatUsing(misc, {"M", "3", t[kFirstMisc + 2]}));
  for (int k = 0; k < 2; ++k)
    s.PrintAt(21 + k, 1, FormatUsing(misc, {"M", std::to_string(1 + k), t[kFirstMisc + static_cast<std::size_t>(k)]}) +
                             gap + FormatUsing(misc, {"M", std::to_string(4 + k), t[kFirstMisc + 3 + static_cast<std::size_t>(k)]}));
}

class Editor {
 public:
  explicit Editor(AccountTable& table) : t_(table) {}

  // The fields typed or confirmed.
  const AccountFlags& touched() const { return touched_; }

  // Runs until F1.
  void Run() {
    Ctx().HelpTopic = help_topic::kAccounts;
    Show(true);
    for (;;) {
      const Key k = NextKey();
      if (k == keys::F1) return;
      if (k >= '0' && k <= '9') {
        Digit(static_cast<char>(k));
      } else if (k == keys::Enter || k == keys::Right || k == keys::Down) {
        // Enter confirms the field as it stands; the arrows only move on
        // from a field where nothing was typed.
        Store(k == keys::Enter);
        Move(1);
      } else if (k == keys::Backspace || k == keys::Up || k == keys::Left) {
        if (!typed_.empty()) {
          typed_.pop_back();
          Reverse();
          TheScreen().PrintAt(place().row, place().col + static_cast<int>(typed_.size()), ".");
          Cursor();
        } else {
          Show(false);
          Move(-1);
        }
      }
    }
  }

 private:
  Place place() const { return PlaceOf(current_); }
  std::string& value() { return t_[static_cast<std::size_t>(current_)]; }
  void Cursor() { TheScreen().Locate(place().row, place().col + static_cast<int>(typed_.size())); }

  // The field's value at its place: reverse while it is being edited.
  void Show(bool editing) {
    if (editing) Reverse();
    else Normal();
    TheScreen().PrintAt(place().row, place().col, value());
    Normal();
    Cursor();
  }

  void Digit(char d) {
    Screen& s = TheScreen();
    const int col = place().col + static_cast<int>(typed_.size());
    typed_ += d;
    Reverse();
    s.PrintAt(place().row, col, std::string(1, d));
    if (typed_.size() == 1) s.Print(std::string(kAccountDigits - 1, '.'));
    Normal();
    Cursor();
    if (typed_.size() == kAccountDigits) {
      Store(true);
      Move(1);
    }
  }

  // The typed digits into the field, or with `confirm` the field as it
  // stands (a line that could not be read becomes 000000); either way the
  // field is saved at the end.
  void Store(bool confirm) {
    if (!typed_.empty()) {
      value() = AccountOfDigits(typed_);
      touched_[static_cast<std::size_t>(current_)] = true;
    } else if (confirm) {
      if (value() == kUnreadable) value() = AccountOfDigits({});
      touched_[static_cast<std::size_t>(current_)] = true;
    }
    typed_.clear();
    Show(false);
  }

  // The next (+1) or previous (-1) field, wrapping around.
  void Move(int step) {
    current_ = (current_ + step + kAccounts) % kAccounts;
    Show(true);
  }

  AccountTable& t_;
  int current_ = 0;
  std::string typed_;
  AccountFlags touched_{};
};

}  // namespace

void Main() {
  ProgramContext& ctx = Ctx();
  // Without the suite's context there is no store and no data directory to
  // name the table by: as every program, clear the screen and end.
  if (ctx.StartedFlag != 2) {
    TheScreen().Cls();
    return;
  }
  const std::string path = DataFileName("QXDAPACC");
  const LoadedTable loaded = ReadAccountTable(path);
  AccountTable table = loaded.accounts;
  for (int i = 0; i < kAccounts; ++i)
    if (loaded.unreadable[static_cast<std::size_t>(i)]) table[static_cast<std::size_t>(i)] = kUnreadable;
  DrawScreen(table);
  ShowUnreadable(loaded.unreadable);
  TheScreen().ShowCursor(true);
  Editor editor(table);
  // Only what was typed or confirmed is saved, over the file as it is now:
  // a line that could not be read stays as it was until the user says.
  // Another terminal keeping the data files past the wait leaves the table
  // as typed, to be saved with F1 again.
  const AccountFlags& touched = editor.touched();
  bool any = false;
  do {
    editor.Run();
    any = std::find(touched.begin(), touched.end(), true) != touched.end();
  } while (ctx.CallerMode != 0 && any &&
           !UpdateUnlessBusy([&] { SaveAccountLines(ctx.DataPath, path, table, touched); },
                             {"The accounts typed are kept: press F1 to save", "them when the other program has finished."}));

  Normal();
  TheScreen().Cls();
  TheScreen().PrintAt(1, 1, "[F1] key was pressed");
  const std::string file = "QXDAPACC." + ctx.StoreNumber;
  if (ctx.CallerMode == 0) {
    TellWhatHappened("Transfer accounts of store " + ctx.StoreNumber + " looked at; nothing is saved here");
  } else if (any) {
    const auto n = std::count(touched.begin(), touched.end(), true);
    TellWhatHappened("Transfer accounts of store " + ctx.StoreNumber + " saved in " + file + " (" +
                     std::to_string(n) + (n == 1 ? " account entered)" : " accounts entered)"));
  } else {
    TellWhatHappened("Transfer accounts of store " + ctx.StoreNumber + ": nothing typed, " + file + " unchanged");
  }
  // A context without a return program still ends at the main menu.
  StartProgram(ctx.ReturnProgram.empty() ? "QX0000" : ctx.ReturnProgram);
}

}  // namespace qx::accts
