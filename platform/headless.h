// Headless console for the tests: keys come from a script, the screen is read
// back as text and attributes, the speaker's tones are recorded.
#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace qx {

// Thrown when a program waits for a key and the script has none left (or polls
// an empty script for too long), so a scenario test ends instead of hanging.
struct KeysExhausted : std::exception {
  const char* what() const noexcept override { return "headless console: no more keys"; }
};

class HeadlessConsole : public Console {
 public:
  struct ToneRecord {
    int hz;
    double ticks;
  };

  void PushKey(Key k) { keys_.push_back(k); }
  void PushKeys(std::initializer_list<Key> ks) { keys_.insert(keys_.end(), ks); }
  // Each byte of the CP437 text as one key.
  void Type(std::string_view cp437) {
    for (char c : cp437) keys_.push_back(static_cast<unsigned char>(c));
  }
  std::size_t PendingKeys() const { return keys_.size(); }

  // Called when a read finds the script empty; it may push more keys.
  std::function<void(HeadlessConsole&)> on_empty;

  void Flush() override { ++flushes_; }
  Key ReadKey(bool wait) override;
  void Beep() override { ++beeps_; }
  void Tone(int hz, double ticks) override { tones_.push_back({hz, ticks}); }

  int beeps() const { return beeps_; }
  const std::vector<ToneRecord>& tones() const { return tones_; }

  // Row text as UTF-8, trailing blanks kept (80 columns).
  std::string Text(int row) const { return screen_.RowUtf8(row); }
  // The text of cols [col, col + len) of a row, as UTF-8.
  std::string TextAt(int row, int col, int len) const;
  // The whole screen, one UTF-8 row per line, trailing blanks cut.
  std::string Dump() const;

 private:
  std::deque<Key> keys_;
  int beeps_ = 0;
  int flushes_ = 0;
  int empty_polls_ = 0;
  std::vector<ToneRecord> tones_;
};

// Installs a fresh headless console and returns it.
HeadlessConsole& InstallHeadless();

}  // namespace qx
