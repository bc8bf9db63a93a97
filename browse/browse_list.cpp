#include "browse/browse_list.h"

#include <algorithm>

#include "screen/help.h"
#include "frame/colours.h"
#include "screen/window.h"
#include "platform/console.h"
#include "platform/text.h"

namespace qx {

int BrowseMiddle(int height) { return std::max(1, height / 2); }

std::vector<std::string> PadBrowseList(std::span<const std::string> real, int height) {
  const int m = BrowseMiddle(height);
  std::vector<std::string> list(static_cast<std::size_t>(m - 1));
  list.insert(list.end(), real.begin(), real.end());
  list.resize(list.size() + static_cast<std::size_t>(std::max(0, height - m)));
  return list;
}

namespace {

constexpr char kBar = static_cast<char>(179);

const std::string& HelpLine() {
  static const std::string s = std::string("Browse  ") + kBar + " ESC-end search " + kBar + " " +
                               '\x11' + '\xD9' + "-Paste " + kBar + " PgDn " + kBar + " PgUp " +
                               kBar + " " + '\x18' + '\x19' + " scroll " + kBar + " ?-search " + kBar;
  return s;
}

void ShowHelpLine() {
  UseBrightColours();
  TheScreen().PrintAt(25, 1, HelpLine());
  UseNormalColours();
}

void ShowSearchHelpLine() {
  Screen& s = TheScreen();
  UseBlinkingColours();
  s.PrintAt(25, 1, "     Search active    ");
  UseNormalColours();
  s.Print(std::string(1, kBar) + "   Scroll  " + '\x18' + '\x19' + "   " + kBar + "   [Esc] exit   " +
          kBar + "   " + '\x11' + '\xD9' + " Paste   " + kBar);
}

void BlankRow25() {
  UseNormalColours();
  TheScreen().PrintAt(25, 1, std::string(Screen::kCols, ' '));
}

// The small field editor of the search text: types over the dotted field in
// place; Up, Down, Enter, Esc or a function key ends it, and so does typing
// past the last position. Esc and function keys are left in exit_key.
void SearchFieldEdit(Key& key, std::string& field, Key& exit_key, int row, int col, int length) {
  Screen& s = TheScreen();
  s.ShowCursor(true);
  int p = 0;
  key = keys::None;
  UseReverseColours();
  while (key != keys::Enter && p < length) {
    if (col + p <= Screen::kCols) s.Locate(row, col + p);
    key = NextKey();
    if (key >= 32 && key <= 122) {
      if (p < static_cast<int>(field.size()))
        field[static_cast<std::size_t>(p)] = static_cast<char>(key);
      else
        field.push_back(static_cast<char>(key));
      s.PrintAt(row, col + p, std::string(1, static_cast<char>(key)));
      ++p;
    } else if (key == keys::Backspace) {
      if (p > 0) {
        --p;
        if (p < static_cast<int>(field.size())) field.erase(static_cast<std::size_t>(p), 1);
        s.PrintAt(row, col + p, " ");
      }
    } else if (key == keys::Up || key == keys::Down) {
      break;
    } else if (key >= keys::F1 && key <= keys::Extended + 69) {
      exit_key = key;
      break;
    } else if (key == keys::Esc) {
      exit_key = key;
      break;
    } else if (key != keys::Enter) {
      TheConsole().Beep();
    }
  }
  UseNormalColours();
  s.ShowCursor(false);
}

class Browser {
 public:
  Browser(std::span<const std::string> list, BrowseArgs& a, const BrowseOptions& o)
      : list_(list), a_(a), o_(o), n_(static_cast<int>(list.size())), m_(BrowseMiddle(a.height)) {}

