// The record browser's key index, search (F8) and set key (F6).
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/colours.h"
#include "screen/errbeep.h"
#include "screen/inkey.h"
#include "browse/record_browser.h"
#include "datafiles/mbf.h"
#include "datafiles/number_text.h"
#include "platform/console.h"
#include "platform/qxerror.h"

namespace qx {
namespace {

// A number as it is printed: a blank or the minus sign before the digits.
std::string Signed(std::string digits) {
  if (!digits.empty() && digits[0] == '-') return digits;
  return " " + digits;
}


// A prefix match fails when the entry is shorter than the text sought, and an empty text matches
// every entry. Without prefix the two must be equal to the character.
bool Matches(const std::string& entry, const std::string& s, bool prefix) {
  if (!prefix) return entry == s;
  return entry.size() >= s.size() && entry.compare(0, s.size(), s) == 0;
}

}  // namespace

// The typed number takes the same route as a stored one, rounded to the field's own format before
// it becomes text, so that a plain string comparison with KeyEntry's result can succeed.
// Whole-number keys are not rounded: "2.5" stays " 2.5" and equals no entry.
std::string KeyNumberText(FieldType type, std::string_view typed) {
  switch (type) {
    case FieldType::S: return Signed(ShortestSingleText(DecodeMbfSingle(MbfSingleFromText(typed))));
    case FieldType::D: return Signed(ShortestDoubleText(DecodeMbfDouble(MbfDoubleFromText(typed))));
    default: return Signed(ShortestText(Val(typed)));
  }
}

// Numbers must be formatted here exactly as in KeyNumberText; a change to one side alone makes
// numeric searches miss.
std::string RecordBrowser::KeyEntry(const Record& rec, int column) const {
  const int dn = Col(column).data_number;
  switch (rec.Def(dn).type) {
    case FieldType::I: return Signed(ShortestText(static_cast<double>(rec.Int(dn))));
    case FieldType::S: return Signed(ShortestSingleText(rec.Single(dn)));
    case FieldType::D: return Signed(ShortestDoubleText(rec.DoubleExact(dn)));
    default: return rec.Text(dn);
  }
}

FieldType RecordBrowser::KeyType() const {
  const FieldDef* d = setup_.layout->Field(Col(key_column_).data_number);
  return d ? d->type : Col(key_column_).type;
}

// The entry for position p always lands at p - 1, whatever order the records are read in. With the
// record number as key the entries stay empty and the file is not read.
void RecordBrowser::BuildKeyIndex() {
  TheConsole().Beep();
  key_index_.assign(static_cast<std::size_t>(std::max(count_, 0)), std::string());
  if (key_column_ > 0 && count_ > 0) {
    // (record, position) in record order, so the file is read front to back
    // in large blocks; a few records spread over a large file are read one
    // by one instead.
    std::vector<std::pair<int, int>> wanted;
    wanted.reserve(static_cast<std::size_t>(count_));
    for (int p = 1; p <= count_; ++p) wanted.emplace_back(RecordAt(p), p);
    // Without a selection the positions already run in record order. Sorting also brings repeated
    // record numbers together, which the fill loop below relies on.
    if (!setup_.selection.empty()) std::sort(wanted.begin(), wanted.end());
    const long long span = static_cast<long long>(wanted.back().first) - wanted.front().first + 1;
    // Ten wanted records over a span of 641 are read singly (640 < 641), over 640 in one walk. A
    // whole file has a span equal to its count, so it is walked.
    if (static_cast<long long>(wanted.size()) * 64 < span) {
      for (const auto& [n, p] : wanted) key_index_[static_cast<std::size_t>(p - 1)] = KeyEntry(ReadAt(p));
    } else {
      Record rec(*setup_.layout);
      const auto length = static_cast<std::size_t>(setup_.layout->record_length());
      // A text key is its slice of the record as read.
      const FieldDef* def = setup_.layout->Field(Col(key_column_).data_number);
      // The slice is taken straight from the bytes only when the field lies inside the record and
      // file and layout agree on the record length; otherwise the record is first brought to the
      // layout's length.
      const bool text_key = def && IsTextType(def->type) &&
                            static_cast<std::size_t>(def->offset + def->size) <= length &&
                            setup_.file->record_length() == setup_.layout->record_length();
      std::size_t next = 0;
      setup_.file->ForEachRecord(
          [&](int n, std::string_view bytes) {
            // Records between the wanted ones are passed over. `next` only moves forward, so this
            // depends on the walk delivering ascending record numbers.
            if (next == wanted.size() || wanted[next].first != n) return;
            std::string key;
            if (text_key) {
              key.assign(bytes.substr(static_cast<std::size_t>(def->offset), static_cast<std::size_t>(def->size)));
            } else {
              rec.bytes().assign(bytes);
              rec.bytes().resize(length, ' ');
              key = KeyEntry(rec);
            }
            // One record may stand at several positions: selection 7, 3, 7 sorts to (3,2), (7,1),
            // (7,3), and the key of record 7 fills the entries of positions 1 and 3.
            for (; next < wanted.size() && wanted[next].first == n; ++next)
              key_index_[static_cast<std::size_t>(wanted[next].second - 1)] = key;
          },
          wanted.front().first, wanted.back().first);
      if (next < wanted.size()) throw QxError(err::InputPastEnd, __LINE__);  // the file shrank
    }
  }
  TheConsole().Beep();
}

void RecordBrowser::Search() {
  if (key_column_ == 0) {
    SearchRecordNumber();
  } else {
    SearchKey();
  }
}

void RecordBrowser::SearchRecordNumber() {
  // Room for every record number shown, at least three digits.
  int largest = count_;
  for (int n : setup_.selection) largest = std::max(largest, n);
  int len = 3;
  // Each further division by ten adds a digit: 999 keeps three characters, 12345 gives five.
  for (int n = largest; n >= 1000; n /= 10) ++len;
  for (;;) {
    InkeyResult r = INKEY("Enter record number ==> ", PositionCode(22, 1), len);
    if ((r.back && r.text.empty()) || r.exit_key == keys::F1) break;
    const double v = Val(r.text);
    int pos = 0;
    // The range is tested before rounding so that the result fits an int; anything outside leaves
    // pos at 0, which means not found.
    if (v >= 1 && v <= 2147483647.0) {
      const int n = static_cast<int>(std::lround(v));
      if (setup_.selection.empty()) {
        if (n <= count_) pos = n;
      } else {
        // The typed number is a record number, while paging works by position: in selection 40, 7,
        // 19 the entry 19 gives position 3. A record selected twice is found at its first
        // position.
        auto it = std::find(setup_.selection.begin(), setup_.selection.end(), n);
        if (it != setup_.selection.end()) pos = static_cast<int>(it - setup_.selection.begin()) + 1;
      }
    }
    if (pos < 1) {
      ERRBEEP(r.text);
      continue;
    }
    first_ = pos;
    DrawPage();
    break;
  }
  BlankRow22(29);
}

void RecordBrowser::SearchKey() {
  const BrowserColumn& kc = Col(key_column_);
  const bool prefix = IsTextType(KeyType());
  // While a repeating search is on, a further call goes to the next match without asking for a
  // key.
  if (repeating_) {
    RepeatStep();
    return;
  }
  for (;;) {
    // One character more than the column's width leaves room for the closing "*".
    InkeyResult r = INKEY("Enter " + kc.label + " key ==> ", PositionCode(22, 1), kc.width + 1);
    BlankRow22();
    const bool f1 = r.exit_key == keys::F1;
    if (r.back || r.text.empty() || (f1 && !setup_.f1_searches_key)) return;
    std::string s = r.text;
    // The star is no wildcard, since text keys match by prefix anyway; it turns on repeating and
    // is removed. "AB*" thus steps through the entries that begin with AB, where "AB" stops at the
    // first. The test for empty text above guarantees a last character.
    if (!f1 && s.back() == '*') {
      repeating_ = true;
      s.pop_back();
    }
    // This must follow the removal of the star, so that only the number itself is converted.
    if (!prefix) s = KeyNumberText(KeyType(), s);
    search_text_ = s;
    if (repeating_) {
      search_from_ = 1;
      RepeatStep();
      return;
    }
    for (int p = 1; p <= static_cast<int>(key_index_.size()); ++p) {
      if (Matches(key_index_[static_cast<std::size_t>(p - 1)], s, prefix)) {
        first_ = p;
        BlankRow22();
        DrawPage();
        return;
      }
    }
    // The prompt comes round again with this message showing; the next entry blanks the row first.
    TheScreen().PrintAt(22, 55, "Selected key not on file.");
  }
}

// Shows the next match at or after search_from_ and leaves the start one past it, so equal keys
// are visited in turn. When none is left, repeating ends and the page stays at the last match; the
// next search prompts again.
bool RecordBrowser::RepeatStep() {
  const bool prefix = IsTextType(KeyType());
  const int n = std::min(count_, static_cast<int>(key_index_.size()));
  for (int p = std::max(search_from_, 1); p <= n; ++p) {
    if (!Matches(key_index_[static_cast<std::size_t>(p - 1)], search_text_, prefix)) continue;
    first_ = p;
    search_from_ = p + 1;
    DrawPage();
    UseNormalColours();
    TheScreen().PrintAt(22, 1, "Search in progress on [" + search_text_ +
                                   "]... Press [ESC] to end search...");
    return true;
  }
  BlankRow22();
  repeating_ = false;
  return false;
}

void RecordBrowser::SetKey() {
  for (;;) {
    InkeyResult r = INKEY("Enter new record key number ==> ", PositionCode(22, 1), 2);
    if (r.back && r.text.empty()) {
      BlankRow22();
      return;
    }
    // F1's key text reads as 0: the record number becomes the key. Typed
    // text is a number or refused, as in every number field.
    const bool typed = r.exit_key != keys::F1 && !r.text.empty();
    const double v = Val(r.text);
    if ((typed && !IsNumberText(r.text)) || v < 0 || v > ColumnCount()) {
      ERRBEEP(r.text);
      continue;
    }
    const int old_key = key_column_;
    key_column_ = static_cast<int>(std::lround(v));
    if (key_column_ > ColumnCount()) key_column_ = ColumnCount();
    // A search under the old key does not continue under the new one.
    repeating_ = false;
    BlankRow22();
    UseNormalColours();
    TheScreen().PrintAt(23, 1, "Record key is [" + Col(key_column_).label + "]" + std::string(31, ' '));
    other_indexes_.resize(static_cast<std::size_t>(ColumnCount()) + 1);
    // The old index is put away before the new one is looked up. If the same column is chosen
    // again, its index is therefore found here and moved straight back.
    if (old_key > 0) other_indexes_[static_cast<std::size_t>(old_key)] = std::move(key_index_);
    std::vector<std::string>& kept = other_indexes_[static_cast<std::size_t>(key_column_)];
    // A kept index counts only if it has one entry per position; a column not yet built has an
    // empty slot and is read from the file. The record number goes through BuildKeyIndex, which
    // reads nothing for it.
    if (key_column_ > 0 && kept.size() == static_cast<std::size_t>(std::max(count_, 0))) {
      TheConsole().Beep();  // the two beeps of a rebuild, without the reading
      key_index_ = std::move(kept);
      kept.clear();
      TheConsole().Beep();
    } else {
      BuildKeyIndex();
    }
    return;
  }
}

}  // namespace qx
