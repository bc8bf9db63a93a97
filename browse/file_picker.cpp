/*
 * Lets the user choose a listed file name or type a new one in a pop-up window. The names are
 * loaded once, when the picker is built, and then one key loop runs until a name or the exit text
 * is returned. The page number and the cell on it are the shared state: the key loop changes them
 * through the move and paging methods, which redraw what changed, and Enter turns them back into a
 * list index.
 */
#include "browse/file_picker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screen/help.h"
#include "frame/colours.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "browse/directory_list.h"
#include "screen/window.h"
#include "platform/console.h"

namespace qx {
namespace {

constexpr int kPerPage = 20;

class Picker {
 public:
  Picker(std::string_view pattern, int quadrant) {
    switch (quadrant) {
      case 1: top_ = 0, left_ = 30; break;
      case 2: top_ = 14, left_ = 0; break;
      case 3: top_ = 14, left_ = 30; break;
      default: top_ = 0, left_ = 0; break;
    }
    // Names are cut at the dot here, so files differing only in extension appear as equal entries.
    for (std::string& n : ListDirectory(pattern)) names_.push_back(n.substr(0, n.find('.')));
  }

  std::string Run() {
    WindowOpen(top_ + 2, left_ + 2, top_ + 8, left_ + 44);
    UseHighlightColours();
    TheScreen().PrintAt(top_ + 9, left_ + 2, "Use arrow keys to select or enter file name");
    UseNormalColours();
    DrawPage();
    std::string result = Pick();
    WindowClose();
    return result;
  }

 private:
  int Count() const { return static_cast<int>(names_.size()); }
  // Rounds up: 41 names give (41 + 19) / 20 = 3 pages.
  int Pages() const { return (Count() + kPerPage - 1) / kPerPage; }
  int OnPage() const { return std::min(kPerPage, Count() - page_ * kPerPage); }

  // Cells count from 1, four to a row and ten columns apart: cell 6 lands one row down and ten
  // columns right of cell 1. Cells past the last name print as blanks, which wipes what a fuller
  // page left there.
  void DrawCell(int i, bool highlighted) {
    const int k = page_ * kPerPage + i;
    std::string text = k <= Count() ? names_[static_cast<std::size_t>(k - 1)].substr(0, 9) : "";
    text.resize(9, ' ');
    if (highlighted) UseHighlightColours();
    TheScreen().PrintAt(top_ + 3 + (i - 1) / 4, left_ + 4 + 10 * ((i - 1) % 4), text);
    UseNormalColours();
  }

  void DrawPage() {
    for (int i = 1; i <= kPerPage; ++i) DrawCell(i, false);
    DrawCell(cursor_, true);
    UseHighlightColours();
    TheScreen().PrintAt(top_ + 1, left_ + 15,
                        "\x11Page " + std::to_string(page_ + 1) + " of " + std::to_string(std::max(1, Pages())) + " \x10");
    UseNormalColours();
  }

  void MoveTo(int c) {
    DrawCell(cursor_, false);
    cursor_ = c;
    DrawCell(cursor_, true);
  }

  // Does nothing on the last page: with 40 names and page_ at 1, 40 <= 40 returns.
  void PageDown() {
    if (Count() <= (page_ + 1) * kPerPage) return;
    ++page_;
    cursor_ = 1;
    DrawPage();
  }

  // Any cell from 1 to 20 is valid as the cursor, because a page with another after it is full.
  void PageUp(int cursor) {
    if (page_ == 0) return;
    --page_;
    cursor_ = cursor;
    DrawPage();
  }

  // The new-name entry started by the typed key; empty when cancelled.
  bool NewName(Key first, std::string& name) {
    DrawCell(cursor_, false);
    const int pos = PositionCode(top_ + 8, left_ + 4);
    InkeyOptions o;
    o.first_key = first;
    InkeyResult r = INKEY("New file : ", pos, 8, o);
    const bool cancelled = r.back || r.text == ExitKeyText();
    if (!cancelled && !IsPlainDosName(r.text)) ERRBEEP(r.text);
    // A cancelled entry is dropped silently, a bad name after a beep; both wipe the entry line and
    // restore the highlight so that picking goes on.
    if (cancelled || !IsPlainDosName(r.text)) {
      UseNormalColours();
      TheScreen().PrintAt(top_ + 8, left_ + 4, std::string(28, ' '));
      DrawCell(cursor_, true);
      return false;
    }
    name = r.text;
    return true;
  }

  std::string Pick() {
    for (;;) {
      const Key k = NextKey();
      // Digits act as arrow and paging keys, so they can't start a new name.
      if (k == keys::Up || k == '8') {
        cursor_ - 4 >= 1 ? MoveTo(cursor_ - 4) : PageUp(17);
      } else if (k == keys::Down || k == '2') {
        cursor_ + 4 <= OnPage() ? MoveTo(cursor_ + 4) : PageDown();
      } else if (k == keys::Left || k == '4') {
        cursor_ - 1 >= 1 ? MoveTo(cursor_ - 1) : PageUp(20);
      } else if (k == keys::Right || k == '6') {
        cursor_ + 1 <= OnPage() ? MoveTo(cursor_ + 1) : PageDown();
      } else if (k == keys::PgDn || k == '3') {
        PageDown();
      } else if (k == keys::PgUp || k == '9') {
        PageUp(1);
      } else if (k == keys::Enter) {
        // Without this test an empty list would be indexed at 0.
        if (Count() == 0) return ExitKeyText();
        return names_[static_cast<std::size_t>(page_ * kPerPage + cursor_ - 1)];
      } else if (IsExitKey(k) || k == keys::Esc) {
        return ExitKeyText();
      } else if (k >= 65 && k <= 122) {
        std::string name;
        if (NewName(k, name)) return name;
      }
    }
  }

  int top_ = 0, left_ = 0;
  std::vector<std::string> names_;
  // Counts from 0 while cursor_ counts from 1, hence the - 1 in the index: page_ 1, cursor_ 3 is
  // names_[22].
  int page_ = 0;
  int cursor_ = 1;
};

}  // namespace

bool IsPlainDosName(std::string_view s) {
  if (s.empty() || s.size() > 8) return false;
  static constexpr std::string_view kAllowed = "_-$#&!%@^~'(){}`";
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kAllowed.find(c) != std::string_view::npos;
  });
}

std::string PickFile(std::string_view pattern, int quadrant) { return Picker(pattern, quadrant).Run(); }

}  // namespace qx
