#include "browse/record_browser.h"

#include <algorithm>
#include <optional>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/changed_elsewhere.h"
#include "screen/data_files_busy.h"
#include "screen/errbeep.h"
#include "screen/number_entry.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "datafiles/shared_record.h"
#include "platform/console.h"
#include "platform/qxerror.h"
#include "frame/help_topics.h"

namespace qx {
namespace {

// What ended a cell entry; Enter and a completed entry are 0.
enum Code {
  kEnter = 0, kBack = 1, kTab = 2, kRubout = 3, kPrevPage = 4, kNextPage = 5, kFind = 6,
  kTop = 7, kSetKey = 8, kEsc = 9, kMode = 10, kGetTemplate = 11, kEditTemplate = 12,
  kDeleteTemplate = 13
};

// The cell editor's terminators in code order (Enter, code 0, is not listed:
// the keys after it come one place earlier), then the PC's paging keys.
std::vector<Key> Terminators(bool template_keys) {
  std::vector<Key> t = {keys::Backspace, keys::Tab, 127,      keys::F9,  keys::F10,
                        keys::F8,        keys::F7,  keys::F6, keys::Esc, keys::F5};
  if (template_keys) {
    t.push_back(keys::Ctrl('g'));
    t.push_back(keys::Ctrl('e'));
    t.push_back(keys::Ctrl('d'));
  }
  t.insert(t.end(), {keys::PgUp, keys::PgDn, keys::Home});
  return t;
}

constexpr std::string_view kHelpLine =
    " F1=exit F10=next page F9=prev.page F7=top of file F8=search F6=set key F5=mode ";
constexpr std::string_view kTemplateKeysLine =
    "           ^G=get new template  ^E=edit template  ^D=delete template            ";

bool NumericMask(std::string_view mask) { return mask.find('#') != std::string_view::npos; }

std::string ThroughMask(std::string_view mask, const UsingValue& v) {
  if (!mask.empty() && NumericMask(mask) != v.is_text()) return FormatUsing(mask, {v});
  if (v.is_text()) return std::string(v.text());
  return v.is_single() ? ShortestText(static_cast<float>(v.number())) : ShortestText(v.number());
}

}  // namespace

RecordBrowser::RecordBrowser(BrowserSetup setup)
    : setup_(std::move(setup)), mode_(setup_.mode),
      key_column_(setup_.key_column) {
  if (setup_.columns.empty()) setup_.columns.push_back({});
  setup_.columns[0].label = "RECORD NUMBER";
  count_ = setup_.selection.empty() ? setup_.file->RecordCount()
                                    : static_cast<int>(setup_.selection.size());
  key_column_ = std::clamp(key_column_, 0, ColumnCount());
}

int RecordBrowser::RecordAt(int position) const {
  return setup_.selection.empty() ? position
                                  : setup_.selection[static_cast<std::size_t>(position - 1)];
}

Record RecordBrowser::ReadAt(int position) const {
  return Record(*setup_.layout, setup_.file->ReadBytes(RecordAt(position)));
}

bool RecordBrowser::AllProtected() const {
  for (int k = 1; k <= ColumnCount(); ++k)
    if (!Col(k).Protected()) return false;
  return true;
}

std::string RecordBrowser::CellText(const Record& rec, int k) const {
  const BrowserColumn& c = Col(k);
  const FieldDef& def = rec.Def(c.data_number);
  switch (def.type) {
    case FieldType::A:
      // The reserved hourly fields are text shown through numeric masks:
      // their numeric value is shown.
      if (NumericMask(c.mask)) return ThroughMask(c.mask, Val(rec.Text(c.data_number)));
      return ThroughMask(c.mask, rec.Text(c.data_number));
    case FieldType::N:
      if (!NumericMask(c.mask)) return ThroughMask(c.mask, rec.Text(c.data_number));
      return ThroughMask(c.mask, rec.Number(c.data_number));
    case FieldType::I: return ThroughMask(c.mask, static_cast<int>(rec.Int(c.data_number)));
    case FieldType::S: return ThroughMask(c.mask, rec.Single(c.data_number));
    case FieldType::D: return ThroughMask(c.mask, rec.Double(c.data_number));
  }
  return {};
}

void RecordBrowser::DrawScreen() {
  Screen& s = TheScreen();
  UseHighlightColours();
  s.PrintAt(1, 1, std::string(Screen::kCols, ' '));
  for (int k = 1; k <= ColumnCount(); ++k) {
    std::string label = Col(k).label;
    if (!label.empty() && label[0] == '*') label[0] = ' ';
    s.PrintClipped(1, Col(k).position, label);
  }
  s.PrintAt(19, 1, kHelpLine);
  s.PrintAt(20, 1, setup_.template_keys ? std::string(kTemplateKeysLine) : std::string(80, ' '));
  s.PrintAt(24, 1,
            CentreText("Template [" + setup_.template_name + "]...Editing [" +
                       std::string(setup_.layout->title()) + "] for store [#" + Ctx().StoreNumber +
                       "]"));
  UseNormalColours();
  ShowKeyLine();
  ShowModeLine();
  DrawPage();
}

void RecordBrowser::DrawPage() {
  ShowWaitStatus();
  if (first_ > -14 && first_ < 1) {
    first_ = 1;
  } else if (first_ <= -14) {
    first_ = count_ - 14;
  }
  if (first_ > count_ || first_ < 1) first_ = 1;
  rows_ = first_ + 14 > count_ ? count_ - first_ + 1 : 15;

  Screen& s = TheScreen();
  UseNormalColours();
  // A file another program replaced whole is shown (and changed) as it is now.
  setup_.file->Refresh();
  shown_.assign(15, Record(*setup_.layout));
  for (int row = 3; row <= 17; ++row) {
    if (row - 3 >= rows_) {
      s.PrintAt(row, 1, std::string(Screen::kCols, ' '));
      continue;
    }
    const int pos = first_ + row - 3;
    Record rec = ReadAt(pos);
    const Record read = rec;
    bool repaired = false;
    for (int k = 1; k <= ColumnCount(); ++k) {
      if (k == 1) s.PrintAt(row, 1, FormatUsing("####", {RecordAt(pos)}));
      const int dn = Col(k).data_number;
      // An integer never written holds two blanks: it becomes 0 on disk.
      if (rec.Def(dn).type == FieldType::I && rec.Slice(dn) == "  ") {
        rec.SetInt(dn, 0);
        repaired = true;
      }
      s.PrintClipped(row, Col(k).position + 1, CellText(rec, k));
    }
    Shown(row) = rec;
    if (repaired) WriteEditedFields(*setup_.file, RecordAt(pos), read, rec);
  }
  UseHighlightColours();
  s.PrintAt(24, 1, "      ");
  UseNormalColours();
}

Record& RecordBrowser::Shown(int row) {
  if (shown_.size() < 15) shown_.resize(15, Record(*setup_.layout));
  return shown_[static_cast<std::size_t>(std::clamp(row, 3, 17) - 3)];
}

// The cell's field as `rec` holds it is what the screen shows from now on.
void RecordBrowser::Remember(int row, int column, const Record& rec) {
  const FieldDef& def = rec.Def(Col(column).data_number);
  Shown(row).bytes().replace(static_cast<std::size_t>(def.offset), static_cast<std::size_t>(def.size),
                             rec.Slice(def.number));
}

void RecordBrowser::ShowCell(int row, int column) {
  const int pos = first_ + row - 3;
  if (pos < 1 || pos > count_ || row - 3 >= rows_ || column < 1 || column > ColumnCount()) return;
  UseNormalColours();
  const Record rec = ReadAt(pos);
  TheScreen().PrintClipped(row, Col(column).position + 1, CellText(rec, column));
  Remember(row, column, rec);
}

void RecordBrowser::ShowKeyLine() {
  TheScreen().PrintAt(23, 1, "Record key is [" + Col(key_column_).label + "]");
}

void RecordBrowser::ShowModeLine() {
  TheScreen().PrintAt(23, 61, std::string("Mode is [") +
                                  (mode_ == kColumnarMode ? "COLUMNAR" : "LINEAR  ") + "]");
}

void RecordBrowser::SwitchMode() {
  TheScreen().PrintAt(23, 61, "Mode is [LINEAR  ]");
  mode_ = -mode_;
  if (mode_ == kColumnarMode) TheScreen().PrintAt(23, 61, "Mode is [COLUMNAR]");
}

void RecordBrowser::BlankRow22(int len) {
  UseNormalColours();
  TheScreen().PrintAt(22, 1, std::string(static_cast<std::size_t>(len), ' '));
}

void RecordBrowser::Wrap() {
  const int c = ColumnCount();
  if (mode_ == kLinearMode) {
    if (column_ < 1) {
      column_ = c;
      --row_;
    } else if (column_ > c) {
      column_ = 1;
      ++row_;
    }
  }
  if (row_ < 3) {
    first_ -= 15;
    DrawPage();
    row_ = rows_ + 2;
  } else if (row_ > rows_ + 2) {
    row_ = 3;
    first_ += 15;
    DrawPage();
  }
  if (mode_ == kColumnarMode) {
    if (column_ < 1) column_ = c;
    if (column_ > c) column_ = 1;
  }
}

void RecordBrowser::SkipProtected() {
  // With no cell to stop on the cursor stays put and the keys still work.
  if (count_ == 0 || AllProtected()) return;
  while (Col(column_).Protected()) {
    column_ += backwards_ ? -1 : 1;
    Wrap();
  }
}

void RecordBrowser::Move(int code) {
  const bool columnar = mode_ == kColumnarMode;
  switch (code) {
    case kEnter: columnar ? ++row_ : ++column_; break;
    case kBack: columnar ? --row_ : --column_; break;
    case kTab: columnar ? ++column_ : ++row_; break;
    case kRubout: columnar ? --column_ : --row_; break;
    default: break;
  }
  backwards_ = (columnar && code == kRubout) || (!columnar && code == kBack);
  Wrap();
}

int RecordBrowser::EditCell(std::string& text) {
  const bool no_cell = count_ == 0 || AllProtected();
  const int col = Col(column_).position + 1;
  // The entry stays on its row: a field placed near the edge is typed in
  // the room left before column 80.
  const int len = no_cell ? 0 : std::clamp(Col(column_).width, 0, Screen::kCols + 1 - col);
  InkeyOptions o;
  o.empty_exit_keys = Terminators(setup_.template_keys);
  o.accept_keys = {keys::Tab};
  InkeyResult r = INKEY("", PositionCode(row_, col), len, o);
  text.clear();
  // Tab after a figure stores it and moves as Tab does.
  if (r.exit_key == keys::Tab && r.exit_index == 0) {
    text = r.text;
    return kTab;
  }
  if (r.exit_key == keys::F1) {
    text = r.text;
    return kEnter;
  }
  // PgUp, PgDn and Home page like F9, F10 and F7 (listed after the
  // template keys, so those keep their codes).
  if (r.exit_key == keys::PgUp) return kPrevPage;
  if (r.exit_key == keys::PgDn) return kNextPage;
  if (r.exit_key == keys::Home) return kTop;
  if (r.exit_index > 0) return r.exit_index;
  if (r.text == "?") return kMode;
  text = r.text;
  return kEnter;
}

bool RecordBrowser::Store(const std::string& text) {
  const int pos = first_ + row_ - 3;
  const Record& shown = Shown(row_);
  Record rec = shown;
  const BrowserColumn& col = Col(column_);
  const int dn = col.data_number;
  // A number cell takes only a number its mask shows: "1O" for 10 would be
  // stored as 1, "X" as a count of 0, 9E99 printed as a row of digits.
  const FieldType type = rec.Def(dn).type;
  const bool numeric = type == FieldType::I || type == FieldType::S || type == FieldType::D ||
                       (type == FieldType::N && NumericMask(col.mask));
  if (numeric) {
    const std::optional<double> v = EnteredNumber(text, NumericMask(col.mask) ? col.mask : std::string());
    if (!v || (setup_.check_number && !setup_.check_number(dn, *v, text))) return false;
  }
  try {
    rec.SetFromText(dn, text);
  } catch (const QxError& e) {
    // More than the field holds (an integer beyond -32768..32767): a typing
    // error, not a run-time one.
    if (e.number() != err::Overflow) throw;
    ERRBEEP(text);
    return false;
  }
  // Only this field, into the record as it is on disk now; a value another
  // terminal put there after this screen showed the cell is kept and shown.
  const Record edited = rec;
  std::optional<FieldMerge> merged;
  // Another terminal's update may keep the data files past the wait: the
  // entry is not stored and the cell keeps its value, to be typed again.
  if (!UpdateUnlessBusy([&] { merged.emplace(WriteEditedFields(*setup_.file, RecordAt(pos), shown, edited)); },
                        {"The entry was not stored: type it again when", "the other program has finished."}))
    return false;
  const FieldMerge& m = *merged;
  if (m.gone) throw QxError(err::InputPastEnd, __LINE__);
  rec = m.now;
  if (column_ == key_column_ && pos <= static_cast<int>(key_index_.size()))
    key_index_[static_cast<std::size_t>(pos - 1)] = KeyEntry(rec);
  if (static_cast<std::size_t>(column_) < other_indexes_.size()) {
    std::vector<std::string>& other = other_indexes_[static_cast<std::size_t>(column_)];
    if (pos <= static_cast<int>(other.size())) other[static_cast<std::size_t>(pos - 1)] = KeyEntry(rec, column_);
  }
  Remember(row_, column_, rec);
  if (m.now.Slice(dn) != edited.Slice(dn)) {
    ChangedElsewhere();
    return false;
  }
  return true;
}

// Row 21, until the next key.
void RecordBrowser::ChangedElsewhere() {
  ShowChangedElsewhere(21);
  notice_ = true;
}

BrowserExit RecordBrowser::Run() {
  for (;;) {
    Ctx().HelpTopic = help_topic::kRecordBrowser;
    // Keys typed ahead are kept: dropping them would store a different
    // value from the one typed into the next cell.
    SkipProtected();
    std::string text;
    const int code = EditCell(text);
    if (notice_) {
      UseNormalColours();
      TheScreen().PrintAt(21, 1, std::string(Screen::kCols, ' '));
      notice_ = false;
    }
    switch (code) {
      case kEnter:
        if (!text.empty() && text == ExitKeyText()) {
          UseNormalColours();
          TheScreen().Cls();
          return BrowserExit::kExit;
        }
        [[fallthrough]];
      case kTab:
        if (!text.empty() && !Store(text)) {
          ShowCell(row_, column_);
          break;
        }
        ShowCell(row_, column_);
        Move(code);
        break;
      case kBack:
      case kRubout:
        ShowCell(row_, column_);
        Move(code);
        break;
      case kPrevPage:
      case kNextPage:
      case kTop:
        first_ = code == kTop ? 1 : first_ + (code == kNextPage ? 15 : -15);
        DrawPage();
        row_ = 3;
        break;
      case kFind:
        ShowCell(row_, column_);
        row_ = 3;
        Search();
        break;
      case kSetKey:
        ShowCell(row_, column_);
        row_ = 3;
        SetKey();
        break;
      case kEsc:
        BlankRow22();
        repeating_ = false;
        ShowCell(row_, column_);
        break;
      case kMode:
        SwitchMode();
        ShowCell(row_, column_);
        break;
      default:
        ShowCell(row_, column_);
        return code == kGetTemplate    ? BrowserExit::kGetTemplate
               : code == kEditTemplate ? BrowserExit::kEditTemplate
                                       : BrowserExit::kDeleteTemplate;
    }
  }
}

}  // namespace qx
