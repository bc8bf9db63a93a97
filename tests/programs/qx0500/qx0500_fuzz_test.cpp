// QX0500 probed with random keys on a demo site (its menu and each function), started on
// damaged files, and killed while typing in a real terminal: never a crash,
// a hang or a torn record file.
#include <gtest/gtest.h>

#include "programs/qx0500/qx0500.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0500Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0500", qx0500::Main,
                          {
                              {"menu", [](ProgramContext& c) { c.CallerMode = 0; }},
                              {"employees", [](ProgramContext& c) { c.CallerMode = 1; }},
                              {"transfer", [](ProgramContext& c) { c.CallerMode = 3; }},
                              {"hours adjust", [](ProgramContext& c) { c.CallerMode = 4; }},
                              {"zero hours", [](ProgramContext& c) { c.CallerMode = 5; }},
                              {"schedule form", [](ProgramContext& c) { c.CallerMode = 6; }},
                          },
                          500, 2000);  // the transfer and the zeroing flush the disk at every commit
}

TEST(Qx0500Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0500", qx0500::Main, [](ProgramContext& c) { c.CallerMode = 0; }, 9500); }

TEST(Qx0500Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0500", {"CallerMode=0"}, 500); }

}  // namespace
}  // namespace qx
