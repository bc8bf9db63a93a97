/*
 * Answers the help key for the screens that read their keys through NextKey. ShowHelp saves the
 * whole screen, looks up the section for the context's topic, draws it in a framed window, scrolls
 * it until a closing key and puts the saved screen back. NextKey then reads on, or returns to a
 * caller that does not wait.
 */
#include "screen/help.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/frame.h"
#include "screen/help_file.h"
#include "screen/screen_blocks.h"
#include "screen/window.h"
#include "platform/console.h"

namespace qx {
namespace {

// The window: interior rows 3-21 at most, columns 5-76.
constexpr int kTop = 3, kMaxRows = 19, kLeft = 5, kWidth = 72;

// A file that cannot be opened gives empty text, in which no section is found, so the user gets
// the "No help" window and not an error.
std::string ReadHelpFile() {
  std::ifstream in(HelpFilePath(), std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything a screen is made of, to put it back as it was.
struct ScreenState {
  std::array<Cell, Screen::kRows * Screen::kCols> cells;
  int row, col, fg, bg;
  std::uint8_t attr;
  bool cursor;

  static ScreenState Take() {
    const Screen& s = TheScreen();
    return {s.Cells(), s.Row(), s.Col(), s.Fg(), s.Bg(), s.CurrentAttr(), s.CursorShown()};
  }
  void Restore() const {
    Screen& s = TheScreen();
    s.SetCells(cells);
    s.Color(fg, bg);
    // Set after Color, so that the saved attribute has the last word over the colour pair.
    s.SetCurrentAttr(attr);
    s.Locate(row, col);
    s.ShowCursor(cursor);
  }
};

// Text wider than the space starts at left, since a negative margin is raised to 0.
void PrintCentred(int row, int left, int width, const std::string& text) {
  const int col = left + std::max(0, (width - static_cast<int>(text.size())) / 2);
  TheScreen().PrintClipped(row, col, text);
}

bool ClosesHelp(Key k) {
  return k == keys::Esc || k == keys::Enter || k == keys::F1 || IsExitKey(k) || IsHelpKey(k);
}

}  // namespace

void ShowHelp() {
  const ScreenState before = ScreenState::Take();
  // Rounded, not truncated, so a topic held a hair under 4031 still finds section 4031.
  const int topic = static_cast<int>(std::lround(Ctx().HelpTopic));
  const std::optional<HelpSection> section = FindHelpSection(ReadHelpFile(), topic, ProgramName());

  std::vector<std::string> lines;
  std::string title;
  if (section) {
    // Wrapping at 70 and adding one leading blank uses at most 71 of the 72 columns, which leaves
    // a margin on both sides.
    lines = WrapHelpLines(section->lines, kWidth - 2);
    for (std::string& l : lines) l.insert(0, 1, ' ');
    title = " " + section->title + " ";
  } else {
    lines = {"", "No help for this screen (help topic " + std::to_string(topic) + ").", ""};
    title = " Help ";
  }
  // A section with a title and no text still needs one row, or the window would have no interior.
  if (lines.empty()) lines.push_back("");
  const int rows = std::min(kMaxRows, static_cast<int>(lines.size()));
  // The highest line index that may stand at the top, not a page number: 45 lines in 19 rows give
  // 26, and 0 means that nothing scrolls.
  const int pages_max_top = std::max(0, static_cast<int>(lines.size()) - rows);
  const FrameBlock frame{kTop - 1, kLeft - 1, rows + 2, kWidth + 2};
  const auto [interior, border] = NewWindowAttributes();

  Screen& s = TheScreen();
  s.ShowCursor(false);
  ScrblkFrame(frame, border);
  s.SetCurrentAttr(border);
  PrintCentred(frame.top, kLeft, kWidth, title.substr(0, kWidth));
  const std::string footer = pages_max_top > 0 ? " PgDn/PgUp more   Esc back " : " Esc back ";
  PrintCentred(frame.top + rows + 1, kLeft, kWidth, footer);
  ScrblkClear(frame, interior);

  int top = 0;
  for (;;) {
    // The range stays inside lines because top never exceeds pages_max_top, which is the line
    // count less rows.
    std::vector<std::string> shown(lines.begin() + top, lines.begin() + top + rows);
    ScrblkFill(frame, shown);
    // Read from the console directly: NextKey would answer the help key with a second help window,
    // where here it must close this one.
    const Key k = TheConsole().ReadKey(true);
    if (ClosesHelp(k)) break;
    if (k == keys::PgDn || k == ' ') top += rows;
    else if (k == keys::PgUp) top -= rows;
    else if (k == keys::Down) ++top;
    else if (k == keys::Up) --top;
    else if (k == keys::Home) top = 0;
    else if (k == keys::End) top = pages_max_top;
    // Keys may overshoot freely because the limits are applied here: with 45 lines, PgDn from 19
    // gives 38, which comes back to 26.
    top = std::clamp(top, 0, pages_max_top);
  }
  before.Restore();
}

Key NextKey(bool wait) {
  for (;;) {
    const Key k = TheConsole().ReadKey(wait);
    if (k == keys::None || !IsHelpKey(k)) return k;
    ShowHelp();
    if (!wait) return keys::None;
  }
}

}  // namespace qx
