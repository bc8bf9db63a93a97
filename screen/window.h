// The window stack: up to nine overlapping framed windows, each restoring the
// cells (characters and attributes) it covered when it closes. One stack per
// program run; it starts empty and is changed only by open and close.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen_blocks.h"

namespace qx {

namespace winop {
constexpr int kOpen = 1;
constexpr int kClear = 2;
constexpr int kFill = 3;
constexpr int kClose = 4;
constexpr int kScrollUp = 5;
constexpr int kScrollDown = 6;
constexpr int kHighlight = 7;
constexpr int kUnhighlight = 8;
constexpr int kBrightFrame = 9;
constexpr int kNormalFrame = 10;
constexpr int kRedrawFrame = 11;
}  // namespace winop

constexpr int kMaxWindowLevel = 9;

// What the caller sets before a WINDOW call. Interior corners for open;
// line for highlight/un-highlight; lines for fill; text for the scrolls.
// Title and footer are emptied by the call.
struct WindowRequest {
  int op = 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  int line = 0;
  std::string title;
  std::string footer;
  std::vector<std::string> lines;
  std::string text;
};

// Program-wide variant of the window helper, set once at start-up.
struct WindowOptions {
  bool titles = true;          // false: open prints no title or footer
  bool frame_redraws = true;   // false: operations 9-11 are not offered (ignored)
};
void SetWindowOptions(const WindowOptions& o);

void WINDOW(WindowRequest& req);

// The interior and frame attributes of a window opened now: the window and
// frame pairs when the frame pair is set, else the normal and highlight pairs.
struct WindowAttributes {
  std::uint8_t interior;
  std::uint8_t frame;
};
WindowAttributes NewWindowAttributes();

// The operations by name.
void WindowOpen(int top, int left, int bottom, int right, std::string title = {},
                std::string footer = {});
void WindowClear();
void WindowFill(const std::vector<std::string>& lines);
void WindowClose();
void WindowScrollUp(std::string_view text);
void WindowScrollDown(std::string_view text);
void WindowHighlight(int line);
void WindowUnhighlight(int line);
void WindowBrightFrame();
void WindowNormalFrame();
void WindowRedrawFrame();

// The subprogram form of the purchase log and vendor maintenance programs:
// operations 1-8 with the effects above, the interior corners (op 1), the
// line number (ops 7, 8) and the texts (the list for op 3, the first text for
// ops 5 and 6) passed as arguments. Operations 9-11 are not part of it.
void WINDOW3(int op, int top, int left, int bottom, int right, int line,
             const std::vector<std::string>& texts, std::string title = {}, std::string footer = {});

int WindowLevel();
// The frame of the top window (level >= 1).
FrameBlock TopWindowFrame();
// Forgets every window without touching the screen: a new program run.
void ResetWindows();

}  // namespace qx
