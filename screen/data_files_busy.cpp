/*
 * Runs an update and turns one failure, UpdateRefused, into a pop-up and a false result. The
 * pop-up waits for a key through NextKey before it closes.
 */
#include "screen/data_files_busy.h"

#include "datafiles/update_lock.h"
#include "frame/colours.h"
#include "platform/console.h"
#include "screen/window.h"
#include "screen/help.h"

namespace qx {

bool UpdateUnlessBusy(const std::function<void()>& update, const std::vector<std::string>& kept) {
  try {
    update();
    return true;
  } catch (const UpdateRefused&) {
  }
  std::vector<std::string> lines = {"", "  Another program is updating the data files."};
  for (const std::string& k : kept) lines.push_back("  " + k);
  lines.push_back("");
  lines.push_back("  Press any key to continue...");
  const int top = 9;
  // The height follows the text: two kept lines make six lines in all, so the window spans rows 9
  // to 14.
  WindowOpen(top, 10, top + static_cast<int>(lines.size()) - 1, 70);
  WindowFill(lines);
  TheConsole().Beep();
  NextKey();
  WindowClose();
  UseNormalColours();
  return false;
}

}  // namespace qx
