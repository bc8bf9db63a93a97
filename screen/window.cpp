/*
 * Keeps one program-wide stack of framed windows and carries out numbered operations on the
 * topmost one. WINDOW is the centre: the named functions and WINDOW3 build a WindowRequest and
 * pass it there, and it calls the block primitives with the frame and attributes stored in the
 * current level. Opening saves the covered cells in the new level and closing paints them back, so
 * windows must be closed in the reverse order of opening. Operations on an empty stack do nothing.
 */
#include "screen/window.h"

#include <array>
#include <cmath>

#include "frame/colours.h"
#include "frame/context.h"
#include "platform/console.h"

namespace qx {
namespace {

// Holds what later operations need once the window is open: where it lies, the two attributes for
// painting lines, and the cells it covers.
struct Level {
  FrameBlock frame;
  std::uint8_t interior_attr = 0x07;
  std::uint8_t frame_attr = 0x07;
  std::vector<Cell> saved;
};

struct Stack {
  int level = 0;
  // One slot more than the limit, so that the level number is the index; slot 0 belongs to no
  // window.
  std::array<Level, kMaxWindowLevel + 1> levels{};  // index 1..9
  WindowOptions options;
};

// Created at the first call and kept to the end of the program, so each caller in the program
// works on the same windows and options.
Stack& TheStack() {
  static Stack s;
  return s;
}

// Meaningful while at least one window is open. The callers test the level or have just raised it.
Level& Top() { return TheStack().levels[TheStack().level]; }

// LOCATE rounds a fractional column to the nearest integer, halves to even.
int RoundColumn(double x) { return static_cast<int>(std::nearbyint(x)); }

// The steps depend on their order: save, frame, titles on the frame, then the interior.
void Open(WindowRequest& req) {
  Stack& st = TheStack();
  // Nothing is drawn and the level stays at 9, so the operations that follow act on the ninth
  // window.
  if (st.level + 1 > kMaxWindowLevel) return;  // a tenth window is not opened
  ++st.level;
  Level& lv = Top();
  // The request gives the interior and the frame lies one cell outside it. Interior rows 2 to 5
  // and columns 2 to 11 give a frame at (1, 1), 6 rows high and 12 columns wide.
  lv.frame = {req.top - 1, req.left - 1, req.bottom - req.top + 3, req.right - req.left + 3};

  const auto [interior, frame] = NewWindowAttributes();
  // Must come before the first cell is drawn; otherwise closing would put the window's own frame
  // back instead of what lay under it.
  lv.saved = ScrblkSave(lv.frame);
  ScrblkFrame(lv.frame, frame);
  if (st.options.titles) {
    Screen& s = TheScreen();
    UseHighlightColours();
    auto centred = [&](int row, const std::string& text) {
      if (text.empty()) return;
      // The free space is halved, which can give a half column. From column 10 to 30, a
      // 4-character text starts at 18; one of 5 characters gives 17.5, rounded to 18 as well.
      const double col = req.left + (req.right - req.left - static_cast<double>(text.size())) / 2;
      s.PrintAt(row, RoundColumn(col), text);
    };
    // The title and the footer replace part of the horizontal frame lines, so they have to be
    // printed after the frame. Text that is empty leaves the line whole.
    centred(lv.frame.top, req.title);
    centred(lv.frame.top + lv.frame.height - 1, req.footer);
  }
  // Ends the highlight colours used for the title, so that what the caller prints next comes out
  // in the normal ones.
  UseNormalColours();
  ScrblkClear(lv.frame, interior);
  // Later highlight operations paint with the normal and highlight pairs.
  lv.interior_attr = NormalAttr();
  // The frame redraw uses this attribute too, so a frame opened in a window colour of its own
  // changes to the highlight pair when it is redrawn.
  lv.frame_attr = HighlightAttr();
}

// Changes the colour of one interior row and leaves its characters, which is how a bar moves
// without the text being written again.
void PaintLine(int line, std::uint8_t attr) {
  const FrameBlock& f = Top().frame;
  // Lines are counted from 1 inside the frame. Others are ignored, so the bar cannot colour the
  // frame or cells outside the window.
  if (line < 1 || line > f.height - 2) return;
  for (int c = 1; c <= f.width - 2; ++c) TheScreen().SetAttr(f.top + line, f.left + c, attr);
}

}  // namespace

// Starts from the normal and highlight pairs and replaces them by the configured window colours
// where these apply.
WindowAttributes NewWindowAttributes() {
  const ProgramContext& c = Ctx();
  WindowAttributes a{NormalAttr(), HighlightAttr()};
  // The test is on the sum, so a frame pair of 0 and 0 counts as not set. Both pairs change
  // together: window colours set without a frame pair are not used.
  if (c.WindowFrameFg + c.WindowFrameBg > 0) {
    a.interior = AttrOf(static_cast<int>(c.WindowFg), static_cast<int>(c.WindowBg));
    a.frame = AttrOf(static_cast<int>(c.WindowFrameFg), static_cast<int>(c.WindowFrameBg));
  }
  // A negative foreground overrides the pair chosen above: -1 with background 4 has a sum of 3 and
  // passes the first test, but the frame still ends with attribute 0, black on black.
  if (c.WindowFrameFg < 0) a.frame = 0;
  return a;
}

// The options stay in force for later windows, and ResetWindows leaves them as they are.
void SetWindowOptions(const WindowOptions& o) { TheStack().options = o; }

// Opening is tested apart from the rest because it is the one operation that works with an empty
// stack. The others share the top level looked up once before the switch.
void WINDOW(WindowRequest& req) {
  Stack& st = TheStack();
  const int op = req.op;
  if (op == winop::kOpen) {
    Open(req);
  } else if (st.level > 0) {
    Level& lv = Top();
    switch (op) {
      case winop::kClear: ScrblkClear(lv.frame, lv.interior_attr); break;
      case winop::kFill: ScrblkFill(lv.frame, req.lines); break;
      case winop::kClose:
        // The cells go back before the level drops. The level's frame and saved cells are those of
        // the window being closed, and after the count falls the window beneath becomes the top.
        ScrblkRestore(lv.frame, lv.saved);
        --st.level;
        break;
      case winop::kScrollUp: ScrblkScrollUp(lv.frame, req.text); break;
      case winop::kScrollDown: ScrblkScrollDown(lv.frame, req.text); break;
      case winop::kHighlight: PaintLine(req.line, lv.frame_attr); break;
      case winop::kUnhighlight: PaintLine(req.line, lv.interior_attr); break;
      // A program that has turned frame redraws off can still call this; the call then has no
      // effect on the screen.
      case winop::kBrightFrame:
        if (st.options.frame_redraws) ScrblkFrame(lv.frame, BrightAttr());
        break;
      case winop::kNormalFrame:
        if (st.options.frame_redraws) ScrblkFrame(lv.frame, NormalAttr());
        break;
      case winop::kRedrawFrame:
        if (st.options.frame_redraws) ScrblkFrame(lv.frame, lv.frame_attr);
        break;
      default: break;
    }
  }
  // Done for each operation, even one that was ignored, so a request used again for another open
  // does not bring its old title and footer along.
  req.title.clear();
  req.footer.clear();
}

// Takes the interior corners, not the frame's, and both ends are part of the interior. The strings
// are taken by value and moved into the request.
void WindowOpen(int top, int left, int bottom, int right, std::string title, std::string footer) {
  WindowRequest r;
  r.op = winop::kOpen;
  r.top = top;
  r.left = left;
  r.bottom = bottom;
  r.right = right;
  r.title = std::move(title);
  r.footer = std::move(footer);
  WINDOW(r);
}

namespace {
// For operations that need no more than a line number. The default of 0 lies outside the interior,
// so it paints nothing if it reaches a highlight.
void Simple(int op, int line = 0) {
  WindowRequest r;
  r.op = op;
  r.line = line;
  WINDOW(r);
}
// Copies the view into the request, which owns its text while the scroll runs.
void WithText(int op, std::string_view text) {
  WindowRequest r;
  r.op = op;
  r.text = std::string(text);
  WINDOW(r);
}
}  // namespace

void WindowClear() { Simple(winop::kClear); }
void WindowFill(const std::vector<std::string>& lines) {
  WindowRequest r;
  r.op = winop::kFill;
  r.lines = lines;
  WINDOW(r);
}
void WindowClose() { Simple(winop::kClose); }
void WindowScrollUp(std::string_view text) { WithText(winop::kScrollUp, text); }
void WindowScrollDown(std::string_view text) { WithText(winop::kScrollDown, text); }
void WindowHighlight(int line) { Simple(winop::kHighlight, line); }
void WindowUnhighlight(int line) { Simple(winop::kUnhighlight, line); }
void WindowBrightFrame() { Simple(winop::kBrightFrame); }
void WindowNormalFrame() { Simple(winop::kNormalFrame); }
void WindowRedrawFrame() { Simple(winop::kRedrawFrame); }

void WINDOW3(int op, int top, int left, int bottom, int right, int line,
             const std::vector<std::string>& texts, std::string title, std::string footer) {
  // Accepts 1 to 8; for other numbers it returns before a request is built.
  if (op < winop::kOpen || op > winop::kUnhighlight) return;
  WindowRequest r;
  r.op = op;
  r.top = top, r.left = left, r.bottom = bottom, r.right = right;
  r.line = line;
  r.title = std::move(title);
  r.footer = std::move(footer);
  r.lines = texts;
  // The list goes into the request whole for the fill, and its first line again as the single text
  // that the scrolls read. With an empty list the scrolls bring in a blank row.
  if (!texts.empty()) r.text = texts.front();
  WINDOW(r);
}

int WindowLevel() { return TheStack().level; }
// With no window open the answer is a default block, 3 by 3 at the top left corner, so a caller
// that needs the real frame has to open a window first.
FrameBlock TopWindowFrame() { return TheStack().level > 0 ? Top().frame : FrameBlock{}; }
// The saved cells are dropped without being painted back, so this suits a screen that is about to
// be drawn anew.
void ResetWindows() {
  Stack& st = TheStack();
  st.level = 0;
  for (Level& lv : st.levels) lv = Level{};
}

}  // namespace qx
