// QX0404 probed with random keys on a demo site (a new posting session), started on
// damaged files, and killed while typing in a real terminal: never a crash,
// a hang or a torn record file.
#include <gtest/gtest.h>

#include "programs/qx0404/qx0404.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0404Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0404", qx0404::Main,
                          {
                              {"new session", nullptr},
                          },
                          404);
}

TEST(Qx0404Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0404", qx0404::Main, nullptr, 9404); }

TEST(Qx0404Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0404", {}, 404); }

}  // namespace
}  // namespace qx
