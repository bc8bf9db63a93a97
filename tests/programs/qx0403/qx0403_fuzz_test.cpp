// QX0403 probed with random keys on a demo site (enter and receive, delete and back out, everything), started on
// damaged files, and killed while typing in a real terminal: never a crash,
// a hang or a torn record file.
#include <gtest/gtest.h>

#include "programs/qx0403/qx0403.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0403Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0403", qx0403::Main,
                          {
                              {"CallerMode 0", [](ProgramContext& c) { c.CallerMode = 0; }},
                              {"CallerMode 1", [](ProgramContext& c) { c.CallerMode = 1; }},
                              {"CallerMode 2", [](ProgramContext& c) { c.CallerMode = 2; }},
                          },
                          403);
}

TEST(Qx0403Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0403", qx0403::Main, [](ProgramContext& c) { c.CallerMode = 0; }, 9403); }

TEST(Qx0403Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0403", {"CallerMode=0"}, 403); }

}  // namespace
}  // namespace qx
