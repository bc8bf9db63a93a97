// A program body run in the frame on the headless console, as a scenario
// test drives it: until it hands over or its scripted keys run out.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "common/frame.h"
#include "platform/headless.h"

namespace qx::testkit {

// The program the body started (a TestLauncher must be installed), or ""
// when it ended without one or waited for a key the script lacks.
inline std::string RunUntilHandOver(std::string_view name, const std::function<void()>& body) {
  try {
    RunInFrame(name, body);
  } catch (const HandOver& h) {
    return h.program;
  } catch (const KeysExhausted&) {
  }
  return {};
}

}  // namespace qx::testkit
