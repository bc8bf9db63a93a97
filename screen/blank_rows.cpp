/*
 * An inclusive range of rows is overprinted with one shared string of blanks; a reversed range
 * changes only the colours.
 */
#include "screen/blank_rows.h"

#include <string>

#include "frame/colours.h"
#include "platform/console.h"

namespace qx {

void BlankRows(int from, int to, int width) {
  UseNormalColours();
  const std::string blanks(static_cast<std::size_t>(width), ' ');
  for (int row = from; row <= to; ++row) TheScreen().PrintAt(row, 1, blanks);
}

}  // namespace qx
