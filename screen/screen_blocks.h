// Screen-block primitives below the window stack. Each works on a frame whose
// top-left cell is (top, left), H rows by W columns, rows and columns 1-based,
// and acts on the whole block at once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace qx {

struct FrameBlock {
  int top = 1;
  int left = 1;
  int height = 3;  // H, frame rows included
  int width = 3;   // W, frame columns included
};

namespace scrblk {
constexpr int kRestore = 1;
constexpr int kSave = 2;
constexpr int kFrame = 3;
constexpr int kClear = 4;
constexpr int kFill = 5;
constexpr int kScrollUp = 6;
constexpr int kScrollDown = 7;
}  // namespace scrblk

// The primitives by operation number, as WINDOW calls them: attributes for
// the frame (3) and the clear (4), lines for the fill (5) and the first line
// for the scrolls (6, 7), saved as the buffer that save (2) fills and
// restore (1) reads. Other numbers do nothing.
void SCRBLK(int op, const FrameBlock& b, std::uint8_t interior_attr, std::uint8_t frame_attr,
            const std::vector<std::string>& lines, std::vector<Cell>& saved);

// 1: the saved cells back onto the screen.
void ScrblkRestore(const FrameBlock& b, const std::vector<Cell>& saved);
// 2: characters and attributes of the block.
std::vector<Cell> ScrblkSave(const FrameBlock& b);
// 3: the double-line frame in attr; the interior is not touched.
void ScrblkFrame(const FrameBlock& b, std::uint8_t attr);
// 4: the interior blank in attr.
void ScrblkClear(const FrameBlock& b, std::uint8_t attr);
// 5: interior row k gets lines[k-1]: characters only, cut at W - 2, the rest
// of the row blanked; rows past the list are blanked.
void ScrblkFill(const FrameBlock& b, const std::vector<std::string>& lines);
// 6: characters of interior rows 2.. move up one row; text on the last row.
void ScrblkScrollUp(const FrameBlock& b, std::string_view text);
// 7: characters of interior rows ..H-3 move down one row; text on row 1.
void ScrblkScrollDown(const FrameBlock& b, std::string_view text);

}  // namespace qx
