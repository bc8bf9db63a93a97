// QX0501 probed with random keys on a demo site in both of its modes,
// started on damaged files, and killed while typing in a real terminal.
#include <gtest/gtest.h>

#include "programs/qx0501/qx0501.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0501Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0501", qx0501::Main,
                          {{"custom templates", [](ProgramContext& c) { c.CallerMode = 0; }},
                           {"system templates", [](ProgramContext& c) { c.CallerMode = 2; }}},
                          501, 4000);
}

TEST(Qx0501Fuzz, StartsOnDamagedFiles) {
  ExpectDamagedStartsHandled("QX0501", qx0501::Main, [](ProgramContext& c) { c.CallerMode = 2; }, 5011);
}

TEST(Qx0501Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0501", {"CallerMode=0"}, 5010, 1200, 4); }

}  // namespace
}  // namespace qx
