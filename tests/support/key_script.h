// Scripted keys for program scenarios on the headless console: steps of keys,
// each followed by its check once its keys are used up, and a program body
// run in the frame until it hands over or the keys run out.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame.h"
#include "frame/run_program.h"
#include "platform/headless.h"

namespace qx::testkit {

struct KeyStep {
  std::vector<Key> keys;
  std::function<void()> check = nullptr;  // none where it is left out
};

// What a script has done so far; RunUntilHandOver finishes it when the body
// has ended, so no check is silently skipped.
struct ScriptState {
  std::vector<KeyStep> steps;
  std::size_t next = 0;         // the step whose keys go next
  bool last_checked = true;     // the check of step next - 1 has run

  void CheckLast() {
    if (!last_checked && next > 0 && steps[next - 1].check) steps[next - 1].check();
    last_checked = true;
  }
  // Runs the check of the step whose keys are used up, then gives the keys
  // of the next step; steps without keys are checked at once.
  void Feed(HeadlessConsole& c) {
    CheckLast();
    while (next < steps.size()) {
      KeyStep& step = steps[next++];
      last_checked = false;
      if (!step.keys.empty()) {
        for (Key k : step.keys) c.PushKey(k);
        return;
      }
      CheckLast();
    }
  }
  // The body has ended: the last step's check runs on what it left; a step
  // never reached is a failure of the scenario.
  void Finish() {
    CheckLast();
    for (std::size_t i = next; i < steps.size(); ++i)
      if (steps[i].check) ADD_FAILURE() << "step " << i + 1 << " of the key script was never reached";
    next = steps.size();
  }
};

inline std::shared_ptr<ScriptState>& CurrentScript() {
  static std::shared_ptr<ScriptState> script;
  return script;
}

inline void ScriptKeys(HeadlessConsole& con, std::vector<KeyStep> steps) {
  auto state = std::make_shared<ScriptState>();
  state->steps = std::move(steps);
  CurrentScript() = state;
  con.on_empty = [state](HeadlessConsole& c) { state->Feed(c); };
}

// The keys of a text, then the keys given.
inline std::vector<Key> KeysOf(const std::string& text, std::initializer_list<Key> then = {}) {
  std::vector<Key> v;
  for (char ch : text) v.push_back(static_cast<unsigned char>(ch));
  v.insert(v.end(), then);
  return v;
}

// Finishes the script of the last ScriptKeys, if any.
inline void FinishScript() {
  if (auto script = std::exchange(CurrentScript(), nullptr)) script->Finish();
}

// The program a hand-over started, or "" when the keys ran out first.
inline std::string RunUntilHandOver(std::string_view program, const std::function<void()>& body) {
  try {
    RunInFrame(program, body);
  } catch (const HandOver& h) {
    FinishScript();
    return h.program;
  } catch (const KeysExhausted&) {
  }
  FinishScript();
  return {};
}

}  // namespace qx::testkit
