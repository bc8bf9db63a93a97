// One-line field entry at a position code: the current value shown in the
// highlight colours, typed text over pad dots, a fixed set of editing and
// exit keys. Also the position code helpers every prompt uses.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace qx {

// A screen place as one number: P = 80 x row + (column - 1).
constexpr int PositionCode(int row, int col) { return 80 * row + col - 1; }
constexpr int PositionRow(int p) { return p / 80; }
constexpr int PositionCol(int p) { return p % 80 + 1; }
// Moves the cursor to position P (1860 -> row 23, column 21).
void GoToPosition(int p);

// The key text of F1 as the programs compare it: the context's ExitKey, or
// the F1 key string while no context has set it.
std::string ExitKeyText();

constexpr char kPadChar = '.';
constexpr char kMaskChar = static_cast<char>(254);

// Options of one INKEY call; a fresh value means the defaults.
struct InkeyOptions {
  bool display_only = false;  // print the prompt only; the result is empty
  bool f1_disabled = false;   // F1 is ignored instead of ending entry
  bool masked = false;        // echo code 254 for every character typed
  bool keep_case = false;     // letters are not turned to upper case
  // PgUp and PgDn end entry like Enter and set page_up / page_down.
  bool page_keys = false;
  // F1 and accept leave the field as it stands (no reprint of the result).
  bool accept_in_place = false;
  // A full field waits for Enter instead of ending entry by itself, so the
  // Enter typed after the last character is not left over for the caller.
  bool wait_for_enter = false;
  // Keys that end entry at any time; the key text becomes the result (as F1),
  // row 25 is cleared and the normal colours restored.
  std::vector<Key> exit_keys = {};
  // An exit key keeps the text typed before it as the result (the key is in
  // exit_key), shown like an accepted entry, instead of the key's text.
  bool exit_keys_keep_text = false;
  // Keys that end entry while the field is still empty, reported by their
  // 1-based place in this list as exit_index (the result stays empty).
  std::vector<Key> empty_exit_keys = {};
  // Keys that accept typed text as Enter does, reported in exit_key (the
  // record browser's Tab: the figure is stored and the cursor moves on). On
  // an empty field they count as empty exit keys when listed there.
  std::vector<Key> accept_keys = {};
  // A key already typed, handled before the keyboard is read.
  Key first_key = keys::None;
};

struct InkeyResult {
  std::string text;       // typed text, "" for an untouched field, F1's key text, "?"
  bool back = false;      // Backspace, Up or Left on an empty field
  bool page_up = false;   // page_keys only
  bool page_down = false; // page_keys only
  Key exit_key = keys::None;  // F1, an exit key or an empty exit key that ended entry
  int exit_index = 0;     // place of the key in empty_exit_keys, 0 otherwise
};

// prompt is CP437 text printed at position code pos; len is the maximum length.
InkeyResult INKEY(std::string_view prompt, int pos, int len, const InkeyOptions& options = {});

}  // namespace qx
