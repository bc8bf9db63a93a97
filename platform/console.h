// The machine's console: the screen cells, the keyboard and the speaker.
// Programs reach it through TheConsole(); a terminal back end shows it on a
// tty, a headless back end serves the tests.
#pragma once
#include <memory>

#include "platform/key.h"
#include "platform/screen.h"

namespace qx {

class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }

  // Shows what changed on the screen since the last call.
  virtual void Flush() = 0;
  // Next key; with wait == false returns keys::None when no key is pending.
  // Flushes the screen first.
  virtual Key ReadKey(bool wait) = 0;
  // The plain beep.
  virtual void Beep() = 0;
  // A tone of hz for a number of clock ticks (18.2 per second).
  virtual void Tone(int hz, double ticks) = 0;
  // Puts the terminal back as it was found. handing_over: the next program
  // follows at once (exec) and takes over the picture, so the screen stays as
  // it is and only the keyboard mode is restored; otherwise the terminal is
  // restored fully. The next Flush or ReadKey takes the terminal again.
  virtual void Suspend(bool handing_over) { (void)handing_over; }

 protected:
  Screen screen_;
};

// The console of this run. Until one is installed a headless console is used.
Console& TheConsole();
inline Screen& TheScreen() { return TheConsole().screen(); }
void InstallConsole(std::unique_ptr<Console> console);

}  // namespace qx
