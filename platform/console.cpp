/*
 * Keeps the one console of the process; installing another destroys it, so references from
 * TheConsole() or TheScreen() must not outlive it.
 */
#include "platform/console.h"

#include "platform/headless.h"

namespace qx {

namespace {
std::unique_ptr<Console>& Slot() {
  static std::unique_ptr<Console> console;
  return console;
}
}  // namespace

Console& TheConsole() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<HeadlessConsole>();
  return *slot;
}

void InstallConsole(std::unique_ptr<Console> console) { Slot() = std::move(console); }

}  // namespace qx
