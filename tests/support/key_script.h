// Scripted keys for program scenarios on the headless console: steps of keys,
// each followed by its check once its keys are used up, and a program body
// run in the frame until it hands over or the keys run out.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame.h"
#include "platform/headless.h"

namespace qx::testkit {

struct KeyStep {
  std::vector<Key> keys;
  std::function<void()> check;
};

inline void ScriptKeys(HeadlessConsole& con, std::vector<KeyStep> steps) {
  con.on_empty = [steps = std::move(steps), i = std::size_t{0}](HeadlessConsole& c) mutable {
    if (i > 0 && i <= steps.size() && steps[i - 1].check) steps[i - 1].check();
    if (i < steps.size())
      for (Key k : steps[i].keys) c.PushKey(k);
    ++i;
  };
}

// The keys of a text, then the keys given.
inline std::vector<Key> KeysOf(const std::string& text, std::initializer_list<Key> then = {}) {
  std::vector<Key> v;
  for (char ch : text) v.push_back(static_cast<unsigned char>(ch));
  v.insert(v.end(), then);
  return v;
}

// The program a hand-over started, or "" when the keys ran out first.
inline std::string RunUntilHandOver(std::string_view program, const std::function<void()>& body) {
  try {
    RunInFrame(program, body);
  } catch (const HandOver& h) {
    return h.program;
  } catch (const KeysExhausted&) {
  }
  return {};
}

}  // namespace qx::testkit