  void Run() {
    const bool keep_open = o_.keep_open_paste && a_.selected == -1;
    if (a_.top < 1) a_.top = 1;
    if (a_.start > 0) {
      a_.top = a_.start;
      a_.start = 0;
    }
    // The bottom line always follows from the top and the height, so a list of
    // another height never inherits a bottom line that is not its own.
    bottom_ = a_.top + a_.height - 1;
    a_.result.clear();
    if (!a_.window_open) {
      WindowOpen(a_.row + 1, a_.col + 1, a_.row + a_.height, a_.col + a_.width);
      a_.window_open = true;
    }
    WindowHighlight(m_);
    std::vector<std::string> lines;
    for (int k = a_.top; k <= bottom_; ++k) lines.push_back(Entry(k));
    WindowFill(lines);
    ShowHelpLine();

    for (;;) {
      Key k = NextKey();
      if (k == keys::Down || k == '2') {
        LineDown();
      } else if (k == keys::Up || k == '8') {
        LineUp();
      } else if (k == keys::PgDn || k == '3') {
        for (int i = 0; i < a_.height; ++i) LineDown();
      } else if (k == keys::PgUp || k == '9') {
        for (int i = 0; i < a_.height; ++i) LineUp();
      } else if (k == keys::Enter) {
        return Paste(keep_open);
      } else if (k == keys::Esc || k == keys::F1) {
        return Leave();
      } else if (k == '?') {
        if (Search()) return Paste(keep_open);
        ShowHelpLine();
      }
    }
  }

 private:
  std::string Entry(int k) const { return k >= 1 && k <= n_ ? list_[static_cast<std::size_t>(k - 1)] : ""; }
  int BarEntry() const {
    int k = a_.top + m_ - 1;
    return k > n_ ? k - n_ : k;
  }

  bool LineDown() {
    if (bottom_ + 1 > n_) return false;
    ++a_.top;
    ++bottom_;
    WindowScrollUp(Entry(bottom_));
    return true;
  }
  bool LineUp() {
    if (a_.top - 1 < 1) return false;
    --a_.top;
    --bottom_;
    WindowScrollDown(Entry(a_.top));
    return true;
  }

  void Paste(bool keep_open) {
    // A bar past the end of a list shorter than the window pastes nothing
    // rather than the number of an entry the list does not have.
    const int k = BarEntry();
    a_.selected = k >= 1 && k <= n_ ? k : 0;
    a_.result = Entry(a_.selected);
    if (!keep_open) {
      WindowClose();
      a_.window_open = false;
    }
    BlankRow25();
  }

  void Leave() {
    a_.selected = 0;
    a_.window_open = false;
    WindowClose();
    BlankRow25();
  }

  bool Matches(int k, const std::string& text) const {
    std::string entry = Entry(k);
    if (entry.empty()) return false;
    if (o_.case_blind_search) return Upper(entry).find(Upper(text)) != std::string::npos;
    return entry.find(text) != std::string::npos;
  }

  // The search window, then scrolling by itself in the last direction until
  // an entry holds the text, an end is reached or a key is pressed. True when
  // the user pastes.
  bool Search() {
    const int row = a_.row, col = a_.col, h = a_.height, w = a_.width;
    WindowOpen(row + m_ - 1, col + 1, row + h - m_ + 2, col + w);
    std::string field(static_cast<std::size_t>(w), '.');
    UseReverseColours();
    TheScreen().PrintAt(row + m_, col + 1, field);
    Key key = keys::None, exit_key = keys::None;
    SearchFieldEdit(key, field, exit_key, row + m_, col + 1, w);
    const std::string text = field.substr(0, field.find('.'));
    WindowClose();
    ShowSearchHelpLine();

    Key dir = keys::Down;
    Key k = keys::Down;
    for (;;) {
      if (k == keys::Down || k == '2' || k == keys::Up || k == '8') {
        const bool down = k == keys::Down || k == '2';
        dir = down ? keys::Down : keys::Up;
        if (!(down ? LineDown() : LineUp()))
          dir = keys::None;  // an end of the list: wait for a key
        else if (Matches(BarEntry(), text))
          dir = keys::None;  // stop on the match
      } else if (k == keys::Enter) {
        return true;
      } else if (k == keys::Esc || k == keys::F1) {
        return false;
      }
      if (dir == keys::None) {
        k = NextKey();
      } else {
        k = NextKey(false);
        if (k == keys::None) k = dir;
      }
    }
  }

  std::span<const std::string> list_;
  BrowseArgs& a_;
  const BrowseOptions& o_;
  const int n_;
  const int m_;
  int bottom_ = 0;
};

}  // namespace

void BROWS4(std::span<const std::string> list, BrowseArgs& args, const BrowseOptions& options) {
  Browser(list, args, options).Run();
}

}  // namespace qx
