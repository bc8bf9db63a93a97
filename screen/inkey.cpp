/*
 * Runs the entry of one field, key by key. INKEY prints the prompt, highlights what already stands
 * in the field, then tests each key in a fixed order until one ends entry. Accepted entries leave
 * through accept, which reprints the field, and exits that return a key's text go straight to
 * finish; both restore the normal colours and the cursor's visibility.
 */
#include "screen/inkey.h"

#include <algorithm>

#include "screen/help.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "platform/console.h"

namespace qx {

void GoToPosition(int p) { TheScreen().Locate(PositionRow(p), PositionCol(p)); }

std::string ExitKeyText() {
  return Ctx().ExitKey.empty() ? KeyText(keys::F1) : Ctx().ExitKey;
}

namespace {

int IndexOf(const std::vector<Key>& list, Key k) {
  auto it = std::find(list.begin(), list.end(), k);
  // Places count from 1, so 0 is free to mean that the key is not in the list.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

bool Contains(const std::vector<Key>& list, Key k) { return IndexOf(list, k) != 0; }

}  // namespace

InkeyResult INKEY(std::string_view prompt, int pos, int len, const InkeyOptions& o) {
  Screen& s = TheScreen();
  InkeyResult r;
  GoToPosition(pos);
  s.Print(prompt);
  if (o.display_only) {
    UseNormalColours();
    return r;
  }

  const int row = PositionRow(pos);
  // At position 1860 with a 6-character prompt, the field starts at row 23, column 27.
  const int start = PositionCol(pos) + static_cast<int>(prompt.size());
  const bool cursor_was_on = s.CursorShown();

  // The current value shows highlighted.
  UseHighlightColours();
  std::string current;
  // The value is read back from the screen itself, so the caller must have printed it in the field
  // before the call.
  for (int i = 0; i < len; ++i) current.push_back(static_cast<char>(s.CharAt(row, start + i)));
  s.PrintAt(row, start, current);
  // From here on col equals start plus the number of characters typed; Backspace and typing move
  // both together.
  int col = start;
  s.Locate(row, col);
  s.ShowCursor(true);

  auto finish = [&] {
    UseNormalColours();
    s.ShowCursor(cursor_was_on);
    return r;
  };
  auto accept = [&] {
    UseNormalColours();
    if (!o.accept_in_place) {
      std::string shown = o.masked ? std::string(r.text.size(), kMaskChar) : r.text;
      // Padding to len wipes leftover pad dots. An untouched field is therefore printed as blanks,
      // and a caller that keeps the old value must show it again unless accept_in_place is set.
      shown.append(static_cast<std::size_t>(std::max(0, len - static_cast<int>(r.text.size()))), ' ');
      s.PrintAt(row, start, shown);
    }
    return finish();
  };

  Key pending = o.first_key;
  // The order of the tests decides which meaning wins when a key has several, so moving one can
  // change what a caller gets back.
  for (;;) {
    Key k = pending != keys::None ? pending : NextKey();
    pending = keys::None;

    // With f1_disabled the key passes on to the tests below, where exit_keys may still claim it.
    if (IsExitKey(k) && !o.f1_disabled) {
      r.text = ExitKeyText();
      r.exit_key = k;
      return finish();
    }
    if (Contains(o.exit_keys, k)) {
      r.exit_key = k;
      UseNormalColours();
      s.PrintAt(25, 1, std::string(Screen::kCols, ' '));
      if (o.exit_keys_keep_text) return accept();
      r.text = KeyText(k);
      return finish();
    }
    // Catches Backspace on an empty field before the editing branch below, whose pop_back needs at
    // least one character.
    if (r.text.empty() && (k == keys::Backspace || k == keys::Up || k == keys::Left)) {
      r.back = true;
      // Up and Left report the place of Backspace too, since all three mean going back.
      if (int i = IndexOf(o.empty_exit_keys, keys::Backspace)) {
        r.exit_index = i;
        r.exit_key = k;
      }
      return accept();
    }
    // Stands before the Enter test, so an Enter listed in empty_exit_keys is reported with its
    // place.
    if (r.text.empty() && Contains(o.empty_exit_keys, k)) {
      r.exit_index = IndexOf(o.empty_exit_keys, k);
      r.exit_key = k;
      return accept();
    }
    // Ends entry at once only as the first character; after other text a question mark is typed
    // like any character.
    if (r.text.empty() && k == '?') {
      r.text.assign(1, '?');
      return accept();
    }
    if (k == keys::Backspace) {
      --col;
      s.PrintAt(row, col, std::string(1, kPadChar));
      s.Locate(row, col);
      r.text.pop_back();
      continue;
    }
    if (k == keys::Enter || k == keys::Right || k == keys::Down) return accept();
    if (!r.text.empty() && Contains(o.accept_keys, k)) {
      r.exit_key = k;
      return accept();
    }
    if (o.page_keys && (k == keys::PgUp || k == keys::PgDn)) {
      r.page_up = k == keys::PgUp;
      r.page_down = k == keys::PgDn;
      return accept();
    }
    if (k < ' ' || IsExtended(k)) continue;  // control keys, Esc, other extended keys

    // The first character replaces the old value: the whole field turns to dots before it is
    // echoed.
    if (r.text.empty()) s.PrintAt(row, start, std::string(static_cast<std::size_t>(len), kPadChar));
    char ch = static_cast<char>(k);
    if (!o.keep_case && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    // Reached with a full field when wait_for_enter is set: further characters are dropped until
    // Enter or Backspace.
    if (static_cast<int>(r.text.size()) >= len) continue;
    r.text.push_back(ch);
    s.PrintAt(row, col, std::string(1, o.masked ? kMaskChar : ch));
    ++col;
    s.Locate(row, col);
    if (static_cast<int>(r.text.size()) == len && !o.wait_for_enter) return accept();
  }
}

}  // namespace qx
