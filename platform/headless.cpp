/*
 * Plays scripted keys to a program and reads its screen back as UTF-8.
 */
#include "platform/headless.h"

#include "platform/cp437.h"

namespace qx {

Key HeadlessConsole::ReadKey(bool wait) {
  // The callback may refill the script, so emptiness is tested again afterwards.
  if (keys_.empty() && on_empty) on_empty(*this);
  if (keys_.empty()) {
    // A poll loop over an empty script would spin for ever: end the scenario.
    if (wait || ++empty_polls_ > 10000) throw KeysExhausted{};
    return keys::None;
  }
  // A delivered key restarts the count; only an unbroken run of more than 10000 empty polls ends
  // the scenario.
  empty_polls_ = 0;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

std::string HeadlessConsole::TextAt(int row, int col, int len) const {
  std::string s;
  for (int c = col; c < col + len; ++c) s.push_back(static_cast<char>(screen_.CharAt(row, c)));
  return Cp437ToUtf8(s);
}

std::string HeadlessConsole::Dump() const {
  std::string out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    std::string line = screen_.RowUtf8(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

HeadlessConsole& InstallHeadless() {
  auto c = std::make_unique<HeadlessConsole>();
  // Taken before the move, which leaves c null; it is valid until another console is installed.
  HeadlessConsole& ref = *c;
  InstallConsole(std::move(c));
  return ref;
}

}  // namespace qx
