// The browse list: a framed list scrolling under a fixed highlight bar on the
// window's middle line, with paging, a self-repeating search and paste.
#pragma once
#include <span>
#include <string>
#include <vector>

namespace qx {

// The call's arguments; the numbers are written back so that a list passed
// again reopens where it was left.
struct BrowseArgs {
  int row = 1, col = 1;        // frame corner; the list's first line is row + 1
  int height = 10, width = 30; // lines and columns of the list area
  std::string result;          // out: pasted text, empty when left without paste
  int selected = 0;            // out: pasted entry (1-based), 0 when left
                               // in: -1 asks to keep the window open (keep_open_paste)
  int start = 0;               // in/out: > 0 makes that entry the top line; reset to 0
  int top = 0;                 // in/out: entry on the top line; < 1 opens at the start
  bool window_open = false;    // in/out: the list window is open
};

struct BrowseOptions {
  bool case_blind_search = false;  // search compares with letters a-z upper-cased
  bool keep_open_paste = false;    // selected == -1 on entry keeps the window open after paste
};

// The list's entries are list[0] .. list[N-1] (entries 1..N), padded by the
// caller: with m = height / 2 (at least 1), m - 1 empty entries before the
// real ones and height - m after them.
void BROWS4(std::span<const std::string> list, BrowseArgs& args, const BrowseOptions& options = {});

// The middle line of a list of the given height, and the list padded for it.
int BrowseMiddle(int height);
std::vector<std::string> PadBrowseList(std::span<const std::string> real, int height);

}  // namespace qx
