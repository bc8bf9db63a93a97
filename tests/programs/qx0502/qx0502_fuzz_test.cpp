// QX0502 probed with random keys on a demo site (posting, batch entry and an order review), started on
// damaged files, and killed while typing in a real terminal: never a crash,
// a hang or a torn record file.
#include <gtest/gtest.h>

#include "programs/qx0502/qx0502.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

TEST(Qx0502Fuzz, RandomKeysNeverCrashHangOrTearARecord) {
  ExpectRandomKeysHandled("QX0502", qx0502::Main,
                          {
                              {"posting",
                               [](ProgramContext& c) {
                                 c.CallerMode = 1;
                                 c.TemplateName = "INVPST1";
                               }},
                              {"batches",
                               [](ProgramContext& c) {
                                 c.CallerMode = 1;
                                 c.TemplateName = "BATCHPST";
                                 c.Operation = "POST BATCHES";
                               }},
                              {"order review",
                               [](ProgramContext& c) {
                                 c.CallerMode = 1;
                                 c.TemplateName = "ORDER";
                                 c.Operation = "*ORDER 001";
                                 c.ReturnProgram = "QX0204";
                               }},
                          },
                          502);
}

TEST(Qx0502Fuzz, StartsOnDamagedFiles) { ExpectDamagedStartsHandled("QX0502", qx0502::Main, [](ProgramContext& c) {
                               c.CallerMode = 1;
                               c.TemplateName = "INVPST1";
                             }, 9502); }

TEST(Qx0502Fuzz, KillsWhileTypingInATerminal) { ExpectKillsHandled("QX0502", {"CallerMode=1", "TemplateName=INVPST1"}, 502); }

}  // namespace
}  // namespace qx
