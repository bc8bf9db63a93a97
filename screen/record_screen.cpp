/*
 * Runs a data-entry screen from a table of rows: each row prints its label and value, reads typed
 * text through INKEY and puts it into the record's byte buffer in the row's type. EnterAll walks
 * the rows by calling EnterField, which passes the text through the number test and the caller's
 * hooks, hands it to Store and redraws the row with ShowField. The two share rejected_, which
 * tells the walk to ask for the same row again, and next_row, which a hook sets to send the walk
 * elsewhere. The record is edited in place, and write_record is called once at the end of the
 * walk.
 */
#include "screen/record_screen.h"

#include <cstring>
#include <utility>

#include "frame/colours.h"
#include "screen/errbeep.h"
#include "screen/number_entry.h"
#include "datafiles/masks.h"
#include "datafiles/mbf.h"
#include "datafiles/number_text.h"
#include "platform/console.h"
#include "platform/qxerror.h"

namespace qx {

// Copies the constant rows into owned strings, so the table does not depend on the row array
// afterwards. The end row itself is not copied; without one, the whole span is read.
std::vector<ScreenField> ReadScreenTable(std::span<const ScreenTableRow> rows) {
  std::vector<ScreenField> table;
  for (const ScreenTableRow& r : rows) {
    if (r.field == kEndOfTable) break;
    ScreenField f;
    f.field = r.field;
    // A negative column means that place is already a position code. Otherwise the code is worked
    // out from 80 columns a row: place 5 and column 10 give 410.
    f.pos = r.col < 0 ? r.place : 80 * r.place + r.col;
    f.label = std::string(r.label);
    f.type = std::string(r.type);
    f.length = r.length;
    f.decimals = r.decimals;
    f.mask = std::string(r.mask);
    table.push_back(std::move(f));
  }
  return table;
}

// Keeps the record's address, not a copy, so the caller's Record must live as long as the screen
// uses it or until SetRecord names another.
RecordScreen::RecordScreen(std::vector<ScreenField> table, Record& record)
    : table_(std::move(table)), record_(&record) {}

namespace {

// The types whose value lies in the record as bytes rather than as readable digits. "N" is a
// number too, but is kept as text, so callers that want all numbers test for it separately.
bool IsBinary(const std::string& type) { return type == "I" || type == "S" || type == "D"; }

// The runtime's STR$: a blank before a value that is not negative.
std::string StrText(double v) { return (v < 0 ? "" : " ") + ShortestText(v); }

// With a mask the text is what FormatUsing makes of it. Without one, a blank follows the number,
// and a value that is not negative has one before it as well: a value whose text is "12" prints as
// " 12 ", and "-5" as "-5 ".
std::string NumberShown(const std::string& mask, const UsingValue& v) {
  if (!mask.empty()) return FormatUsing(mask, {v});
  return StrText(v.number()) + " ";
}

// Bytes written over the first part of a field's slice; the rest blank, as
// a binary value assigned into a wider field is left-justified.
void StoreBytes(Record& rec, int field, const void* bytes, std::size_t n) {
  // The offset and size of the slice come from the record's layout, not from the screen table, so
  // a row may name a type smaller than its field. A 2-byte integer in an 8-byte field leaves its
  // two bytes followed by six blanks.
  const FieldDef& d = rec.Def(field);
  std::string& b = rec.bytes();
  const std::size_t size = static_cast<std::size_t>(d.size);
  // The blanks go in first, over the whole slice; after the copy they would wipe out the value.
  std::memset(&b[static_cast<std::size_t>(d.offset)], ' ', size);
  // The copy is cut at the field's size, so a value longer than the field does not run into the
  // next one.
  std::memcpy(&b[static_cast<std::size_t>(d.offset)], bytes, std::min(n, size));
}

// Right-aligned in the field, blank-filled; too long a text keeps its left part.
std::string RightAligned(const std::string& text, int width) {
  // Text exactly as long as the field comes back unchanged. In a field of 6, "45" gets four blanks
  // before it and "1234567" becomes "123456".
  if (static_cast<int>(text.size()) >= width) return text.substr(0, static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

// Prints the labels without any values, so it does not read the record.
void RecordScreen::ShowLabels() {
  for (const ScreenField& f : table_) {
    GoToPosition(f.pos);
    TheScreen().Print(f.label);
  }
}

// Rows are numbered from 1 here, as in Row, which takes the 1 off to index the table.
void RecordScreen::ShowRecord() {
  for (int i = 1; i <= Count(); ++i) ShowField(i);
}

// Prints label and value as one run: the value has no position of its own and follows where the
// label leaves the cursor. EnterField relies on this redraw to replace what was typed with what
// the record holds.
void RecordScreen::ShowField(int i) {
  const ScreenField& f = Row(i);
  Record& rec = *record_;
  Screen& s = TheScreen();
  GoToPosition(f.pos);
  s.Print(f.label);
  const int width = rec.Def(f.field).size;
  if (f.type == "R") {
    // The stored text is pushed right to fill the entry length: with length 8 and a 6-character
    // field two blanks go first. The maximum with 0 matters because a negative count turned into
    // size_t would be enormous.
    s.Print(std::string(static_cast<std::size_t>(std::max(0, f.length - width)), ' ') + rec.Text(f.field));
  } else if (f.type == "N") {
    // The stored digits are turned into a number first, so that the mask can format them as it
    // does the binary types.
    s.Print(NumberShown(f.mask, Val(rec.Text(f.field))));
  } else if (f.type == "I") {
    s.Print(NumberShown(f.mask, static_cast<int>(rec.Int(f.field))));
  } else if (f.type == "S") {
    s.Print(NumberShown(f.mask, rec.Single(f.field)));
  } else if (f.type == "D") {
    s.Print(NumberShown(f.mask, rec.Double(f.field)));
  } else {  // "C", "DT": as stored
    s.Print(rec.Text(f.field));
  }
  // Runs after the value has been printed, so the hook may print over or beside it. "N" rows do
  // not trigger it, although they show numbers.
  if (IsBinary(f.type) && after_number) after_number(f);
}

// Takes one entry through fixed stages: empty text, exit key, number test, check, stored_text,
// Store. Each stage that ends the entry redraws the row first, so the screen shows the record's
// value again and not the typed text. The row number is changed here for the exit key alone; other
// moves are left to the caller, which reads the back flag in the result.
InkeyResult RecordScreen::EnterField(int& i) {
  const ScreenField& f = Row(i);
  // Two or more decimals allow one more character than the row's length: length 6 with 2 decimals
  // accepts 7. One decimal adds nothing.
  const int len = f.length + (f.decimals > 1 ? 1 : 0);
  // Cleared before the early returns below, so that a refusal of the entry before does not make
  // EnterAll repeat a row that was merely kept or left.
  rejected_ = false;
  InkeyResult r = INKEY(f.label, f.pos, len, field_options);
  // No text means the value stays as it is. This is not a refusal, so the walk moves on, back or
  // forward by the result's flag.
  if (r.text.empty()) {
    ShowField(i);
    return r;
  }
  if (r.text == ExitKeyText()) {
    ShowField(i);
    // Set after the redraw, because ShowField needs the row that was on screen and this number
    // lies outside the table. EnterAll takes it as the end of the walk.
    i = Count() + 1;
    return r;
  }
  rejected_ = false;
  // EnteredNumber shows the pop-up itself, so there is no ERRBEEP here. The value it returns is
  // dropped: Store converts the text again in the way its type needs. "R", "C" and "DT" rows skip
  // the test.
  if ((f.type == "N" || IsBinary(f.type)) && !EnteredNumber(r.text, f.mask)) {
    rejected_ = true;
    ShowField(i);
    return r;
  }
  // Comes after the number test, so in a number row the hook sees text that has already been
  // accepted as a number.
  if (check && !check(i, r.text)) {
    rejected_ = true;
    ShowField(i);
    return r;
  }
  try {
    // The typed text has passed the mask, but the field may still be too small: 40000 is a number,
    // yet it lies above 32767, the most a 16-bit "I" value holds. Store converts before it touches
    // the buffer, so an exception from the conversion leaves the old bytes in place.
    Store(f, stored_text ? stored_text(i, r.text) : r.text);
  } catch (const QxError& e) {
    // A number the field cannot hold is a data-entry error, not a run-time
    // one: the pop-up shows it and the field is asked again.
    if (e.number() != err::Overflow) throw;
    // Unlike the two refusals above, nothing has told the user yet, so the pop-up is shown here.
    // Other run-time errors have been passed on by now.
    ERRBEEP(r.text);
    rejected_ = true;
  }
  // Reached after a store and after an overflow alike: it shows the new value in the first case
  // and the old one in the second.
  ShowField(i);
  return r;
}

// Turns text into the field's stored form. The branches must match those of ShowField, which reads
// the same bytes back by the same type letters.
void RecordScreen::Store(const ScreenField& f, const std::string& text) {
  Record& rec = *record_;
  const int width = rec.Def(f.field).size;
  if (f.type == "R") {
    rec.SetText(f.field, RightAligned(text, width));
  } else if (f.type == "N") {
    // The text is rebuilt from its numeric value, so its typed form is not kept: "007" in a field
    // of 5 is stored as four blanks and a 7.
    rec.SetText(f.field, RightAligned(StrText(Val(text)), width));
  } else if (f.type == "I") {
    const std::int16_t v = RoundToInt16(Val(text));
    // The low byte goes first: 258 is stored as 2 and 1, and -1 as 255 and 255.
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF),
                                static_cast<unsigned char>((v >> 8) & 0xFF)};
    StoreBytes(rec, f.field, b, 2);
  } else if (f.type == "S") {
    // The conversion starts from the typed text itself, not from a double made by Val as in the
    // "I" branch.
    const MbfSingle b = MbfSingleFromText(text);
    StoreBytes(rec, f.field, b.data(), b.size());
  } else if (f.type == "D") {
    const MbfDouble b = MbfDoubleFromText(text);
    StoreBytes(rec, f.field, b.data(), b.size());
  } else {
    rec.SetText(f.field, text);
  }
}

// The loop ends in one way, by the row number passing the last row, whether by Enter on that row
// or by the exit key. The table must hold at least one row, since row 1 is entered before the
// number is compared with the count.
void RecordScreen::EnterAll() {
  int i = 1;
  for (;;) {
    // Going back from row 1 makes the number 0, which becomes 1 again, so the first row is simply
    // asked once more.
    if (i < 1) i = 1;
    InkeyResult r = EnterField(i);
    // Tested before next_row, so a jump set by a hook during a refused entry stays waiting until
    // an entry of the row is accepted.
    if (rejected_) continue;  // the same row is asked again
    if (next_row > 0 && i <= Count()) {
      // A hook's jump wins over the back flag. The exchange reads the target and sets it to 0 in
      // one step; left set, it would send the walk to the same row after every entry. After the
      // exit key the row number is past the table and the jump is not taken.
      i = std::exchange(next_row, 0);
      continue;
    }
    i += r.back ? -1 : 1;
    if (i > Count()) {
      // With three rows, Enter on row 3 makes the number 4 and the record is written. The hook is
      // optional; without it the edits stay in the buffer.
      if (write_record) write_record();
      return;
    }
  }
}

}  // namespace qx
