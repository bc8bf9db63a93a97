// QX0402 probed with random keys on a demo site (maintenance and inquiry; the listing reads no key), started on
// damaged files, and killed while typing in a real terminal: never a crash,
// a hang or a torn record file.
#include <gtest/gtest.h>

#include "programs/qx0402/qx0402.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0402Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0402", qx0402::Main,
                          {
                              {"maintenance", [](ProgramContext& c) { c.CallerMode = 1; }},
                              {"inquiry",
                               [](ProgramContext& c) {
                                 c.CallerMode = 3;
                                 c.AccessMode = "I";
                               }},
                          },
                          402);
}

TEST(Qx0402Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0402", qx0402::Main, [](ProgramContext& c) { c.CallerMode = 1; }, 9402); }

TEST(Qx0402Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0402", {"CallerMode=1"}, 402); }

}  // namespace
}  // namespace qx
